/*
 * Builds a one-axis slider on an engine ConfigurableJoint that it adds to its own object and
 * destroys with itself. The fields hold the settings; the setters store a value, clamped where it
 * has a range, and pass it on to the joint once that exists. ConfigureJoint works in a fixed
 * order, frame, limits, then motor and spring, because later steps read what earlier ones stored.
 * Positions are measured along the slide axis from connectedAnchor, which is kept in the connected
 * body's space, or in world space without a body.
 */
#include "vehicle/SliderJoint/SliderJoint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "vehicle/SliderJoint/EqualityHelper.h"

namespace Assets::SliderJoint::Scripts {
namespace {

using engine::Vector3;

Vector3 DividedPerComponent(Vector3 v, Vector3 scale) {
    // A zero scale component leaves its value undivided: (4, 6, 8) over (2, 0, 4) gives (2, 6, 2).
    auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
    return {divide(v.x, scale.x), divide(v.y, scale.y), divide(v.z, scale.z)};
}

}  // namespace

// Keeps Lower <= 0 <= Upper, so position 0 stays within the range and half the range is not
// negative. Lower 0.5 with Upper -2 becomes 0 and 0.
JointLimits SliderJoint::Validated(JointLimits value) {
    value.Bounciness = std::clamp(value.Bounciness, 0.0f, 1.0f);
    value.ContactDistance = std::max(value.ContactDistance, 0.0f);
    value.Lower = std::min(value.Lower, 0.0f);
    value.Upper = std::max(value.Upper, 0.0f);
    return value;
}

JointMotor SliderJoint::Validated(JointMotor value) {
    value.Force = std::max(value.Force, 0.0f);
    return value;
}

JointSpring SliderJoint::Validated(JointSpring value) {
    value.Spring = std::max(value.Spring, 0.0f);
    value.Damper = std::max(value.Damper, 0.0f);
    return value;
}

float SliderJoint::ValidatedBreakValue(float value) { return std::max(value, MinimumBreakValue); }
float SliderJoint::ValidatedMassScale(float value) { return std::max(value, MinimumMassScaleValue); }

void SliderJoint::ValidateAll() {
    limits = Validated(limits);
    motor = Validated(motor);
    spring = Validated(spring);
    breakForce = ValidatedBreakValue(breakForce);
    breakTorque = ValidatedBreakValue(breakTorque);
    massScale = ValidatedMassScale(massScale);
    connectedMassScale = ValidatedMassScale(connectedMassScale);
}

void SliderJoint::Awake() {
    // Reflected fields are bound directly, past the setters, so their ranges are enforced here
    // before the joint reads them.
    ValidateAll();
    _configurableJoint = &gameObject().AddComponent<engine::ConfigurableJoint>();
    jointDrive = engine::JointDrive{0, 0, 0};
    linearLimit = engine::SoftJointLimit{};
    // The first pass takes connectedAnchor from the object's pose at this moment, which becomes
    // position 0 of the slide.
    ConfigureJoint(true);
}

void SliderJoint::OnDestroy() {
    // The joint is a separate component on the same object, so removing only the slider would
    // otherwise leave it behind.
    if (_configurableJoint && gameObject().world()) gameObject().world()->Destroy(*_configurableJoint);
}

// The setters: validate, store, and bring the joint in step.
void SliderJoint::SetMotor(JointMotor value) {
    // The drive changes only while useMotor is on; otherwise the new motor is just stored.
    motor = Validated(value);
    Reconfigure();
}
void SliderJoint::SetUseMotor(bool value) {
    useMotor = value;
    Reconfigure();
}
void SliderJoint::SetSpring(JointSpring value) {
    spring = Validated(value);
    Reconfigure();
}
void SliderJoint::SetUseSpring(bool value) {
    useSpring = value;
    Reconfigure();
}
void SliderJoint::SetLimits(JointLimits value) {
    limits = Validated(value);
    Reconfigure();
}
void SliderJoint::SetUseLimits(bool value) {
    useLimits = value;
    Reconfigure();
}
void SliderJoint::SetConnectedBody(engine::Rigidbody* value) {
    // The field changes first; ConfigureFrame still finds the old body on the joint and uses it to
    // convert the stored anchor.
    connectedBody = value;
    Reconfigure();
}
void SliderJoint::SetAnchor(Vector3 value) {
    anchor = value;
    Reconfigure();
}
void SliderJoint::SetAxis(Vector3 value) {
    axis = value;
    Reconfigure();
}
void SliderJoint::SetBreakForce(float value) {
    // Break values, collision, preprocessing and mass scales do not affect the frame or the drive,
    // so these setters write straight to the joint without a full reconfigure.
    breakForce = ValidatedBreakValue(value);
    if (_configurableJoint) _configurableJoint->SetBreakForce(breakForce);
}
void SliderJoint::SetBreakTorque(float value) {
    breakTorque = ValidatedBreakValue(value);
    if (_configurableJoint) _configurableJoint->SetBreakTorque(breakTorque);
}
void SliderJoint::SetEnableCollision(bool value) {
    enableCollision = value;
    if (_configurableJoint) _configurableJoint->SetEnableCollision(value);
}
void SliderJoint::SetEnablePreprocessing(bool value) {
    enablePreprocessing = value;
    if (_configurableJoint) _configurableJoint->enablePreprocessing = value;
}
void SliderJoint::SetMassScale(float value) {
    massScale = ValidatedMassScale(value);
    if (_configurableJoint) _configurableJoint->massScale = massScale;
}
void SliderJoint::SetConnectedMassScale(float value) {
    connectedMassScale = ValidatedMassScale(value);
    if (_configurableJoint) _configurableJoint->connectedMassScale = connectedMassScale;
}

// Before the slider is created there is no joint to change; its creation configures it from the fields.
void SliderJoint::Reconfigure() {
    if (_configurableJoint) ConfigureJoint(false);
}

// A near-zero axis has no direction to normalize, so local z is used instead.
Vector3 SliderJoint::AxisOrForward() const {
    return axis.magnitude() < engine::Mathf::Epsilon ? Vector3(0, 0, 1) : axis;
}

Vector3 SliderJoint::ToConnectedSpace(Vector3 worldPoint) const {
    return connectedBody ? connectedBody->transform().InverseTransformPoint(worldPoint) : worldPoint;
}

// Unlike a point, a direction is turned but not scaled or moved; ConfigureLimits makes up for the
// body's scale.
Vector3 SliderJoint::ToConnectedDirection(Vector3 worldDirection) const {
    return connectedBody ? connectedBody->transform().InverseTransformDirection(worldDirection) : worldDirection;
}

void SliderJoint::ConfigureJoint(bool initialState) {
    // Must come first: the limits are laid out from the connectedAnchor and jointDirection it
    // settles.
    ConfigureFrame(initialState);
    engine::ConfigurableJoint& joint = *_configurableJoint;
    joint.SetBreakForce(breakForce);
    joint.SetBreakTorque(breakTorque);
    joint.SetEnableCollision(enableCollision);
    joint.enablePreprocessing = enablePreprocessing;
    joint.massScale = massScale;
    joint.connectedMassScale = connectedMassScale;
    linearLimit.bounciness = limits.Bounciness;
    linearLimit.contactDistance = limits.ContactDistance;
    ConfigureLimits(initialState);
    // Must follow ConfigureLimits, since the spring target is shifted using linearLimit.limit.
    ConfigureMotorAndSpring();
    joint.SetLinearLimit(linearLimit);
    // The joint's x axis is the slide axis negated, so its drive targets count the other way round: a positive
    // target position or velocity of the slider lies along `axis`.
    joint.SetTargetVelocity(-targetVelocity);
    joint.SetTargetPosition(-targetPosition);
    joint.SetXDrive(jointDrive);
}

void SliderJoint::ConfigureFrame(bool initialState) {
    engine::ConfigurableJoint& joint = *_configurableJoint;
    const Vector3 negatedAxis = -AxisOrForward();
    if (initialState) {
        // Keeps the engine from working out a connected anchor of its own in place of the one
        // ConfigureLimits sets.
        joint.SetAutoConfigureConnectedAnchor(false);
        // The x motion is left out here; ConfigureLimits makes it Limited or Free.
        for (int locked : {1, 2, 3, 4, 5}) joint.SetMotion(locked, engine::ConfigurableJointMotion::Locked);
        joint.SetAnchor(anchor);
        joint.SetAxis(negatedAxis);
        joint.SetConnectedBody(connectedBody.get());
        // Needs connectedBody as it is now: the anchor's world point is fixed in that body's
        // space, so the zero position travels with the body.
        connectedAnchor = ToConnectedSpace(transform().TransformPoint(anchor));
        jointDirection = ToConnectedDirection(transform().TransformDirection(AxisOrForward().normalized()));
        return;
    }
    engine::Rigidbody* previous = joint.connectedBody();
    // Going through world space keeps the zero point and slide direction where they are at the
    // time of the swap, rather than reading old local coordinates in the new body's space.
    if (connectedBody.get() != previous) {
        // Carry the stored anchor and direction over from the old body's space (or the world) to the new one's.
        const Vector3 worldAnchor = previous ? previous->transform().TransformPoint(connectedAnchor) : connectedAnchor;
        const Vector3 worldDirection =
            previous ? previous->transform().TransformDirection(jointDirection) : jointDirection;
        connectedAnchor = ToConnectedSpace(worldAnchor);
        jointDirection = ToConnectedDirection(worldDirection);
        joint.SetConnectedBody(connectedBody.get());
    }
    // Moving the anchor leaves connectedAnchor alone, so the zero point stays and CurrentPosition
    // shifts instead. A change under 0.01 in each component is not written to the joint.
    if (!EqualityHelper::Equals(joint.anchor(), anchor)) joint.SetAnchor(anchor);
    if (!EqualityHelper::Equals(joint.axis(), negatedAxis)) {
        joint.SetAxis(negatedAxis);
        // The direction is taken from the object's present rotation, not the one it had at
        // creation.
        jointDirection = ToConnectedDirection(transform().TransformDirection(AxisOrForward().normalized()));
    }
}

void SliderJoint::ConfigureLimits(bool initialState) {
    engine::ConfigurableJoint& joint = *_configurableJoint;
    Vector3 jointConnectedAnchor = connectedAnchor;
    if (useLimits) {
        // The joint allows the same distance either side of its connected anchor, so an uneven
        // range becomes half its length around its midpoint: Lower -1 and Upper 3 give a limit of
        // 2 around position 1.
        linearLimit.limit = (limits.Upper - limits.Lower) / 2;
        joint.SetXMotion(engine::ConfigurableJointMotion::Limited);
        // The limits are world lengths but the anchor is in the body's scaled space. With a body
        // scale of 2, direction (0, 0, 1) becomes (0, 0, 0.5), so Upper 3 lies 1.5 local units
        // away, which is 3 in the world.
        const Vector3 direction =
            connectedBody ? DividedPerComponent(jointDirection, connectedBody->transform().lossyScale()) : jointDirection;
        lowerPosition = connectedAnchor + direction * limits.Lower;
        upperPosition = connectedAnchor + direction * limits.Upper;
        jointConnectedAnchor = (lowerPosition + upperPosition) * 0.5f;
    } else {
        linearLimit.limit = 0;
        joint.SetXMotion(engine::ConfigurableJointMotion::Free);
        lowerPosition = Vector3::zero();
        upperPosition = Vector3::zero();
    }
    // Compared with what the joint holds, which is the midpoint when limits are on, and not with
    // the connectedAnchor field.
    if (initialState || !EqualityHelper::Equals(joint.connectedAnchor(), jointConnectedAnchor)) {
        joint.SetConnectedAnchor(jointConnectedAnchor);
    }
}

void SliderJoint::ConfigureMotorAndSpring() {
    if (useMotor) {
        targetVelocity = Vector3(motor.TargetVelocity, 0, 0);
        // With no position spring, the motor force serves as both the damping towards the target
        // velocity and the cap on the force.
        jointDrive = engine::JointDrive{0, motor.Force, motor.Force};
    } else {
        targetVelocity = Vector3::zero();
        // With the spring off as well, this leaves the slide undriven.
        jointDrive = engine::JointDrive{0, 0, 0};
    }
    if (useSpring) {
        // With limits the joint's connected anchor is their midpoint, so positions count from there.
        const float fromMidpoint = useLimits ? limits.Upper - linearLimit.limit : 0.0f;
        // With Lower -1 and Upper 3 the midpoint is 3 - 2 = 1, so a spring target of 3 becomes 2
        // from the joint's anchor.
        targetPosition = Vector3(spring.TargetPosition - fromMidpoint, 0, 0);
        // With the motor on too, the larger spring and damper win, but the force cap becomes the
        // spring value: motor force 50 with spring 200 and damper 10 gives spring 200, damper 50
        // and cap 200.
        jointDrive.positionSpring = std::max(jointDrive.positionSpring, spring.Spring);
        jointDrive.positionDamper = std::max(jointDrive.positionDamper, spring.Damper);
        jointDrive.maximumForce = jointDrive.positionSpring;
    } else {
        targetPosition = Vector3::zero();
    }
}

Vector3 SliderJoint::WorldAnchor() const { return transform().TransformPoint(anchor); }

Vector3 SliderJoint::WorldConnectedAnchor() const {
    // connectedAnchor is not set until the joint is created; returning the slider's own anchor
    // makes CurrentPosition 0 until then.
    if (!_configurableJoint) return WorldAnchor();
    return connectedBody ? connectedBody->transform().TransformPoint(connectedAnchor) : connectedAnchor;
}

engine::Quaternion SliderJoint::WorldAxisRotation() const {
    const Vector3 worldAxis = transform().TransformDirection(axis);
    // A zero axis gives LookRotation nothing to look along. The object's own rotation points along
    // its z axis, matching the fallback in AxisOrForward.
    if (worldAxis.magnitude() < engine::Mathf::Epsilon) return transform().rotation();
    return engine::Quaternion::LookRotation(worldAxis);
}

Vector3 SliderJoint::WorldAxisDirection() const { return WorldAxisRotation() * Vector3(0, 0, 1); }

// Projects the offset between the anchors onto the slide axis: an offset of (0, 1, 3) along z
// gives 3, and the sideways part is dropped. Positive means towards Upper.
float SliderJoint::CurrentPosition() const {
    return Vector3::Dot(WorldAnchor() - WorldConnectedAnchor(), WorldAxisDirection());
}

// Meaningful only with limits on; without them the stored end is zero, which maps to the connected
// body's origin, or the world's.
Vector3 SliderJoint::LowerLimitWorldPosition() const {
    return connectedBody ? connectedBody->transform().TransformPoint(lowerPosition) : lowerPosition;
}

Vector3 SliderJoint::UpperLimitWorldPosition() const {
    return connectedBody ? connectedBody->transform().TransformPoint(upperPosition) : upperPosition;
}

}  // namespace Assets::SliderJoint::Scripts

REFLECT_STRUCT(Assets::SliderJoint::Scripts::JointLimits, "SliderJointLimits") {
    using Assets::SliderJoint::Scripts::JointLimits;
    type.Field("Lower", &JointLimits::Lower)
        .Field("Upper", &JointLimits::Upper)
        .Field("Bounciness", &JointLimits::Bounciness)
        .Field("ContactDistance", &JointLimits::ContactDistance);
}

REFLECT_STRUCT(Assets::SliderJoint::Scripts::JointMotor, "SliderJointMotor") {
    using Assets::SliderJoint::Scripts::JointMotor;
    type.Field("TargetVelocity", &JointMotor::TargetVelocity).Field("Force", &JointMotor::Force);
}

REFLECT_STRUCT(Assets::SliderJoint::Scripts::JointSpring, "SliderJointSpring") {
    using Assets::SliderJoint::Scripts::JointSpring;
    type.Field("Spring", &JointSpring::Spring)
        .Field("Damper", &JointSpring::Damper)
        .Field("TargetPosition", &JointSpring::TargetPosition);
}

// Only settings are registered; the joint, its drive and the connected anchor are worked out again
// in Awake.
REFLECT_COMPONENT(Assets::SliderJoint::Scripts::SliderJoint, "SliderJoint") {
    using Assets::SliderJoint::Scripts::SliderJoint;
    type.Field("connectedBody", &SliderJoint::connectedBody)
        .Field("anchor", &SliderJoint::anchor)
        .Field("axis", &SliderJoint::axis)
        .Field("useSpring", &SliderJoint::useSpring)
        .Field("spring", &SliderJoint::spring)
        .Field("useMotor", &SliderJoint::useMotor)
        .Field("motor", &SliderJoint::motor)
        .Field("useLimits", &SliderJoint::useLimits)
        .Field("limits", &SliderJoint::limits)
        .Field("breakForce", &SliderJoint::breakForce)
        .Field("breakTorque", &SliderJoint::breakTorque)
        .Field("enableCollision", &SliderJoint::enableCollision)
        .Field("enablePreprocessing", &SliderJoint::enablePreprocessing)
        .Field("massScale", &SliderJoint::massScale)
        .Field("connectedMassScale", &SliderJoint::connectedMassScale);
}
