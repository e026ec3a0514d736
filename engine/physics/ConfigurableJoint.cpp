/*
 * Translates per-axis motions, limits and drives into a JointSetup for the solver. Axes 0 to 2 are
 * the linear x, y and z, axes 3 to 5 the turns about them, and this numbering is shared by
 * motion_, the setup and the reflected name tables. Setters store a value and report it through
 * Joint; Describe then derives the whole setup afresh from the stored members. Four drives exist,
 * for the linear axes and the turn about x, and SetDriveAxis picks how each one acts.
 */
#include "engine/physics/ConfigurableJoint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"

namespace engine {
namespace {

// How fast a rigid (infinitely stiff) drive may travel to its target.
constexpr float kHoldSpeed = 50.0f;

// Chooses one of three modes from the drive: an infinite spring becomes a servo, a finite positive
// spring a soft spring, and a damper without spring a velocity motor. With neither spring nor
// damper the axis is left undriven. Target and velocity must already be in solver units, so
// radians for a turn.
void SetDriveAxis(JointAxisSetup& axis, const JointDrive& drive, float target, float targetVelocity) {
    if (std::isinf(drive.positionSpring) && drive.positionSpring > 0) {
        // Holds the target rigidly, with at most the drive's force.
        axis.motor = true;
        axis.servo = true;
        axis.servoTarget = target;
        // For a servo the target velocity is the speed of travel towards servoTarget, so the
        // drive's own target velocity is not used in this mode.
        axis.targetVelocity = kHoldSpeed;
        axis.maxForce = drive.maximumForce;
        // Leaving here matters because infinity is also greater than zero: without the return the
        // axis would get a spring of infinite stiffness as well.
        return;
    }
    if (drive.positionSpring > 0) {
        axis.spring = true;
        axis.stiffness = drive.positionSpring;
        axis.damping = drive.positionDamper;
        axis.equilibrium = target;
    }
    if (drive.positionSpring <= 0 && drive.positionDamper > 0) {
        // A damper alone drives the velocity towards the target velocity.
        axis.motor = true;
        axis.targetVelocity = targetVelocity;
        axis.maxForce = drive.maximumForce;
    }
}

// The turn of `q` about x, in radians.
float TwistAboutX(Quaternion q) { return 2.0f * std::atan2(q.x, q.w); }

}  // namespace

void ConfigurableJoint::SetSecondaryAxis(Vector3 local) {
    secondaryAxis_ = local;
    FrameChanged();
}

// An index outside 0 to 5 is ignored, which keeps the write inside motion_ and reports no change.
void ConfigurableJoint::SetMotion(int axis, ConfigurableJointMotion value) {
    if (axis < 0 || axis > 5) return;
    motion_[axis] = value;
    SettingsChanged();
}

// The limit is a distance to either side of zero, so a negative one is raised to 0; otherwise
// Describe would produce a lower end above the upper one. With -2 both ends become 0.
void ConfigurableJoint::SetLinearLimit(const SoftJointLimit& value) {
    linearLimit_ = value;
    linearLimit_.limit = std::max(0.0f, value.limit);
    SettingsChanged();
}

// Kept in degrees and with its sign, since the low end of the x turn is usually negative; Describe
// uses it directly as the lower bound.
void ConfigurableJoint::SetLowAngularXLimit(const SoftJointLimit& value) {
    lowAngularXLimit_ = value;
    SettingsChanged();
}

void ConfigurableJoint::SetHighAngularXLimit(const SoftJointLimit& value) {
    highAngularXLimit_ = value;
    SettingsChanged();
}

void ConfigurableJoint::SetAngularYLimit(const SoftJointLimit& value) {
    angularYLimit_ = value;
    SettingsChanged();
}

void ConfigurableJoint::SetAngularZLimit(const SoftJointLimit& value) {
    angularZLimit_ = value;
    SettingsChanged();
}

// Index 3 is the turn about x; anything outside 0 to 3 is ignored. Damper and force are raised to
// at least 0, but positionSpring is stored as given because infinity is a meaningful value there:
// it selects the rigid servo in SetDriveAxis.
void ConfigurableJoint::SetDrive(int axis, const JointDrive& value) {
    if (axis < 0 || axis > 3) return;
    drives_[axis] = value;
    drives_[axis].positionDamper = std::max(0.0f, value.positionDamper);
    drives_[axis].maximumForce = std::max(0.0f, value.maximumForce);
    SettingsChanged();
}

void ConfigurableJoint::SetTargetPosition(Vector3 value) {
    targetPosition_ = value;
    SettingsChanged();
}

void ConfigurableJoint::SetTargetVelocity(Vector3 value) {
    targetVelocity_ = value;
    SettingsChanged();
}

// Describe uses just the turn about x from this rotation; any y or z part has no drive to act on.
void ConfigurableJoint::SetTargetRotation(Quaternion value) {
    targetRotation_ = value.normalized();
    SettingsChanged();
}

void ConfigurableJoint::SetTargetAngularVelocity(Vector3 value) {
    targetAngularVelocity_ = value;
    SettingsChanged();
}

Vector3 ConfigurableJoint::currentPosition() const { return {JointPosition(0), JointPosition(1), JointPosition(2)}; }

// Limits are filled in whatever the motion of an axis is, so switching an axis to Limited later
// needs no other setting to be touched.
JointSetup ConfigurableJoint::Describe() const {
    JointSetup setup;
    // The three linear axes share one limit but are bounded separately, so the reachable space is
    // a box rather than a sphere: with a limit of 2 and all three Limited, each runs from -2 to 2.
    for (int i = 0; i < 3; ++i) {
        JointAxisSetup& axis = setup.axes[i];
        axis.motion = motion_[i];
        axis.lower = -linearLimit_.limit;
        axis.upper = linearLimit_.limit;
        axis.bounciness = linearLimit_.bounciness;
        SetDriveAxis(axis, drives_[i], targetPosition_[i], targetVelocity_[i]);
    }
    JointAxisSetup& x = setup.axes[3];
    x.motion = motion_[3];
    x.lower = lowAngularXLimit_.limit * Mathf::Deg2Rad;
    x.upper = highAngularXLimit_.limit * Mathf::Deg2Rad;
    // The solver axis has a single bounciness for both ends, so the livelier of the two limits
    // decides.
    x.bounciness = std::max(lowAngularXLimit_.bounciness, highAngularXLimit_.bounciness);
    // The target turn is already in radians: a quarter turn about x has x and w both near 0.707,
    // and 2 * atan2(0.707, 0.707) gives about 1.571.
    SetDriveAxis(x, drives_[3], TwistAboutX(targetRotation_), targetAngularVelocity_.x);
    const SoftJointLimit* limits[2] = {&angularYLimit_, &angularZLimit_};
    // Axes 4 and 5 have one symmetric limit each, so 40 degrees becomes about -0.698 to 0.698
    // radians.
    for (int i = 0; i < 2; ++i) {
        JointAxisSetup& axis = setup.axes[4 + i];
        axis.motion = motion_[4 + i];
        axis.lower = -limits[i]->limit * Mathf::Deg2Rad;
        axis.upper = limits[i]->limit * Mathf::Deg2Rad;
        axis.bounciness = limits[i]->bounciness;
    }
    return setup;
}

void ConfigurableJoint::Reflect(TypeBuilder<ConfigurableJoint>& type) {
    using J = ConfigurableJoint;
    using Motion = ConfigurableJointMotion;
    type.Base<Joint>().Property<Vector3>("secondaryAxis", [](const J& j) { return j.secondaryAxis_; },
                                         [](J& j, Vector3 v) { j.SetSecondaryAxis(v); });
    // The order must match the axis numbers of SetMotion, since the position in this table is the
    // index each property reads and writes.
    const char* motions[6] = {"xMotion", "yMotion", "zMotion", "angularXMotion", "angularYMotion", "angularZMotion"};
    for (int i = 0; i < 6; ++i) {
        // The index is captured by value, so each accessor keeps its own axis after the loop has
        // moved on.
        type.Property<Motion>(motions[i], [i](const J& j) { return j.motion_[i]; },
                              [i](J& j, Motion v) { j.SetMotion(i, v); });
    }
    type.Property<SoftJointLimit>("linearLimit", [](const J& j) { return j.linearLimit_; },
                                  [](J& j, SoftJointLimit v) { j.SetLinearLimit(v); })
        .Property<SoftJointLimit>("lowAngularXLimit", [](const J& j) { return j.lowAngularXLimit_; },
                                  [](J& j, SoftJointLimit v) { j.SetLowAngularXLimit(v); })
        .Property<SoftJointLimit>("highAngularXLimit", [](const J& j) { return j.highAngularXLimit_; },
                                  [](J& j, SoftJointLimit v) { j.SetHighAngularXLimit(v); })
        .Property<SoftJointLimit>("angularYLimit", [](const J& j) { return j.angularYLimit_; },
                                  [](J& j, SoftJointLimit v) { j.SetAngularYLimit(v); })
        .Property<SoftJointLimit>("angularZLimit", [](const J& j) { return j.angularZLimit_; },
                                  [](J& j, SoftJointLimit v) { j.SetAngularZLimit(v); });
    // Same order as drives_. Loading goes through SetDrive, so negative dampers and forces are
    // clamped there too.
    const char* drives[4] = {"xDrive", "yDrive", "zDrive", "angularXDrive"};
    for (int i = 0; i < 4; ++i) {
        type.Property<JointDrive>(drives[i], [i](const J& j) { return j.drives_[i]; },
                                  [i](J& j, JointDrive v) { j.SetDrive(i, v); });
    }
    type.Property<Vector3>("targetPosition", [](const J& j) { return j.targetPosition_; },
                           [](J& j, Vector3 v) { j.SetTargetPosition(v); })
        .Property<Vector3>("targetVelocity", [](const J& j) { return j.targetVelocity_; },
                           [](J& j, Vector3 v) { j.SetTargetVelocity(v); })
        .Property<Quaternion>("targetRotation", [](const J& j) { return j.targetRotation_; },
                              [](J& j, Quaternion v) { j.SetTargetRotation(v); })
        .Property<Vector3>("targetAngularVelocity", [](const J& j) { return j.targetAngularVelocity_; },
                           [](J& j, Vector3 v) { j.SetTargetAngularVelocity(v); });
}

REFLECT_COMPONENT(ConfigurableJoint, "ConfigurableJoint") { ConfigurableJoint::Reflect(type); }

}  // namespace engine
