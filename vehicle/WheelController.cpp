#include "vehicle/WheelController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"

namespace AVP {

void WheelController::Awake() {
    if (!m_Joint) m_Joint = GetComponent<engine::HingeJoint>();
    if (!m_Rigidbody) m_Rigidbody = GetComponent<engine::Rigidbody>();
    if (m_Steer && m_SteerJoint) {
        engine::JointLimits limits = m_SteerJoint->limits();
        limits.min = -m_MaxSteerAngle;
        limits.max = m_MaxSteerAngle;
        m_SteerJoint->SetLimits(limits);
    }
    if (m_Drive && m_Joint) {
        engine::JointMotor motor = m_Joint->motor();
        motor.freeSpin = true;
        m_Joint->SetMotor(motor);
        m_Joint->SetUseMotor(true);
    }
}

void WheelController::OnCollisionStay(const engine::Collision& collision) {
    (void)collision;
    m_IsGrounded = true;
    if (engine::World* world = gameObject().world()) m_contactStep = world->clock().physicsSteps;
}

// Contacts are reported in the step's physics, after the behaviours' steps: a contact of the last step is fresh.
// A sleeping machine hears no contacts at all and keeps its flag (else the stick could never wake it).
void WheelController::FixedUpdate() {
    engine::World* world = gameObject().world();
    if (!m_IsGrounded || !world || MachineSleeps()) return;
    if (world->clock().physicsSteps > m_contactStep + 1) m_IsGrounded = false;
}

bool WheelController::MachineSleeps() const {
    const engine::Collider* collider = GetComponent<engine::Collider>();
    const engine::Rigidbody* body = collider ? collider->attachedRigidbody() : nullptr;
    return body && body->IsSleeping();
}

// Any contact ending lifts the wheel, even when another still touches: the next stay grounds it again.
void WheelController::OnCollisionExit(const engine::Collision& collision) {
    (void)collision;
    m_IsGrounded = false;
}

void WheelController::ProcessMotor(float targetVelocity, float force) {
    if (!m_Drive || !m_Joint) return;
    engine::JointMotor motor = m_Joint->motor();
    motor.targetVelocity = targetVelocity;
    motor.force = force;
    m_Joint->SetMotor(motor);
}

void WheelController::ProcessSteer(float input) {
    if (!m_Steer || !m_SteerJoint) return;
    engine::JointSpring spring = m_SteerJoint->spring();
    spring.targetPosition = m_MaxSteerAngle * static_cast<float>(m_SteerMultiplier) * input;
    m_SteerJoint->SetSpring(spring);
}

}  // namespace AVP

REFLECT_COMPONENT(AVP::WheelController, "WheelController") {
    using AVP::WheelController;
    type.Field("m_Joint", &WheelController::m_Joint)
        .Field("m_Rigidbody", &WheelController::m_Rigidbody)
        .Field("m_ParentRigidbody", &WheelController::m_ParentRigidbody)
        .Field("m_Drive", &WheelController::m_Drive)
        .Field("m_Steer", &WheelController::m_Steer)
        .Field("m_SteerMultiplier", &WheelController::m_SteerMultiplier)
        .Field("m_MaxSteerAngle", &WheelController::m_MaxSteerAngle)
        .Field("m_SteerJoint", &WheelController::m_SteerJoint);
}
