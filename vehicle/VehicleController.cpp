/*
 * Drives a vehicle's rigidbody from player input. Initialize picks the tuning and gathers the
 * parts; LoadGame then subscribes to events and resets, and UnloadGame unsubscribes. Each frame
 * Update reads the axes and derives speed, engine force, steering sign and grip from the body's
 * velocity; FixedUpdate applies these stored values in the physics step. A fall, or too long stuck
 * off the tracks, ends in Reset, which puts the vehicle back at the origin.
 */
#include "vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "data/PowerUpDatabase.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "frame/Configurations/CrushwellGameConfig.h"
#include "frame/Configurations/GameConfig.h"
#include "frame/Events/CrushwellEventManager.h"
#include "frame/Events/Handler.h"
#include "services/MaxAbTestConfigsManager.h"
#include "vehicle/IWheel.h"
#include "vehicle/OwnCollisions.h"
#include "vehicle/SharedTuning.h"
#include "vehicle/VehicleAudio.h"
#include "vehicle/VehicleUpgradeController.h"
#include "vehicle/WheelController.h"

using engine::Mathf::Clamp;
using engine::Quaternion;
using engine::Vector3;
using Keel::Configurations::GameConfig;
using Keel::Events::Handler;

void VehicleController::Initialize() {
    _abTestId = MaxAbTestConfigsManager::AbControls();
    // The picks must come before Reset below, which reads the Crushwell tuning for the speed
    // bonus.
    _gameConfigs = &VehicleTuning::Pick(_abTestId, _gameConfig_a, _gameConfig_b);
    _cwGameConfigs = &VehicleTuning::Pick(_abTestId, _cwGameConfig_a, _cwGameConfig_b);
    if (!_rigidbody) _rigidbody = GetComponent<engine::Rigidbody>();
    if (_upgradeController) _upgradeController->Initialize(this, _id);
    // Cleared first, so that a second Initialize does not list the wheels twice.
    _wheels.clear();
    for (AVP::WheelController* wheel : GetComponentsInChildren<AVP::WheelController>()) _wheels.emplace_back(wheel);
    // A low, slightly forward centre of mass keeps the machine on its tracks when the blade meets a wall.
    if (_rigidbody) _rigidbody->SetCenterOfMass({0, -0.7f, 0.35f});
    _carForward = {0, 0, 1};
    Reset();
    IgnoreOwnCollisions();
}

void VehicleController::IgnoreOwnCollisions() { IgnoreCollisionsWithin(gameObject()); }

void VehicleController::LoadGame() {
    RegisterEvents();
    Reset();
    _destroyed = false;
    if (_vehicleAudioController) _vehicleAudioController->PlayStartSound();
}

void VehicleController::StartGame() {
    if (_vehicleAudioController) _vehicleAudioController->Stop();
}

void VehicleController::UnloadGame() { UnregisterEvents(); }

void VehicleController::RegisterEvents() {
    // Makes registration idempotent: two loads without an unload between them still add each
    // handler once.
    if (*_registered) return;
    *_registered = true;
    CrushwellEventManager::OnGearChange += Handler(this, &VehicleController::OnGearChange);
    CrushwellEventManager::OnAllBuildingsDestroyed += Handler(this, &VehicleController::OnAllBuildingsDestroyed);
}

void VehicleController::UnregisterEvents() {
    if (!*_registered) return;
    *_registered = false;
    CrushwellEventManager::OnGearChange -= Handler(this, &VehicleController::OnGearChange);
    CrushwellEventManager::OnAllBuildingsDestroyed -= Handler(this, &VehicleController::OnAllBuildingsDestroyed);
}

void VehicleController::OnAllBuildingsDestroyed() {
    // Without this flag UpdateSound would start the loop again while the vehicle is still rolling.
    _destroyed = true;
    if (_vehicleAudioController) _vehicleAudioController->Stop();
}

void VehicleController::Reset() {
    _speed = _throttle = _reverse = _steerAmount = 0;
    _engineForce = _flatVelocity = _imp = Vector3::zero();
    if (_rigidbody) {
        _rigidbody->SetVelocity(Vector3::zero());
        _rigidbody->SetAngularVelocity(Vector3::zero());
    }
    // MaxSpeed adds this to the tuned maximum: multiplier 0.5 at level 3 gives 1.5 more.
    _speedUpgradeMult =
        CrushwellTuning().UpgradeSpeedMultiplier * static_cast<float>(PowerUpDatabase::SpeedLevel());
    transform().SetPositionAndRotation(Vector3::zero(), Quaternion::identity());
    _currentGear = GearState::Drive;
}

// Falls back to the shared tuning until Initialize has picked a copy.
const GameConfig& VehicleController::Tuning() const { return _gameConfigs ? *_gameConfigs : VehicleTuning::Shared(); }

// Every copy it may pick is a configuration asset (or a type's default instance) that the game owns and may
// change; the vehicle only holds it for reading.
GameConfig& VehicleController::EditableTuning() { return const_cast<GameConfig&>(Tuning()); }

const CrushwellGameConfig& VehicleController::CrushwellTuning() const {
    return _cwGameConfigs ? *_cwGameConfigs : VehicleTuning::SharedCrushwell();
}

float VehicleController::Speed() const { return _rigidbody ? _rigidbody->velocity().magnitude() : 0.0f; }

engine::Transform* VehicleController::GetBody() const {
    return _upgradeController ? &_upgradeController->transform() : nullptr;
}

// One touching wheel is enough. An empty wheel list gives false, and FixedUpdate then applies no
// drive.
bool VehicleController::IsGrounded() const {
    return std::any_of(_wheels.begin(), _wheels.end(), [](const auto& wheel) { return wheel && wheel->IsGrounded(); });
}

bool VehicleController::IsTippedOver() const {
    // The height of the unit up vector is the cosine of the tilt. If the limit were 60 degrees,
    // the bound would be 0.5, and a tilt of 70 (0.34) would count as tipped.
    return transform().up().y < std::cos(kMaxDriveTiltDegrees * engine::Mathf::Deg2Rad);
}

float VehicleController::MaxSpeed() const {
    // The cap comes from the shared tuning, not from the vehicle's own copy.
    return std::min(Tuning().VehicleMaxSpeed + _speedUpgradeMult, VehicleTuning::Shared().VehicleMaxTotalSpeed);
}

// ---- Each frame ----

void VehicleController::Update() {
    // Must be read afresh before ReadMotionState, which flips the sign in place when moving
    // backwards; a kept value would flip again in the next frame.
    _steerAmount = engine::Input::GetAxis("Horizontal");
    _throttle = engine::Input::GetAxis("Vertical");
    ReadMotionState();
    if (*_wheelController) (*_wheelController)->UpdateView(_throttle, _steerAmount, _currentGear == GearState::Reverse);
    UpdateSound();
}

// Fills the fields that the physics step uses. Grip blends from 100 at rest to VehicleGrip at
// speed 50 and above, so at 25 it is halfway.
void VehicleController::ReadMotionState() {
    if (!_rigidbody) return;
    const float mass = _rigidbody->mass();
    _flatVelocity = _rigidbody->velocity();
    Vector3 forward = transform().TransformDirection(_carForward);
    const float length = forward.magnitude();
    // A near-zero vector becomes zero, which avoids dividing by its length.
    forward = length > 0.00001f ? forward / length : Vector3::zero();
    // Flattened after the normalisation, so it is shorter than 1 on a slope.
    _direction = {forward.x, 0, forward.z};
    _speed = _flatVelocity.magnitude();
    // Standing still gives a product of 0 and counts as forward, so the steering is not flipped at
    // rest.
    _reverse = Vector3::Dot(_flatVelocity, _direction) >= 0 ? 1.0f : -1.0f;

    // The enum's numeric value is itself a factor of the drive, so renumbering the gears changes
    // force and direction.
    const float gear = static_cast<float>(static_cast<int>(_currentGear));
    const Vector3 target = _direction * (Tuning().VehiclePower * (_throttle * gear) * mass);
    // Eases towards the target: at a 0.02 s fixed step each call closes 5% of the gap.
    _engineForce = _engineForce + (target - _engineForce) * (engine::Time::fixedDeltaTime() * 2.5f);

    // Steering follows the direction of travel.
    if (_reverse < 0.1f) _steerAmount = -_steerAmount;

    // Side slip: the impulse that would cancel it at the grip of this speed; a share is applied each step.
    _actualGrip = 100 + (Tuning().VehicleGrip - 100) * Clamp(_speed * 0.02f, 0.0f, 1.0f);
    const Vector3 right = _carTransform ? _carTransform->right() : transform().right();
    _imp = right * -(_actualGrip * mass * Vector3::Dot(right, _flatVelocity));
}

void VehicleController::UpdateSound() {
    VehicleAudio* audio = _vehicleAudioController.get();
    if (!audio) return;
    // The IsPlaying test lets a sound that is still running finish, and keeps the loop from
    // restarting each frame.
    if (_speed > 0.9f && !audio->IsPlaying() && !_destroyed) audio->PlayDriveSound();
    // The target is capped at 0.5 and the result has a floor of 0.25. With maximum 10, speed 4
    // aims at 0.4, while speed 1 aims at 0.1 and is held at 0.25.
    const float target = std::min(_speed / Tuning().VehicleMaxSpeed, 0.5f);
    const float current = audio->Volume();
    const float volume = current + (target - current) * Clamp(engine::Time::deltaTime(), 0.0f, 1.0f);
    audio->SetVolume(std::max(volume, 0.25f));
}

// ---- Each physics step ----

void VehicleController::FixedUpdate() {
    if (!_rigidbody) return;
    if (transform().position().y < kFallLimit) {
        engine::Log::Warning("the machine fell off the town; it is back at its start");
        Reset();
        return;
    }
    // When set, this replaces the centre of mass from Initialize in each step, so it can be moved
    // while driving.
    if (_COM) _rigidbody->SetCenterOfMass(_COM->localPosition());
    const float maxSpeed = MaxSpeed();
    if (!IsGrounded() || IsTippedOver()) {  // no drive and no turning in the air or off the tracks
        StuckOffTheTracks();
        return;
    }
    // Touching ground upright restarts the count, so separate short hops do not add up to a reset.
    _offTracksFor = 0;
    if (_abTestId != 0) {
        DriveByVelocityChange(maxSpeed);
    } else {
        DriveByForce(maxSpeed);
    }
    Grip();
    Turn();
}

void VehicleController::StuckOffTheTracks() {
    const bool trying = std::abs(_throttle) > 0.1f && _speed < kOffTracksSpeed;
    // Only an unbroken attempt counts: releasing the throttle or reaching kOffTracksSpeed sets the
    // time back to 0.
    _offTracksFor = trying ? _offTracksFor + engine::Time::fixedDeltaTime() : 0.0f;
    if (_offTracksFor < kOffTracksSeconds) return;
    engine::Log::Warning("the machine was stuck off its tracks; it is back at its start");
    _offTracksFor = 0;
    Reset();
}

// Tracks and tyres hold the ground sideways: a share of the side slip goes each step, more at speed.
void VehicleController::Grip() {
    const Vector3 right = _carTransform ? _carTransform->right() : transform().right();
    const float slip = Vector3::Dot(right, _rigidbody->velocity());
    // The product of grip and share is the fraction of slip removed: at 0.2, a slip of 3 loses
    // 0.6. VelocityChange leaves mass out of it.
    _rigidbody->AddForce(right * -(_actualGrip * kGripShare * slip), engine::ForceMode::VelocityChange);
}

void VehicleController::DriveByVelocityChange(float maxSpeed) {
    const float gear = static_cast<float>(static_cast<int>(_currentGear));
    // Full throttle with a gear factor of 1 adds maxSpeed per second: for 10 and a 0.02 s step,
    // 0.2 each step.
    _rigidbody->AddForce(transform().forward() * (_throttle * gear * maxSpeed * engine::Time::fixedDeltaTime()),
                         engine::ForceMode::VelocityChange);
    Vector3 local = transform().InverseTransformDirection(_rigidbody->velocity());
    // Sideways and forward speed are limited separately in the vehicle's frame; its vertical part
    // is left alone, so the cap does not slow a fall along that axis.
    local.x = Clamp(local.x, -maxSpeed, maxSpeed);
    local.z = Clamp(local.z, -maxSpeed, maxSpeed);
    _rigidbody->SetVelocity(transform().TransformDirection(local));
}

void VehicleController::DriveByForce(float maxSpeed) {
    // At the cap the push stops but nothing brakes, so a downhill run may exceed it. The force
    // already includes the mass.
    if (_speed < maxSpeed) _rigidbody->AddForce(_engineForce * engine::Time::fixedDeltaTime());
}

void VehicleController::Turn() {
    if (_speed <= Tuning().VehicleMaxSpeedToTurn) return;  // no turning on the spot
    // The turn grows with speed: speed 5, full steering and turn speed 4 give 0.4 degrees in a
    // 0.02 s step.
    const float degrees = _speed * _steerAmount * Tuning().VehicleTurnSpeed * engine::Time::fixedDeltaTime();
    // About the world-up direction taken in the vehicle's own frame (its vertical axis when it stands level).
    const Quaternion turned = _rigidbody->rotation() * Quaternion::AngleAxis(degrees, transform().up());
    _rigidbody->MoveRotation(turned);
}

// No reference here is marked required; the code copes without an upgrade controller, audio,
// _carTransform or _COM, and without a rigidbody it does not drive.
REFLECT_COMPONENT(VehicleController, "VehicleController") {
    type.Field("_id", &VehicleController::_id)
        .Field("_gameConfig_a", &VehicleController::_gameConfig_a)
        .Field("_gameConfig_b", &VehicleController::_gameConfig_b)
        .Field("_cwGameConfig_a", &VehicleController::_cwGameConfig_a)
        .Field("_cwGameConfig_b", &VehicleController::_cwGameConfig_b)
        .Field("_upgradeController", &VehicleController::_upgradeController)
        .Field("_vehicleAudioController", &VehicleController::_vehicleAudioController)
        .Field("_carTransform", &VehicleController::_carTransform)
        .Field("_rigidbody", &VehicleController::_rigidbody)
        .Field("_COM", &VehicleController::_COM);
}
