#pragma once
#include "engine/physics/Joint.h"

namespace engine {

// Each of the six axes of the joint frame (x along `axis`, y along `secondaryAxis`) is locked, limited or
// free; linear axes can be driven. Limited linear axes travel within [-linearLimit, linearLimit] of the
// connected anchor. Enough for sliders, pistons and doors.
class ConfigurableJoint final : public Joint {
public:
    Vector3 secondaryAxis() const override { return secondaryAxis_; }
    void SetSecondaryAxis(Vector3 local);

    ConfigurableJointMotion xMotion() const { return motion_[0]; }
    ConfigurableJointMotion yMotion() const { return motion_[1]; }
    ConfigurableJointMotion zMotion() const { return motion_[2]; }
    ConfigurableJointMotion angularXMotion() const { return motion_[3]; }
    ConfigurableJointMotion angularYMotion() const { return motion_[4]; }
    ConfigurableJointMotion angularZMotion() const { return motion_[5]; }
    void SetXMotion(ConfigurableJointMotion value) { SetMotion(0, value); }
    void SetYMotion(ConfigurableJointMotion value) { SetMotion(1, value); }
    void SetZMotion(ConfigurableJointMotion value) { SetMotion(2, value); }
    void SetAngularXMotion(ConfigurableJointMotion value) { SetMotion(3, value); }
    void SetAngularYMotion(ConfigurableJointMotion value) { SetMotion(4, value); }
    void SetAngularZMotion(ConfigurableJointMotion value) { SetMotion(5, value); }
    // 0-2: x, y, z; 3-5: angular x, y, z.
    void SetMotion(int axis, ConfigurableJointMotion value);

    const SoftJointLimit& linearLimit() const { return linearLimit_; }
    void SetLinearLimit(const SoftJointLimit& value);
    // Angular limits in degrees: x from low to high, y and z symmetric.
    const SoftJointLimit& lowAngularXLimit() const { return lowAngularXLimit_; }
    void SetLowAngularXLimit(const SoftJointLimit& value);
    const SoftJointLimit& highAngularXLimit() const { return highAngularXLimit_; }
    void SetHighAngularXLimit(const SoftJointLimit& value);
    const SoftJointLimit& angularYLimit() const { return angularYLimit_; }
    void SetAngularYLimit(const SoftJointLimit& value);
    const SoftJointLimit& angularZLimit() const { return angularZLimit_; }
    void SetAngularZLimit(const SoftJointLimit& value);

    const JointDrive& xDrive() const { return drives_[0]; }
    const JointDrive& yDrive() const { return drives_[1]; }
    const JointDrive& zDrive() const { return drives_[2]; }
    const JointDrive& angularXDrive() const { return drives_[3]; }
    void SetXDrive(const JointDrive& value) { SetDrive(0, value); }
    void SetYDrive(const JointDrive& value) { SetDrive(1, value); }
    void SetZDrive(const JointDrive& value) { SetDrive(2, value); }
    void SetAngularXDrive(const JointDrive& value) { SetDrive(3, value); }

    // Targets of the drives, in the joint frame: the own anchor's position relative to the connected anchor
    // (metres), its velocity; the turn about x (the x part of the rotation) and its rate (radians per second).
    Vector3 targetPosition() const { return targetPosition_; }
    void SetTargetPosition(Vector3 value);
    Vector3 targetVelocity() const { return targetVelocity_; }
    void SetTargetVelocity(Vector3 value);
    Quaternion targetRotation() const { return targetRotation_; }
    void SetTargetRotation(Quaternion value);
    Vector3 targetAngularVelocity() const { return targetAngularVelocity_; }
    void SetTargetAngularVelocity(Vector3 value);

    // The own anchor's position relative to the connected anchor along the joint frame's axes, metres.
    Vector3 currentPosition() const;

    JointSetup Describe() const override;
    static void Reflect(TypeBuilder<ConfigurableJoint>& type);

private:
    void SetDrive(int axis, const JointDrive& value);

    Vector3 secondaryAxis_{0, 1, 0};
    ConfigurableJointMotion motion_[6] = {ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                          ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                          ConfigurableJointMotion::Free, ConfigurableJointMotion::Free};
    SoftJointLimit linearLimit_;
    SoftJointLimit lowAngularXLimit_;
    SoftJointLimit highAngularXLimit_;
    SoftJointLimit angularYLimit_;
    SoftJointLimit angularZLimit_;
    JointDrive drives_[4];
    Vector3 targetPosition_;
    Vector3 targetVelocity_;
    Quaternion targetRotation_;
    Vector3 targetAngularVelocity_;
};

}  // namespace engine
