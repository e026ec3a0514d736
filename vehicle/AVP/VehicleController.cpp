/*
 * Turns the input axes into wheel commands on every physics step: it sets the centre of mass,
 * reads the axes, then gives each wheel a target speed, a force and a steering value. Reading
 * comes before the motor step so that the wheels act on this step's input.
 */
#include "vehicle/AVP/VehicleController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "vehicle/OwnCollisions.h"
#include "vehicle/WheelController.h"

namespace AVP {

void VehicleController::Start() { IgnoreCollisionsWithin(gameObject()); }

void VehicleController::FixedUpdate() {
    ApplyCentreOfMass();
    ReadInput();
    ProcessMotor();
}

void VehicleController::ApplyCentreOfMass() {
    // Set again each step, so moving m_COM during play takes effect. The position is local to its
    // parent, so m_COM should sit directly under the body.
    if (m_rigidbody && m_COM) m_rigidbody->SetCenterOfMass(m_COM->localPosition());
}

void VehicleController::ReadInput() {
    V = engine::Input::GetAxis("Vertical");
    H = engine::Input::GetAxis("Horizontal");
}

void VehicleController::ProcessMotor() {
    m_applyBrakes = engine::Input::GetKey(engine::KeyCode::Space);
    float targetVelocity = V * m_targetVelocity;
    if (m_applyBrakes) {
        // The drag grows with speed: at strength 5, a velocity of 10 along z gives a force of -50.
        if (m_rigidbody) m_rigidbody->AddForce(-m_brakeStrength * m_rigidbody->velocity());
        targetVelocity = 0;
    }
    // Direction is carried by the target speed alone, so the force is made positive. With the
    // defaults, V = -0.5 gives a target of -250 and a force of 250.
    const float force = std::fabs(m_force * V);
    for (const engine::Ref<WheelController>& wheel : m_Wheels) {
        if (!wheel) continue;
        wheel->ProcessMotor(targetVelocity, force);
        wheel->ProcessSteer(H);
    }
}

}  // namespace AVP

REFLECT_COMPONENT(AVP::VehicleController, "AVPVehicleController") {
    using AVP::VehicleController;
    type.Field("m_Wheels", &VehicleController::m_Wheels)
        .Field("m_force", &VehicleController::m_force)
        .Field("m_targetVelocity", &VehicleController::m_targetVelocity)
        .Field("m_rigidbody", &VehicleController::m_rigidbody)
        .Field("m_COM", &VehicleController::m_COM).Required()
        .Field("m_brakeStrength", &VehicleController::m_brakeStrength);
}
