#pragma once
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "frame/Events/MulticastEvent.h"

// Things that want to be watched announce themselves here; every enabled target-group zone hears every one.
class TargetGroup {
public:
    TargetGroup() = delete;

    static inline constinit Keel::Events::MulticastEvent<engine::Ref<engine::Transform>> OnAssignTarget;
    static inline constinit Keel::Events::MulticastEvent<engine::Ref<engine::Transform>> OnRemoveTarget;

    static void DoFireAssignTarget(const engine::Ref<engine::Transform>& _Target) {
        OnAssignTarget.Invoke(_Target);
    }
    static void DoFireRemoveTarget(const engine::Ref<engine::Transform>& _Target) {
        OnRemoveTarget.Invoke(_Target);
    }
};
