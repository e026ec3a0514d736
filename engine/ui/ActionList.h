#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"

namespace engine {

class Value;
class ReadContext;
struct RefRemap;

// A call that content wires to an event: a method of a component on an object of the same template or scene
// (registered with REFLECT_ACTIONS), or, without a component, a message sent by name to the object.
//   { "target": "Root/Menu", "component": "MainMenuView", "method": "PlayClicked" }
//   { "target": "Root/Menu", "method": "PlayClicked" }     // GameObject::SendMessage
struct PersistentCall {
    Ref<GameObject> target;
    std::string component;
    std::string method;
};

// An event of a UI element (a button's click): the calls content wired to it, then the listeners code added.
// Listeners added by code are not copied with the element; RemoveAllListeners removes only those.
class ActionList {
public:
    using Id = std::uint64_t;

    std::vector<PersistentCall> persistentCalls;

    Id AddListener(std::function<void()> listener) { return listeners_->Add(std::move(listener)); }
    void RemoveListener(Id id) { listeners_->Remove(id); }
    void RemoveAllListeners() { listeners_->Clear(); }
    std::size_t listenerCount() const { return listeners_->size(); }

    // The wired calls in order, then the listeners in the order they were added. A call whose object is gone
    // does nothing; one whose component is missing logs a warning.
    void Invoke() const;

private:
    NotCopied<Event<>> listeners_;
};

template <class T, class Enable>
struct Codec;

// Content form: an array of calls; every component type and method is checked as the file loads.
template <>
struct Codec<ActionList, void> {
    static constexpr bool kHasRefs = true;
    static void Read(const Value& v, ActionList& out, ReadContext& context);
    static Value Write(const ActionList& list);
    static void Remap(ActionList& list, const RefRemap& remap);
};

}  // namespace engine
