/*
 * Takes a barrel from arming to its blast and passes the blast on. The game's start event begins
 * the arming wait; after it, the trigger and collision callbacks may start ExplodeRoutine, which a
 * neighbour's chain reaction or a direct OnExplode starts as well. m_init and _Exploded together
 * decide whether contact still counts. The routine lists the colliders in range once, at its
 * beginning, and uses that list both for breaking props and for the chain.
 */
#include "demolition/ExplosiveObject.h"

#include <algorithm>

#include "demolition/BuildingController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/RunStats.h"
#include "engine/core/World.h"
#include "engine/fracture/WreckRigid.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "frame/Events/EventManager.h"
#include "frame/Events/Handler.h"
#include "frame/ResourcePool/EffectPool.h"
#include "frame/Shared/IBreakable.h"

using Keel::Events::EventManager;
using Keel::Events::Handler;
using Keel::ResourcePool::EffectPool;

void ExplosiveObject::OnEnable() {
    WreckBomb::OnEnable();
    // Keeps the barrel to one subscription if it is enabled again without a disable between.
    if (*_registered) return;
    *_registered = true;
    EventManager::OnStartGame += Handler(this, &ExplosiveObject::OnStartGame);
}

// A disabled barrel does not hear the start event, so it is not armed by a game that starts
// meanwhile.
void ExplosiveObject::OnDisable() {
    if (*_registered) EventManager::OnStartGame -= Handler(this, &ExplosiveObject::OnStartGame);
    *_registered = false;
    WreckBomb::OnDisable();
}

void ExplosiveObject::Start() {
    WreckBomb::Start();
    if (engine::ParticleSystem* effect = _ParticleEffect.get()) EffectPool::Prewarm(effect->gameObject(), kPrewarmedEffects);
}

void ExplosiveObject::OnStartGame() { StartRoutine(ArmRoutine()); }

// Until m_init is set, contact is ignored, so pieces that settle in the first seconds do no harm.
// OnChainReaction does not ask m_init: a neighbour's blast works during the wait too.
engine::Routine ExplosiveObject::ArmRoutine() {
    co_await engine::WaitForSeconds(kArmingSeconds);
    m_init = true;
}

bool ExplosiveObject::TagListed(const std::string& tag) const {
    return std::find(_Tags.begin(), _Tags.end(), tag) != _Tags.end();
}

void ExplosiveObject::OnTriggerEnter(engine::Collider& other) {
    if (!Listening()) return;
    if (TagListed(other.gameObject().tag)) StartRoutine(ExplodeRoutine(delay));
}

void ExplosiveObject::OnCollisionEnter(const engine::Collision& collision) {
    if (!Listening()) return;
    // Only a knock strictly above the threshold counts: with 5, a speed of exactly 5 does nothing.
    // Tags play no part here.
    if (collision.relativeVelocity.magnitude() <= _ImpactThreshold) return;
    engine::Log::Info("go boom!!!");
    StartRoutine(ExplodeRoutine(delay));
}

void ExplosiveObject::OnChainReaction() {
    if (_Exploded) return;
    // Set before the routine starts, so that two neighbours reaching this barrel together set it
    // off once.
    _Exploded = true;
    StartRoutine(ExplodeRoutine(delay));
}

void ExplosiveObject::OnExplode() { StartRoutine(ExplodeRoutine(delay)); }

// Only the spent flag is cleared; arming is kept as it is.
void ExplosiveObject::Init() { _Exploded = false; }

void ExplosiveObject::BreakAround(const std::vector<engine::Ref<engine::Collider>>& cols) {
    for (const engine::Ref<engine::Collider>& collider : cols) {
        // One prop's OnBreak may remove another collider in the list, so each is tested when its
        // turn comes.
        if (!collider) continue;
        if (IBreakable* breakable = collider->gameObject().GetComponent<IBreakable>()) breakable->OnBreak();
    }
}

void ExplosiveObject::PlayEffect() {
    engine::ParticleSystem* effect = _ParticleEffect.get();
    if (!effect) return;
    // Blasts come and go with every barrel: copies are kept and handed out again.
    engine::GameObject& made = EffectPool::Take(effect->gameObject(), transform().position(), transform().rotation());
    // The system is looked up on the pooled copy; the template itself is not played.
    if (auto* system = made.GetComponent<engine::ParticleSystem>()) system->Play(true);
    EffectPool::ReturnWhenDone(made, kEffectSeconds);
}

// Props break, the sound plays and the model vanishes at once; the blast itself waits for the
// delay. The list holds references, not raw pointers, because colliders may be destroyed during
// the waits.
engine::Routine ExplosiveObject::ExplodeRoutine(float _Delay) {
    _Exploded = true;
    engine::RunStats::Exploded();
    std::vector<engine::Ref<engine::Collider>> cols;
    for (engine::Collider* found : engine::Physics::OverlapSphere(transform().position(), range)) cols.emplace_back(found);
    BreakAround(cols);
    if (_Audio && clip) _Audio->PlayOneShot(clip, volume);
    if (_BarrelObject) _BarrelObject->SetActive(false);
    PlayEffect();
    co_await engine::WaitForSeconds(_Delay);
    Explode(_Delay);
    for (const engine::Ref<engine::Collider>& collider : cols) {
        if (collider) {
            // The barrel's own collider may be in the list; its OnChainReaction returns at once
            // because _Exploded is already set.
            if (IExplosive* neighbour = collider->gameObject().GetComponent<IExplosive>()) neighbour->OnChainReaction();
        }
        // The wait follows every entry, barrel or not: 50 colliders spread the chain over at least
        // half a second.
        co_await engine::WaitForSeconds(kChainStepSeconds);
    }
}

void ExplosiveObject::OnBodyDamaged(engine::WreckRigid& body, float amount) {
    // Only bodies with integrity left that belong to a building enter the statistic; damage to
    // loose props is not counted.
    if (body.integrity() > 0 && body.GetComponent<BuildingController>()) engine::RunStats::ExplosionDamage(amount);
}

REFLECT_COMPONENT(ExplosiveObject, "ExplosiveObject") {
    type.Base<engine::WreckBomb>()
        .Field("_ParticleEffect", &ExplosiveObject::_ParticleEffect)
        .Field("_Exploded", &ExplosiveObject::_Exploded)
        .Field("_Tags", &ExplosiveObject::_Tags)
        .Field("_IgnoreTags", &ExplosiveObject::_IgnoreTags)
        .Field("_AutoDetonate", &ExplosiveObject::_AutoDetonate)
        .Field("_ImpactThreshold", &ExplosiveObject::_ImpactThreshold)
        .Field("_BarrelObject", &ExplosiveObject::_BarrelObject)
        .Field("_Audio", &ExplosiveObject::_Audio)
        .Field("m_init", &ExplosiveObject::m_init);
}
