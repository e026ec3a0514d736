#pragma once
#include "engine/physics/Joint.h"

namespace engine {

// Turns about `axis` through `anchor`, optionally within limits, driven by a motor or pulled by a spring.
class HingeJoint final : public Joint {
public:
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool value);
    const JointLimits& limits() const { return limits_; }
    void SetLimits(const JointLimits& value);
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool value);
    const JointMotor& motor() const { return motor_; }
    void SetMotor(const JointMotor& value);
    bool useSpring() const { return useSpring_; }
    void SetUseSpring(bool value);
    const JointSpring& spring() const { return spring_; }
    void SetSpring(const JointSpring& value);

    // The own body's turn about the axis relative to the connected body since the joint was made, in degrees.
    float angle() const;
    // Its rate, degrees per second.
    float velocity() const;

    JointSetup Describe() const override;
    static void Reflect(TypeBuilder<HingeJoint>& type);

private:
    bool useLimits_ = false;
    JointLimits limits_;
    bool useMotor_ = false;
    JointMotor motor_;
    bool useSpring_ = false;
    JointSpring spring_;
};

}  // namespace engine
