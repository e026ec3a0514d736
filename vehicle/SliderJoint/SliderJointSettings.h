#pragma once
#include <limits>

namespace Assets::SliderJoint::Scripts {

// The slider's travel: from `Lower` (at most 0) to `Upper` (at least 0) along its axis, metres from the connected
// anchor.
struct JointLimits {
    float Lower = 0;
    float Upper = 0;
    float Bounciness = 0;
    float ContactDistance = 0;
};

// Drives the slider at `TargetVelocity` (metres per second) with at most `Force` newtons.
struct JointMotor {
    float TargetVelocity = 0;
    float Force = 0;
};

// Pulls the slider towards `TargetPosition` (metres along the axis).
struct JointSpring {
    float Spring = 0;
    float Damper = 0;
    float TargetPosition = 0;
};

}  // namespace Assets::SliderJoint::Scripts
