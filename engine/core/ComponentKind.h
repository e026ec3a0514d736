#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/core/GameObject.h"

namespace engine {

namespace detail {
// The next free kind bit, or 0 once all 64 are taken (such kinds are probed every time).
std::uint64_t AllocateKindBit();
}  // namespace detail

// The kinds the engine's per-frame walks ask components about (a behaviour, a graphic, a canvas group, a pointer
// handler...). Each kind has a bit; a component works out whether it is of a kind the first time it is asked and
// remembers the answer, so that the walks test a bit instead of probing the type of every component every frame.
template <class T>
struct ComponentKind {
    static std::uint64_t bit() {
        static const std::uint64_t allocated = detail::AllocateKindBit();
        return allocated;
    }
    static bool Probe(const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; }
};

template <class T>
bool IsKind(const Component& component) {
    return component.IsKind(ComponentKind<T>::bit(), &ComponentKind<T>::Probe);
}

// The component as a T, or nullptr when it is not one.
template <class T>
T* AsKind(Component* component) {
    if (!component || !IsKind<T>(*component)) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(component);
    } else {
        return dynamic_cast<T*>(component);  // an interface beside Component: only once the bit says it is one
    }
}

// The first component of that kind on the object that is not being destroyed, or nullptr: GetComponent for the
// walks.
template <class T>
T* ComponentOfKind(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (!component->isDestroyQueued() && IsKind<T>(*component)) return AsKind<T>(component.get());
    }
    return nullptr;
}

}  // namespace engine
