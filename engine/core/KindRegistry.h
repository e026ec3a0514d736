#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;

// The components of one kind (ComponentKind.h) on active objects, in the order they came, kept current as
// objects activate and deactivate and components come and go, so that finding them walks no scene.
class KindRegistry {
public:
    using Probe = bool (*)(const Component&);
    KindRegistry(std::uint64_t bit, Probe probe) : bit_(bit), probe_(probe) {}

    Probe probe() const { return probe_; }
    bool Matches(const Component& component) const;
    // Adds a component of this kind (others are ignored, as is one already in).
    void Add(Component& component);
    void Remove(const Component& component);

    // Visits the members; what a visit adds is visited too, what it removes is skipped.
    template <class Fn>
    void ForEach(Fn&& visit) {
        if (visiting_ == 0) Compact();  // never under a visit that is walking the list
        ++visiting_;
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        } leave{visiting_};
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (Component* component = items_[i]) visit(*component);
        }
    }
    std::size_t size() const { return index_.size(); }

private:
    void Compact();

    std::uint64_t bit_;
    Probe probe_;
    std::vector<Component*> items_;  // removed members leave a hole until the next visit
    std::unordered_map<const Component*, std::size_t> index_;
    std::size_t holes_ = 0;
    int visiting_ = 0;
};

}  // namespace engine
