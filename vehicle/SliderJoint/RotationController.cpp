/*
 * Rotates its object each frame from two input axes, scaled by frame time so that the turning rate
 * does not depend on the frame rate: at speed 45, full input for 0.1 s turns 4.5 degrees.
 */
#include "vehicle/SliderJoint/RotationController.h"

#include "engine/core/Reflection.h"
#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace Assets::SliderJoint::Scripts {

void RotationController::Update() {
    const float step = speed * engine::Time::deltaTime();
    transform().Rotate(engine::Vector3(engine::Input::GetAxis("Vertical") * step, 0,
                                       engine::Input::GetAxis("Horizontal") * step),
                       engine::Space::World);
}

}  // namespace Assets::SliderJoint::Scripts

REFLECT_COMPONENT(Assets::SliderJoint::Scripts::RotationController, "RotationController") {
    type.Field("speed", &Assets::SliderJoint::Scripts::RotationController::speed);
}
