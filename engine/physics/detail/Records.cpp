/*
 * Finds the behaviours on a game object and keeps the list between physics steps. Get answers from
 * the list at once when it was already asked in the same step. Otherwise Matches compares the
 * object's components with the remembered addresses and types, and a difference leads to a full
 * rescan.
 */
#include "engine/physics/detail/Records.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentKind.h"
#include "engine/core/GameObject.h"

namespace engine::detail {

bool ReceiverCache::Matches(const GameObject& object) const {
    const auto& components = object.components();
    // Room is kept for 8 components, so an object with nine is rescanned at its first Get of each
    // step.
    if (count_ != components.size() || count_ > kInline) return false;
    for (std::size_t i = 0; i < count_; ++i) {
        const Component* component = components[i].get();
        // The address alone could be reused by a new component: the dynamic type must match too.
        if (seen_[i] != component || types_[i] != &typeid(*component)) return false;
    }
    return true;
}

std::span<Behaviour* const> ReceiverCache::Get(const GameObject& object, std::uint64_t step) {
    if (checked_ == step) return behaviours_;
    checked_ = step;
    if (Matches(object)) return behaviours_;
    const auto& components = object.components();
    behaviours_.clear();
    count_ = components.size();
    for (std::size_t i = 0; i < components.size(); ++i) {
        const Component* component = components[i].get();
        if (i < kInline) {
            seen_[i] = component;
            types_[i] = &typeid(*component);
        }
        if (auto* behaviour = AsKind<Behaviour>(components[i].get())) behaviours_.push_back(behaviour);
    }
    return behaviours_;
}

}  // namespace engine::detail
