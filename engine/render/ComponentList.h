#pragma once
#include <vector>

namespace engine {

// Where a component sits in its ComponentList; a copy of a component is not in any list yet.
struct ListSlot {
    int index = -1;
    ListSlot() = default;
    ListSlot(const ListSlot&) {}
    ListSlot& operator=(const ListSlot&) { return *this; }
};

// The enabled components of one kind, so that the renderer and the mixer find them without walking the scene.
// Components add themselves when enabled and leave when disabled.
template <class T>
class ComponentList {
public:
    static void Add(T& item, ListSlot& slot) {
        if (slot.index >= 0) return;
        slot.index = static_cast<int>(items().size());
        items().push_back({&item, &slot});
    }
    static void Remove(ListSlot& slot) {
        if (slot.index < 0) return;
        auto& all = items();
        const int index = slot.index;
        all[index] = all.back();
        all[index].slot->index = index;
        all.pop_back();
        slot.index = -1;
    }
    template <class Fn>
    static void ForEach(Fn&& visit) {
        for (std::size_t i = 0; i < items().size(); ++i) visit(*items()[i].item);
    }
    static std::size_t size() { return items().size(); }
    static T* at(std::size_t i) { return items()[i].item; }

private:
    struct Entry {
        T* item;
        ListSlot* slot;
    };
    static std::vector<Entry>& items() {
        static std::vector<Entry> all;
        return all;
    }
};

}  // namespace engine
