#pragma once
// Value types of joints: limits, motors, springs, drives, and the per-axis set-up a joint hands the solver.
#include <limits>

namespace engine {

// Rotation limits of a hinge, in degrees.
struct JointLimits {
    float min = 0;
    float max = 0;
    float bounciness = 0;
    float contactDistance = 0;
};

// A hinge motor: turns at `targetVelocity` (degrees per second) with at most `force` (newton-metres). With
// `freeSpin` it only ever speeds the hinge up, never brakes it.
struct JointMotor {
    float targetVelocity = 0;
    float force = 0;
    bool freeSpin = false;
};

// A spring towards `targetPosition` (degrees for a hinge).
struct JointSpring {
    float spring = 0;
    float damper = 0;
    float targetPosition = 0;
};

// A symmetric limit: travel within [-limit, limit] (metres or degrees).
struct SoftJointLimit {
    float limit = 0;
    float bounciness = 0;
    float contactDistance = 0;
};

// A drive along one axis: force = positionSpring x (target - position) + positionDamper x (target velocity -
// velocity), at most maximumForce. An infinite spring holds the target rigidly.
struct JointDrive {
    float positionSpring = 0;
    float positionDamper = 0;
    float maximumForce = std::numeric_limits<float>::infinity();
};

enum class ConfigurableJointMotion { Locked, Limited, Free };

// What the solver does along one of the joint frame's six axes (0-2 linear x, y, z; 3-5 angular x, y, z, in
// metres and radians), with the own body measured relative to the connected body.
struct JointAxisSetup {
    ConfigurableJointMotion motion = ConfigurableJointMotion::Locked;
    float lower = 0, upper = 0;  // when limited
    float bounciness = 0;
    bool spring = false;
    float stiffness = 0, damping = 0, equilibrium = 0;
    bool motor = false;
    bool servo = false;  // the motor holds `servoTarget` instead of turning at `targetVelocity`
    bool freeSpin = false;
    float targetVelocity = 0, maxForce = 0, servoTarget = 0;
};

struct JointSetup {
    JointAxisSetup axes[6];
};

}  // namespace engine
