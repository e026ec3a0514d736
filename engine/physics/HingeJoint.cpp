/*
 * Describes a hinge as a JointSetup in which only axis 3, the turn about the joint's axis, can
 * move. Limits, motor and spring each pair a switch with a block of values, and every setter
 * stores its part and reports it through Joint. Callers work in degrees; Describe converts to
 * radians on the way out, and angle and velocity convert back.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/core/Reflection.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {

void HingeJoint::SetUseLimits(bool value) {
    useLimits_ = value;
    SettingsChanged();
}

// Stored even while useLimits_ is off, so limits can be prepared first and switched on later
// without being set again.
void HingeJoint::SetLimits(const JointLimits& value) {
    limits_ = value;
    SettingsChanged();
}

void HingeJoint::SetUseMotor(bool value) {
    useMotor_ = value;
    SettingsChanged();
}

void HingeJoint::SetMotor(const JointMotor& value) {
    motor_ = value;
    SettingsChanged();
}

void HingeJoint::SetUseSpring(bool value) {
    useSpring_ = value;
    SettingsChanged();
}

void HingeJoint::SetSpring(const JointSpring& value) {
    spring_ = value;
    SettingsChanged();
}

// Axis 3 is the same index Describe leaves open. Reads 0 while the joint has no physics record.
float HingeJoint::angle() const { return JointPosition(3) * Mathf::Rad2Deg; }

float HingeJoint::velocity() const { return JointVelocity(3) * Mathf::Rad2Deg; }

// Spring and motor are independent switches, so both may act on the turn at once.
JointSetup HingeJoint::Describe() const {
    JointSetup setup;  // all locked but the turn about the axis
    JointAxisSetup& turn = setup.axes[3];
    // The bounds below are filled in either way; the motion value is what tells limited from free
    // turning.
    turn.motion = useLimits_ ? ConfigurableJointMotion::Limited : ConfigurableJointMotion::Free;
    turn.lower = limits_.min * Mathf::Deg2Rad;
    turn.upper = limits_.max * Mathf::Deg2Rad;
    turn.bounciness = limits_.bounciness;
    if (useSpring_) {
        turn.spring = true;
        turn.stiffness = spring_.spring;
        turn.damping = spring_.damper;
        // The spring pulls towards this angle, measured from the pose in which the joint was made:
        // a targetPosition of 90 becomes about 1.571 radians.
        turn.equilibrium = spring_.targetPosition * Mathf::Deg2Rad;
    }
    if (useMotor_) {
        turn.motor = true;
        // Degrees per second to radians per second: 360, one turn a second, becomes about 6.283.
        // The force is passed on unconverted.
        turn.targetVelocity = motor_.targetVelocity * Mathf::Deg2Rad;
        turn.maxForce = motor_.force;
        turn.freeSpin = motor_.freeSpin;
    }
    return setup;
}

void HingeJoint::Reflect(TypeBuilder<HingeJoint>& type) {
    type.Base<Joint>()
        .Property<bool>("useLimits", [](const HingeJoint& j) { return j.useLimits_; },
                        [](HingeJoint& j, bool v) { j.SetUseLimits(v); })
        .Property<JointLimits>("limits", [](const HingeJoint& j) { return j.limits_; },
                               [](HingeJoint& j, JointLimits v) { j.SetLimits(v); })
        .Property<bool>("useMotor", [](const HingeJoint& j) { return j.useMotor_; },
                        [](HingeJoint& j, bool v) { j.SetUseMotor(v); })
        .Property<JointMotor>("motor", [](const HingeJoint& j) { return j.motor_; },
                              [](HingeJoint& j, JointMotor v) { j.SetMotor(v); })
        .Property<bool>("useSpring", [](const HingeJoint& j) { return j.useSpring_; },
                        [](HingeJoint& j, bool v) { j.SetUseSpring(v); })
        .Property<JointSpring>("spring", [](const HingeJoint& j) { return j.spring_; },
                               [](HingeJoint& j, JointSpring v) { j.SetSpring(v); });
}

REFLECT_COMPONENT(HingeJoint, "HingeJoint") { HingeJoint::Reflect(type); }

}  // namespace engine
