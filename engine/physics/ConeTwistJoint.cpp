/*
 * Turns twist, swing and spring settings held in degrees into the per-axis JointSetup of a ball
 * joint. Setters bring their input into range, store it and then report the change through Joint,
 * while Describe converts the stored values to radians on axes 3 to 5. Reflected properties go
 * through the same setters, so loaded values are held to the same ranges.
 */
#include "engine/physics/ConeTwistJoint.h"

#include <algorithm>

#include "engine/core/Reflection.h"

namespace engine {
namespace {

// Past this the six-axis solver's middle angle nears its pole and the limits flip.
constexpr float kLargestSwing = 85;

}  // namespace

void ConeTwistJoint::SetSecondaryAxis(Vector3 local) {
    secondaryAxis_ = local;
    FrameChanged();
}

// Accepts the two ends in either order, so lower never exceeds upper in Describe: (30, -10) is
// stored as -10 to 30.
void ConeTwistJoint::SetTwistLimits(float lowDegrees, float highDegrees) {
    lowTwist_ = std::min(lowDegrees, highDegrees);
    highTwist_ = std::max(lowDegrees, highDegrees);
    SettingsChanged();
}

// Each swing is a half-angle to both sides. Out-of-range input is clamped rather than refused: 120
// becomes 85, and -10 becomes 0, which leaves no swing about that axis.
void ConeTwistJoint::SetSwingLimits(float swing1Degrees, float swing2Degrees) {
    swing1_ = std::clamp(swing1Degrees, 0.0f, kLargestSwing);
    swing2_ = std::clamp(swing2Degrees, 0.0f, kLargestSwing);
    SettingsChanged();
}

void ConeTwistJoint::SetSpring(float stiffness, float damping) {
    spring_ = std::max(0.0f, stiffness);
    damper_ = std::max(0.0f, damping);
    SettingsChanged();
}

// Joint reports turns in radians, and 0 while the joint has no record in the physics world, so
// this reads as zero then.
Vector3 ConeTwistJoint::angles() const {
    return Vector3{JointPosition(3), JointPosition(4), JointPosition(5)} * Mathf::Rad2Deg;
}

JointSetup ConeTwistJoint::Describe() const {
    JointSetup setup;  // the anchor is locked; the three turns are limited
    // Twist has two independent ends, the swings are mirrored around zero: a swing1_ of 30 gives
    // -30 to 30 degrees, about -0.524 to 0.524 radians.
    const float lows[3] = {lowTwist_, -swing1_, -swing2_};
    const float highs[3] = {highTwist_, swing1_, swing2_};
    for (int i = 0; i < 3; ++i) {
        JointAxisSetup& turn = setup.axes[3 + i];
        turn.motion = ConfigurableJointMotion::Limited;
        turn.lower = lows[i] * Mathf::Deg2Rad;
        turn.upper = highs[i] * Mathf::Deg2Rad;
        // Either value alone switches the spring on, so damping without stiffness still slows the
        // limb. The same pair serves all three turns, and the equilibrium stays at the
        // JointAxisSetup default.
        if (spring_ > 0 || damper_ > 0) {
            turn.spring = true;
            turn.stiffness = spring_;
            turn.damping = damper_;
        }
    }
    return setup;
}

void ConeTwistJoint::Reflect(TypeBuilder<ConeTwistJoint>& type) {
    type.Base<Joint>()
        .Property<Vector3>("secondaryAxis", [](const ConeTwistJoint& j) { return j.secondaryAxis_; },
                           [](ConeTwistJoint& j, Vector3 v) { j.SetSecondaryAxis(v); })
        .Property<float>("lowTwistLimit", [](const ConeTwistJoint& j) { return j.lowTwist_; },
                         [](ConeTwistJoint& j, float v) { j.SetTwistLimits(v, j.highTwist_); })
        .Property<float>("highTwistLimit", [](const ConeTwistJoint& j) { return j.highTwist_; },
                         [](ConeTwistJoint& j, float v) { j.SetTwistLimits(j.lowTwist_, v); })
        .Property<float>("swing1Limit", [](const ConeTwistJoint& j) { return j.swing1_; },
                         [](ConeTwistJoint& j, float v) { j.SetSwingLimits(v, j.swing2_); })
        .Property<float>("swing2Limit", [](const ConeTwistJoint& j) { return j.swing2_; },
                         [](ConeTwistJoint& j, float v) { j.SetSwingLimits(j.swing1_, v); })
        .Property<float>("spring", [](const ConeTwistJoint& j) { return j.spring_; },
                         [](ConeTwistJoint& j, float v) { j.SetSpring(v, j.damper_); })
        .Property<float>("damper", [](const ConeTwistJoint& j) { return j.damper_; },
                         [](ConeTwistJoint& j, float v) { j.SetSpring(j.spring_, v); });
}

REFLECT_COMPONENT(ConeTwistJoint, "ConeTwistJoint") { ConeTwistJoint::Reflect(type); }

}  // namespace engine
