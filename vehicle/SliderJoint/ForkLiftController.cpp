/*
 * Turns two input axes into joint commands for a fork and a mast. Update polls the axes and acts
 * only when a value changes: a nonzero input drives the joint by velocity, and zero captures the
 * present position or tilt and holds it with a spring.
 */
#include "vehicle/SliderJoint/ForkLiftController.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "vehicle/SliderJoint/ExampleSolverSettings.h"
#include "vehicle/SliderJoint/SliderJoint.h"

namespace Assets::SliderJoint::Scripts {
namespace {
constexpr float kDegreesToRadians = engine::Mathf::Deg2Rad;

// Stores the input only when it reports a change, so slow drift is measured against the last value
// acted upon and is not lost.
bool Changed(float input, float& last) {
    if (std::fabs(input - last) <= engine::Mathf::Epsilon) return false;
    last = input;
    return true;
}
}  // namespace

void ForkLiftController::Start() {
    UseExampleSolverSettings();
    // Both joints begin held, which matches the last inputs starting at 0: no command follows
    // until an axis moves.
    StopFork();
    StopMast();
}

void ForkLiftController::Update() {
    const float fork = engine::Input::GetAxis("Vertical");
    if (Changed(fork, _lastForkInput)) fork == 0 ? StopFork() : DriveFork(fork);
    const float mast = engine::Input::GetAxis("Horizontal");
    if (Changed(mast, _lastMastInput)) mast == 0 ? StopMast() : DriveMast(mast);
}

void ForkLiftController::DriveFork(float input) {
    if (!forkJoint) return;
    // The input's sign picks the direction and its size scales the speed: velocity 2 at input -0.5
    // gives -1, against the slide axis.
    forkJoint->SetMotor(JointMotor{forkMotorVelocity * input, forkMotorForce});
    forkJoint->SetUseMotor(true);
    forkJoint->SetUseSpring(false);
}

void ForkLiftController::StopFork() {
    if (!forkJoint) return;
    // CurrentPosition and the spring target are both measured along the slide axis from the same
    // connected anchor, so the reading can serve directly as the target.
    forkJoint->SetSpring(JointSpring{forkMotorBrakeForce, 0, forkJoint->CurrentPosition()});
    forkJoint->SetUseSpring(true);
    forkJoint->SetUseMotor(false);
}

void ForkLiftController::DriveMast(float input) {
    if (!mastJoint) return;
    // The joint is given radians: 30 degrees per second at input 0.5 is 15, or about 0.26 radians
    // per second.
    mastJoint->SetTargetAngularVelocity(engine::Vector3(mastMotorVelocity * input * kDegreesToRadians, 0, 0));
    // A zero spring stops the angle held by StopMast from pulling against the motion.
    mastJoint->SetAngularXDrive(engine::JointDrive{0, mastMotorForce, mastMotorForce});
}

// Holds the mast at its present tilt: the angle between its up axis and the connected body's, about its x axis.
void ForkLiftController::StopMast() {
    if (!mastJoint) return;
    const engine::Transform& mast = mastJoint->transform();
    const engine::Rigidbody* base = mastJoint->connectedBody();
    const engine::Vector3 baseUp = base ? base->transform().up() : engine::Vector3::up();
    // Measured from the mast to the base, so a mast turned +10 degrees about its right axis gives
    // -10. With no connected body, world up stands in for the base.
    const float angle = engine::Vector3::SignedAngle(mast.up(), baseUp, mast.right());
    mastJoint->SetTargetRotation(engine::Quaternion::AngleAxis(angle, engine::Vector3(1, 0, 0)));
    mastJoint->SetTargetAngularVelocity(engine::Vector3::zero());
    mastJoint->SetAngularXDrive(engine::JointDrive{mastMotorBrakeForce, 0, mastMotorBrakeForce});
}

}  // namespace Assets::SliderJoint::Scripts

REFLECT_COMPONENT(Assets::SliderJoint::Scripts::ForkLiftController, "ForkLiftController") {
    using Assets::SliderJoint::Scripts::ForkLiftController;
    type.Field("forkJoint", &ForkLiftController::forkJoint)
        .Field("forkMotorVelocity", &ForkLiftController::forkMotorVelocity)
        .Field("forkMotorForce", &ForkLiftController::forkMotorForce)
        .Field("forkMotorBrakeForce", &ForkLiftController::forkMotorBrakeForce)
        .Field("mastJoint", &ForkLiftController::mastJoint)
        .Field("mastMotorVelocity", &ForkLiftController::mastMotorVelocity)
        .Field("mastMotorForce", &ForkLiftController::mastMotorForce)
        .Field("mastMotorBrakeForce", &ForkLiftController::mastMotorBrakeForce);
}
