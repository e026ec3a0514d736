#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class HingeJoint;
class Rigidbody;
}  // namespace engine

namespace AVP {

// A wheel's contact with the ground: grounded while any of its contacts stays, until any contact ends, or until
// a physics step passes with no contact reported while the machine is awake (a contact with something that is
// destroyed, a shard that breaks up under the track, ends without a word). The vehicle drives and turns only
// while one of its wheels is grounded. The motor and steering calls serve rigs
// whose wheels are jointed bodies.
class WheelController : public engine::Behaviour {
public:
    engine::Ref<engine::HingeJoint> m_Joint;
    engine::Ref<engine::Rigidbody> m_Rigidbody;
    engine::Ref<engine::Rigidbody> m_ParentRigidbody;
    bool m_Drive = false;
    bool m_Steer = false;
    int m_SteerMultiplier = 1;
    float m_MaxSteerAngle = 30;
    engine::Ref<engine::HingeJoint> m_SteerJoint;
    bool m_IsGrounded = false;

    bool IsGrounded() const { return m_IsGrounded; }
    void ProcessMotor(float targetVelocity, float force);
    void ProcessSteer(float input);

    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    bool MachineSleeps() const;

    // The physics step of the last contact reported.
    std::int64_t m_contactStep = 0;
};

}  // namespace AVP
