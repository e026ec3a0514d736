#pragma once
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/JointTypes.h"
#include "vehicle/SliderJoint/SliderJointSettings.h"

namespace engine {
class ConfigurableJoint;
class Rigidbody;
}  // namespace engine

namespace Assets::SliderJoint::Scripts {

// A prismatic joint: the engine's configurable joint with every motion locked but the slide along `axis`, with
// optional limits, spring and motor. Content sets the fields; code changes them through the setters, which
// validate the value and reconfigure the live joint.
class SliderJoint : public engine::Behaviour {
public:
    static constexpr float MinimumBreakValue = 0.001f;
    static constexpr float MinimumMassScaleValue = 0.00001f;

    engine::Ref<engine::Rigidbody> connectedBody;
    engine::Vector3 anchor;
    engine::Vector3 axis{0, 0, 1};
    bool useSpring = false;
    JointSpring spring;
    bool useMotor = false;
    JointMotor motor;
    bool useLimits = false;
    JointLimits limits;
    float breakForce = std::numeric_limits<float>::infinity();
    float breakTorque = std::numeric_limits<float>::infinity();
    bool enableCollision = false;
    bool enablePreprocessing = true;
    float massScale = 1;
    float connectedMassScale = 1;

    // Settings that reconfigure the joint.
    const JointMotor& Motor() const { return motor; }
    void SetMotor(JointMotor value);
    bool UseMotor() const { return useMotor; }
    void SetUseMotor(bool value);
    const JointSpring& Spring() const { return spring; }
    void SetSpring(JointSpring value);
    bool UseSpring() const { return useSpring; }
    void SetUseSpring(bool value);
    const JointLimits& Limits() const { return limits; }
    void SetLimits(JointLimits value);
    bool UseLimits() const { return useLimits; }
    void SetUseLimits(bool value);
    engine::Rigidbody* ConnectedBody() const { return connectedBody.get(); }
    void SetConnectedBody(engine::Rigidbody* value);
    engine::Vector3 Anchor() const { return anchor; }
    void SetAnchor(engine::Vector3 value);
    engine::Vector3 Axis() const { return axis; }
    void SetAxis(engine::Vector3 value);
    // Settings copied straight to the joint.
    float BreakForce() const { return breakForce; }
    void SetBreakForce(float value);
    float BreakTorque() const { return breakTorque; }
    void SetBreakTorque(float value);
    bool EnableCollision() const { return enableCollision; }
    void SetEnableCollision(bool value);
    bool EnablePreprocessing() const { return enablePreprocessing; }
    void SetEnablePreprocessing(bool value);
    float MassScale() const { return massScale; }
    void SetMassScale(float value);
    float ConnectedMassScale() const { return connectedMassScale; }
    void SetConnectedMassScale(float value);

    // The anchor's travel along the axis, metres from the connected anchor.
    float CurrentPosition() const;
    engine::Vector3 WorldAnchor() const;
    engine::Vector3 WorldConnectedAnchor() const;
    engine::Quaternion WorldAxisRotation() const;
    engine::Vector3 WorldAxisDirection() const;
    engine::Vector3 LowerLimitWorldPosition() const;
    engine::Vector3 UpperLimitWorldPosition() const;

    engine::ConfigurableJoint* configurableJoint() const { return _configurableJoint.get(); }
    // The last configuration's records, as written to the joint.
    engine::Vector3 ConnectedAnchorPoint() const { return connectedAnchor; }
    engine::Vector3 JointDirection() const { return jointDirection; }
    const engine::JointDrive& jointDriveRecord() const { return jointDrive; }
    const engine::SoftJointLimit& linearLimitRecord() const { return linearLimit; }
    engine::Vector3 TargetPositionRecord() const { return targetPosition; }
    engine::Vector3 TargetVelocityRecord() const { return targetVelocity; }

    // The validation of every setting, as the setters apply it; content values pass through it when created.
    static JointLimits Validated(JointLimits value);
    static JointMotor Validated(JointMotor value);
    static JointSpring Validated(JointSpring value);
    static float ValidatedBreakValue(float value);
    static float ValidatedMassScale(float value);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ValidateAll();
    void ConfigureJoint(bool initialState);
    void ConfigureFrame(bool initialState);
    void ConfigureLimits(bool initialState);
    void ConfigureMotorAndSpring();
    void Reconfigure();
    engine::Vector3 AxisOrForward() const;
    engine::Vector3 ToConnectedSpace(engine::Vector3 worldPoint) const;
    engine::Vector3 ToConnectedDirection(engine::Vector3 worldDirection) const;

    engine::Ref<engine::ConfigurableJoint> _configurableJoint;
    engine::Vector3 connectedAnchor;
    engine::Vector3 jointDirection;
    engine::Vector3 lowerPosition;
    engine::Vector3 upperPosition;
    engine::JointDrive jointDrive;
    engine::SoftJointLimit linearLimit;
    engine::Vector3 targetPosition;
    engine::Vector3 targetVelocity;
};

}  // namespace Assets::SliderJoint::Scripts
