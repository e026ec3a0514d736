#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace AVP {

class WheelController;

// An arcade rig: hinge-jointed wheels turned by joint motors and steered by joint springs, read from the keyboard
// and gamepad axes (not the on-screen controls). Space brakes.
class VehicleController : public engine::Behaviour {
public:
    float H = 0;  // steering
    float V = 0;  // throttle
    std::vector<engine::Ref<WheelController>> m_Wheels;
    float m_force = 500;           // largest motor force
    float m_targetVelocity = 500;  // wheel target speed at full throttle
    engine::Ref<engine::Rigidbody> m_rigidbody;
    engine::Ref<engine::Transform> m_COM;
    float m_brakeStrength = 5;
    bool m_applyBrakes = false;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void ApplyCentreOfMass();
    void ReadInput();
    void ProcessMotor();
};

}  // namespace AVP
