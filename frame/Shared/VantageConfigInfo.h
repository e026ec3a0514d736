#pragma once
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

// A camera placement pushed by the camera tuning tool: position, Euler angles in degrees and optional
// targets.
struct VantageConfigInfo {
    engine::Vector3 Pos;
    engine::Vector3 Euler;
    engine::Ref<engine::Transform> FollowOverride;
    engine::Ref<engine::Transform> LookAtOverride;

    VantageConfigInfo() = default;
    VantageConfigInfo(engine::Vector3 _Pos, engine::Vector3 _Euler,
                      engine::Ref<engine::Transform> _FollowOverride,
                      engine::Ref<engine::Transform> _LookatOverride)
        : Pos(_Pos),
          Euler(_Euler),
          FollowOverride(std::move(_FollowOverride)),
          LookAtOverride(std::move(_LookatOverride)) {}
};
