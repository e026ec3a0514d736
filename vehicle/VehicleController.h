#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "frame/Shared/GearState.h"
#include "vehicle/IVehicleMotor.h"

namespace engine {
class Rigidbody;
}
namespace Keel::Configurations {
class GameConfig;
}
namespace AVP {
class WheelController;
}
class CrushwellGameConfig;
class IWheel;
class VehicleAudio;
class VehicleUpgradeController;

// The root of every vehicle: reads the stick, drives and turns the body while a wheel touches the ground, keeps
// the engine sound's volume, and answers for the vehicle towards the rest of the game. The A/B group picks
// the tuning copies and the drive model: group 0 pushes with a smoothed force, any other group changes the
// velocity directly and clamps it to the top speed.
class VehicleController : public engine::Behaviour, public IVehicleMotor {
public:
    // ---- Content ----
    int _id = 0;
    Keel::Configurations::GameConfig* _gameConfig_a = nullptr;
    Keel::Configurations::GameConfig* _gameConfig_b = nullptr;
    CrushwellGameConfig* _cwGameConfig_a = nullptr;
    CrushwellGameConfig* _cwGameConfig_b = nullptr;
    engine::Ref<VehicleUpgradeController> _upgradeController;
    engine::Ref<VehicleAudio> _vehicleAudioController;
    // Whose right axis measures side slip.
    engine::Ref<engine::Transform> _carTransform;
    engine::Ref<engine::Rigidbody> _rigidbody;
    // Optional centre-of-mass marker.
    engine::Ref<engine::Transform> _COM;

    // ---- Life cycle, driven by the spawner ----
    void Initialize();
    void LoadGame();
    void StartGame();
    void UnloadGame();
    // Back to the world origin, at rest, in drive.
    void Reset();
    void RegisterEvents();
    void UnregisterEvents();

    void SetWheels(IWheel* wheel) override { *_wheelController = wheel; }

    // ---- What the game reads ----
    float Speed() const;
    float Throttle() const { return _throttle; }
    float SteerAmount() const { return _steerAmount; }
    bool IsInReverse() const { return _reverse <= 0; }
    // +1 while moving along (or across) its forward direction or standing, -1 while moving backwards.
    float DirectionSign() const { return _reverse; }
    GearState CurrentGear() const { return _currentGear; }
    engine::Transform* GetBody() const;
    bool IsGrounded() const;
    int abTestId() const { return _abTestId; }
    IWheel* wheelView() const { return *_wheelController; }
    engine::Vector3 engineForce() const { return _engineForce; }
    // The top speed now: own tuning plus the speed upgrades, capped by the shared total.
    float MaxSpeed() const;
    const Keel::Configurations::GameConfig& Tuning() const;
    // The same copy for the developer panel's live edits: the vehicle reads it afresh every frame and step.
    Keel::Configurations::GameConfig& EditableTuning();
    const CrushwellGameConfig& CrushwellTuning() const;

    // Share of the side-slip impulse applied each physics step (at a grip of 150: 15 % of the slip goes).
    static constexpr float kGripShare = 0.001f;
    // A machine this far below the ground has left the town (over its edge, or thrown through it): it would fall
    // for ever and the level could never be finished, so it is put back at its start.
    static constexpr float kFallLimit = -20.0f;
    // Tipped further than this from upright (on its side, its end or its back) the tracks are off the ground
    // whatever a wheel touches: no drive and no turning. Rubble carried along against a wheel would otherwise
    // count as ground, and a machine on its end drove itself up into the sky.
    static constexpr float kMaxDriveTiltDegrees = 60.0f;
    bool IsTippedOver() const;
    // A machine off its tracks (on its side, or high on rubble) cannot drive itself free: held still there this
    // long with the stick pushed, it goes back to its start as when it falls off the town.
    static constexpr float kOffTracksSeconds = 3.0f;
    static constexpr float kOffTracksSpeed = 0.3f;

    // Demolition hub handlers.
    void OnGearChange(const GearState& gear) { _currentGear = gear; }
    void OnAllBuildingsDestroyed();

protected:
    void Update() override;
    void FixedUpdate() override;

private:
    void ReadMotionState();
    void DriveByVelocityChange(float maxSpeed);
    void DriveByForce(float maxSpeed);
    void Grip();
    void StuckOffTheTracks();
    void Turn();
    void UpdateSound();
    void IgnoreOwnCollisions();

    engine::NotCopied<IWheel*> _wheelController;
    GearState _currentGear = GearState::Drive;
    float _speed = 0;
    float _offTracksFor = 0;
    engine::Vector3 _carForward{0, 0, 1};
    float _throttle = 0;
    engine::Vector3 _flatVelocity;
    engine::Vector3 _direction;
    engine::Vector3 _engineForce;
    float _actualGrip = 0;
    engine::Vector3 _imp;
    float _reverse = 0;
    float _steerAmount = 0;
    float _speedUpgradeMult = 0;
    int _abTestId = 1;
    const Keel::Configurations::GameConfig* _gameConfigs = nullptr;
    const CrushwellGameConfig* _cwGameConfigs = nullptr;
    bool _destroyed = false;
    std::vector<engine::Ref<AVP::WheelController>> _wheels;
    engine::NotCopied<bool> _registered;
};
