/*
 * Turns an input axis into motor or brake commands for a slider joint. Update polls the axis and
 * acts only when it has changed: a non-zero value goes to Drive, an exact 0 to Stop. Each of these
 * leaves one of motor and spring enabled, and _lastInput is what tells a change from a held axis.
 */
#include "vehicle/SliderJoint/SliderJointController.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "vehicle/SliderJoint/ExampleSolverSettings.h"
#include "vehicle/SliderJoint/SliderJoint.h"

namespace Assets::SliderJoint::Scripts {

// Bullet's sequential solver has one iteration count for positions and velocities alike: the larger of the two.
void UseExampleSolverSettings() { engine::Physics::SetSolverIterations(60); }

void SliderJointController::Start() {
    UseExampleSolverSettings();
    // _lastInput begins at 0, so Update would not brake an untouched slider; this call does.
    Stop();
}

void SliderJointController::Update() {
    const float input = engine::Input::GetAxis(_axisName);
    if (std::fabs(input - _lastInput) <= engine::Mathf::Epsilon) return;
    _lastInput = input;
    if (input == 0) {
        Stop();
    } else {
        Drive(input);
    }
}

void SliderJointController::Drive(float input) {
    if (!sliderJoint) return;
    // Input scales the velocity and not the force: motorVelocity 2 with input -0.5 targets -1.
    sliderJoint->SetMotor(JointMotor{motorVelocity * input, motorForce});
    sliderJoint->SetUseMotor(true);
    sliderJoint->SetUseSpring(false);
}

void SliderJointController::Stop() {
    if (!sliderJoint) return;
    // The position is read at the moment of stopping, so the spring's target is where the slider
    // is now.
    sliderJoint->SetSpring(JointSpring{brakeForce, 100, sliderJoint->CurrentPosition()});
    sliderJoint->SetUseSpring(true);
    sliderJoint->SetUseMotor(false);
}

}  // namespace Assets::SliderJoint::Scripts

namespace {
template <class T>
void ReflectSliderController(engine::TypeBuilder<T>& type) {
    using Assets::SliderJoint::Scripts::SliderJointController;
    type.Field("sliderJoint", &SliderJointController::sliderJoint)
        .Field("brakeForce", &SliderJointController::brakeForce)
        .Field("motorForce", &SliderJointController::motorForce)
        .Field("motorVelocity", &SliderJointController::motorVelocity);
}
}  // namespace

REFLECT_COMPONENT(Assets::SliderJoint::Scripts::HydraulicCylinderController, "HydraulicCylinderController") {
    ReflectSliderController(type);
}
REFLECT_COMPONENT(Assets::SliderJoint::Scripts::SlidingDoorController, "SlidingDoorController") {
    ReflectSliderController(type);
}
