#pragma once
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

// Asks the listening virtual cameras to follow and look at other transforms; an empty entry leaves that
// target as it is.
struct VantageOverrideTargetInfo {
    engine::Ref<engine::Transform> FollowOverride;
    engine::Ref<engine::Transform> LookAtOverride;

    VantageOverrideTargetInfo() = default;
    VantageOverrideTargetInfo(engine::Ref<engine::Transform> _FollowOverride,
                              engine::Ref<engine::Transform> _LookatOverride)
        : FollowOverride(std::move(_FollowOverride)), LookAtOverride(std::move(_LookatOverride)) {}
};
