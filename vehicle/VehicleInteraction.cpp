/*
 * Turns collisions with breakable objects into damage. Contacts come from the body's own collision
 * calls and from the blade's relay, which OnEnable hooks to the same two handlers. A handler looks
 * up the breakable, drops a collider pair it has already taken in this physics step, and applies
 * damage at the first contact point. Awake has to run first, because it finds the vehicle and
 * fixes the impact damage. An electric shock takes a path of its own, guarded so that one throw
 * ends before the next begins.
 */
#include "vehicle/VehicleInteraction.h"

#include <algorithm>

#include "data/PowerUpDatabase.h"
#include "engine/core/Clock.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/fracture/WreckRigid.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "frame/Configurations/GameConfig.h"
#include "frame/Events/EventManager.h"
#include "frame/Events/Handler.h"
#include "frame/Events/Interaction.h"
#include "frame/Shared/CollisionObject.h"
#include "services/MaxAbTestConfigsManager.h"
#include "vehicle/SharedTuning.h"
#include "vehicle/VantageShake.h"
#include "vehicle/VehicleController.h"

using Keel::Configurations::GameConfig;
using Keel::Events::Handler;

namespace {
constexpr float kDamageRadius = 3;

// Asks the hit collider first and falls back to the game object only when there is no collider.
// Null means there is nothing to damage.
engine::WreckRigid* BreakableOf(const engine::Collision& collision) {
    if (collision.collider) return engine::WreckRigid::Of(*collision.collider);
    return collision.gameObject ? engine::WreckRigid::Of(*collision.gameObject) : nullptr;
}

engine::Vector3 FirstPoint(const engine::Collision& collision) {
    if (collision.contactCount() > 0) return collision.GetContact(0).point;
    return collision.transform ? collision.transform->position() : engine::Vector3::zero();
}
}  // namespace

void VehicleInteraction::Awake() {
    _rigidBody = GetComponent<engine::Rigidbody>();
    _vehicleController = GetComponent<VehicleController>();
    _gameConfigs = &VehicleTuning::Pick(MaxAbTestConfigsManager::AbControls(), _gameConfigsA, _gameConfigsB);
    // The multiplier comes from the shared tuning, the base amount and the cap from this vehicle's
    // own copy. With a multiplier of 2, power level 3 and a base of 10 the result is 16; a cap of
    // 12 would cut it to 12.
    const float powered = VehicleTuning::SharedCrushwell().UpgradePowerMultiplier *
                              static_cast<float>(PowerUpDatabase::PowerLevel()) +
                          Tuning().VehicleDamageAmount;
    _damage = std::min(powered, Tuning().VehicleMaxTotalDamage);
}

const GameConfig& VehicleInteraction::Tuning() const { return _gameConfigs ? *_gameConfigs : VehicleTuning::Shared(); }

void VehicleInteraction::OnEnable() {
    // The flag is set only when a blade exists, so it tells OnDisable whether there are handlers
    // to remove, and a repeated enable cannot hook them twice.
    if (!_BladeCollision || *_subscribed) return;
    *_subscribed = true;
    _BladeCollision->_OnCollisionStay += Handler(this, &VehicleInteraction::OnCollisionStay);
    _BladeCollision->_OnCollisionEnter += Handler(this, &VehicleInteraction::OnCollisionEnter);
}

void VehicleInteraction::OnDisable() {
    if (!*_subscribed) return;
    *_subscribed = false;
    if (!_BladeCollision) return;
    _BladeCollision->_OnCollisionStay -= Handler(this, &VehicleInteraction::OnCollisionStay);
    _BladeCollision->_OnCollisionEnter -= Handler(this, &VehicleInteraction::OnCollisionEnter);
}

// Remembers pairs only for the current step; a new step number empties the list. If the relay
// reports blade and wall in step 41 and the body reports them again, the second call returns
// false, while another own collider touching the same wall is a new pair and returns true.
bool VehicleInteraction::FirstTimeThisStep(StepContacts& handled, const engine::Collision& collision) {
    const std::int64_t step = engine::World::Current().clock().physicsSteps;
    if (handled.step != step) {
        handled.step = step;
        handled.pairs.clear();
    }
    // Without contact points the own side is null, so such reports against the same other collider
    // count as one pair.
    const engine::Collider* own = collision.contactCount() > 0 ? collision.GetContact(0).thisCollider : nullptr;
    const std::pair<const engine::Collider*, const engine::Collider*> pair{own, collision.collider};
    if (std::find(handled.pairs.begin(), handled.pairs.end(), pair) != handled.pairs.end()) return false;
    handled.pairs.push_back(pair);
    return true;
}

void VehicleInteraction::OnCollisionEnter(const engine::Collision& collision) {
    engine::WreckRigid* breakable = BreakableOf(collision);
    // Enter and stay keep separate records: a pair that has just dealt its impact can still count
    // towards the stay timer in the same step.
    if (!breakable || !FirstTimeThisStep(*_entered, collision)) return;
    breakable->ApplyDamage(_damage, FirstPoint(collision), kDamageRadius);
    Keel::Events::EventManager::DoFireVehicleImpactEvent();
}

void VehicleInteraction::OnCollisionStay(const engine::Collision& collision) {
    engine::WreckRigid* breakable = BreakableOf(collision);
    // At a throttle of 0.1 or less the timer stands still and the pair is not recorded, so resting
    // against a wall does no damage.
    if (!breakable || !_vehicleController || _vehicleController->Throttle() <= 0.1f) return;
    if (!FirstTimeThisStep(*_stayed, collision)) return;
    // One timer for everything in contact; it keeps its time when contact ends.
    _stayDamageTime += engine::Time::deltaTime();
    const GameConfig& shared = VehicleTuning::Shared();
    // Each pair taken adds its time: with a delay of 0.5 s and 0.02 s per call, one pair hits
    // about every 25 steps and two pairs about twice as often. The contact that fills the timer
    // takes the whole hit.
    if (_stayDamageTime < shared.VehicleStayDamageDelay) return;
    _stayDamageTime = 0;
    breakable->ApplyDamage(shared.VehicleStayDamageAmount, FirstPoint(collision), kDamageRadius);
}

void VehicleInteraction::OnElectrocuted(engine::Vector3 _Direction) {
    if (_tweenStarted) return;  // one throw at a time
    _tweenStarted = true;
    const float length = _Direction.magnitude();
    // A direction of (3, 0, 4) becomes (0.6, 0, 0.8). One of almost no length becomes zero, which
    // avoids dividing by nearly nothing.
    const engine::Vector3 d = length > 0.00001f ? _Direction / length : engine::Vector3::zero();
    if (VantageShake::Instance) VantageShake::Instance->ShakeCamera(5, 0.5f);
    const engine::Vector3 at = transform().position();
    engine::Tween::DoLocalMove(transform(), {at.x + 5 * d.x, at.y, at.z + 5 * d.z}, 0.5f).OnComplete([this] {
        _tweenStarted = false;
    });
    Interaction::DoFireInteractionEvent(Enums::Interaction::Electricity);
}

bool VehicleInteraction::HandleMessage(std::string_view message, const engine::Vector3& argument) {
    if (message != "OnElectrocuted") return false;
    OnElectrocuted(argument);
    return true;
}

void VehicleInteraction::ApplyForce(engine::Vector3 force) {
    if (_rigidBody) _rigidBody->AddForce(force, engine::ForceMode::Impulse);
}

REFLECT_COMPONENT(VehicleInteraction, "VehicleInteraction") {
    type.Field("_gameConfigsA", &VehicleInteraction::_gameConfigsA)
        .Field("_gameConfigsB", &VehicleInteraction::_gameConfigsB)
        .Field("_BladeCollision", &VehicleInteraction::_BladeCollision);
}
