/*
 * Turns a trigger entry or a direct call into a shock by one of two paths. The immediate path
 * handles the listed tags within a single call; the delayed one is a routine that waits, then
 * works through everything in range one collider per frame. Both gather colliders by a sphere
 * query, send each the shock message, throw its body and attach pooled sparks, and both finish
 * with sparks on the box itself. Colliders and bodies are held by reference handles because they
 * may be destroyed on the way.
 */
#include "demolition/ElectricityBoxObject.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/RunStats.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "frame/ResourcePool/EffectPool.h"

using Keel::ResourcePool::EffectPool;

bool ElectricityBoxObject::TagListed(const std::string& tag) const {
    return std::find(_Tags.begin(), _Tags.end(), tag) != _Tags.end();
}

void ElectricityBoxObject::Start() {
    if (engine::ParticleSystem* effect = _ParticleEffect.get()) EffectPool::Prewarm(effect->gameObject(), kPrewarmedEffects);
}

void ElectricityBoxObject::OnTriggerEnter(engine::Collider& other) {
    if (!TagListed(other.gameObject().tag)) return;
    // A delay of zero or less takes the immediate path, which also filters by tag; the routine
    // does not.
    if (_Delay > 0) {
        StartRoutine(ElectrocuteRoutine());
    } else {
        ProcessElectrocution();
    }
}

// Goes through the routine even when the delay is zero, so a direct call reaches untagged
// colliders too.
void ElectricityBoxObject::Electrocute() { StartRoutine(ElectrocuteRoutine()); }

std::vector<engine::Ref<engine::Collider>> ElectricityBoxObject::CollidersInRange() const {
    std::vector<engine::Ref<engine::Collider>> cols;
    for (engine::Collider* found : engine::Physics::OverlapSphere(transform().position(), _Range)) cols.emplace_back(found);
    return cols;
}

void ElectricityBoxObject::SendShock(engine::Collider& collider) const {
    // Points from the box to the collider: a box at (1, 0, 0) and a collider at (4, 0, 4) give (3,
    // 0, 4). It is sent upwards so that a receiver on a parent object hears it too.
    const engine::Vector3 offset = collider.transform().position() - transform().position();
    collider.gameObject().SendMessageUpwards("OnElectrocuted", offset);
}

// True means that a body was found, not that it is already moving: a kinematic one gets its push a
// step later.
bool ElectricityBoxObject::Throw(engine::Collider& collider) {
    engine::Rigidbody* body = collider.gameObject().GetComponent<engine::Rigidbody>();
    if (!body) return false;
    if (body->isKinematic()) {
        // A body set free moves from the next physics step on: the throw waits for it.
        body->SetKinematic(false);
        StartRoutine(ThrowAfterStep(body));
    } else {
        ThrowNow(*body);
    }
    return true;
}

void ElectricityBoxObject::ThrowNow(engine::Rigidbody& body) const {
    // As a velocity change the push ignores mass, so heavy and light bodies get the same speed at
    // the same place.
    body.AddExplosionForce(_ExplosionForce, transform().position(), _Range, _ExplosionForce,
                           engine::ForceMode::VelocityChange);
}

engine::Routine ElectricityBoxObject::ThrowAfterStep(engine::Ref<engine::Rigidbody> body) {
    co_await engine::WaitForFixedUpdate();
    // The body may have been destroyed during the wait.
    if (body) ThrowNow(*body);
}

// Books the return to the pool together with the loan, so callers must neither destroy the object
// nor count on it after kEffectSeconds. Null without a template.
engine::GameObject* ElectricityBoxObject::MakeEffect(engine::Vector3 at, engine::Quaternion rotation) const {
    engine::ParticleSystem* effect = _ParticleEffect.get();
    if (!effect) return nullptr;
    // Sparks come and go with every shock: copies are kept and handed out again.
    engine::GameObject& made = EffectPool::Take(effect->gameObject(), at, rotation);
    EffectPool::ReturnWhenDone(made, kEffectSeconds);
    return &made;
}

engine::GameObject* ElectricityBoxObject::PlayEffectOn(engine::Transform& on) const {
    engine::GameObject* made = MakeEffect(on.position(), on.rotation());
    if (!made) return nullptr;
    // Enlarged before it is attached, so the factor is applied apart from the body's own scale.
    made->transform().SetLocalScale(made->transform().localScale() * kBodyEffectScale);
    made->transform().SetParent(&on, true);
    if (auto* system = made->GetComponent<engine::ParticleSystem>()) system->Play(true);
    return made;
}

void ElectricityBoxObject::PlayBoxEffect() const {
    engine::GameObject* made = MakeEffect(transform().position(), transform().rotation());
    if (!made) return;
    if (auto* system = made->GetComponent<engine::ParticleSystem>()) system->Play(true);
}

void ElectricityBoxObject::ProcessElectrocution() {
    // Counted once per shock, however many colliders it reaches.
    engine::RunStats::Shocked();
    for (const engine::Ref<engine::Collider>& found : CollidersInRange()) {
        engine::Collider* collider = found.get();
        if (!collider || !TagListed(collider->gameObject().tag)) continue;
        SendShock(*collider);
        Throw(*collider);
        PlayEffectOn(collider->transform());
    }
    PlayBoxEffect();
}

engine::Routine ElectricityBoxObject::ElectrocuteRoutine() {
    co_await engine::WaitForSeconds(_Delay);
    engine::RunStats::Shocked();
    // The list is taken once, after the delay. It spans many frames, so a collider that leaves the
    // range meanwhile is still shocked; 90 colliders take 90 frames, about 1.5 s at 60 frames a
    // second.
    for (const engine::Ref<engine::Collider>& found : CollidersInRange()) {
        if (engine::Collider* collider = found.get()) SendShock(*collider);
        co_await engine::WaitForEndOfFrame();
        // Looked up again, because the message's receiver or anything else in that frame may have
        // destroyed it.
        engine::Collider* collider = found.get();
        if (!collider) continue;
        engine::Rigidbody* body = collider->gameObject().GetComponent<engine::Rigidbody>();
        // Without a body there is no throw and no sparks, though the message has already gone out.
        // The immediate path puts sparks on listed colliders even without a body.
        if (!body || !Throw(*collider)) continue;
        PlayEffectOn(body->transform());  // it rides with its body until it goes back
    }
    PlayBoxEffect();
}

REFLECT_COMPONENT(ElectricityBoxObject, "ElectricityBoxObject") {
    type.Field("_ParticleEffect", &ElectricityBoxObject::_ParticleEffect)
        .Field("_Range", &ElectricityBoxObject::_Range)
        .Field("_Delay", &ElectricityBoxObject::_Delay)
        .Field("_ExplosionForce", &ElectricityBoxObject::_ExplosionForce)
        .Field("_Tags", &ElectricityBoxObject::_Tags);
}
