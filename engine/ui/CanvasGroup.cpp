/*
 * Decides whether an object may be interacted with or stop pointers, by testing one flag on the
 * canvas groups from the object up to the root.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/ComponentKind.h"
#include "engine/core/Reflection.h"

namespace engine {

REFLECT_COMPONENT(CanvasGroup, "CanvasGroup") {
    type.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace {
// Walks the groups from the object up, stopping at one that ignores those above it.
template <class Test>
bool EveryGroup(const GameObject& object, Test test) {
    for (const GameObject* o = &object; o; o = o->parentObject()) {
        for (const auto& component : o->components()) {
            // A group queued for destruction stops counting at once, before it is really removed.
            if (component->isDestroyQueued() || !IsKind<CanvasGroup>(*component)) continue;
            const auto& group = static_cast<const CanvasGroup&>(*component);
            // The test runs before ignoreParentGroups is looked at, so a group that cuts off those
            // above it still applies its own flag; the first failing group settles the answer.
            if (!test(group)) return false;
            if (group.ignoreParentGroups) return true;
        }
    }
    return true;
}
}  // namespace

bool CanvasGroup::AllowInteraction(const GameObject& object) {
    return EveryGroup(object, [](const CanvasGroup& g) { return g.interactable; });
}

bool CanvasGroup::AllowRaycasts(const GameObject& object) {
    return EveryGroup(object, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}

}  // namespace engine
