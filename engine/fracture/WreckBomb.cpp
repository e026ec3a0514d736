/*
 * Sets off a single blast that damages breakable bodies in range, then pushes the loose ones, and
 * ends with sound and dust. Start and both Explode calls lead to Blast, at once or through a
 * routine that waits. The armed_ flag stops a second countdown and exploded_ a second blast.
 * Damage has to come before the push, because the push looks up the colliders again to catch what
 * the damage left behind.
 */
#include "engine/fracture/WreckBomb.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/fracture/FractureSystem.h"
#include "engine/fracture/WreckConnectivity.h"
#include "engine/fracture/WreckRigid.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// The share of the range where the blast turns a building's shards to dust.
constexpr float kCore = 0.35f;

// Clamps the point into the box, so a point inside gives 0. For a box from 0 to 2 along x, a point
// level with it at x 5 gives 3.
float DistanceToBounds(Vector3 point, const Bounds& bounds) {
    const Vector3 nearest = Vector3::Max(bounds.min(), Vector3::Min(point, bounds.max()));
    return Vector3::Distance(point, nearest);
}

}  // namespace

REFLECT_COMPONENT(WreckBomb, "WreckBomb") { WreckBomb::Reflect(type); }

void WreckBomb::Reflect(TypeBuilder<WreckBomb>& type) {
    type.Field("range", &WreckBomb::range)
        .Field("delay", &WreckBomb::delay)
        .Field("force", &WreckBomb::force)
        .Field("upwardsModifier", &WreckBomb::upwardsModifier)
        .Field("forceMode", &WreckBomb::forceMode)
        .Field("damage", &WreckBomb::damage)
        .Field("clip", &WreckBomb::clip)
        .Field("volume", &WreckBomb::volume)
        .Field("explodeOnStart", &WreckBomb::explodeOnStart)
        .Field("dust", &WreckBomb::dust);
}

// The armed_ and exploded_ flags are left out on purpose of the list, so a copy does not take over
// the countdown or the spent state. A new setting has to be added here and in Reflect.
WreckBomb::WreckBomb(const WreckBomb& other)
    : Behaviour(other),
      range(other.range),
      delay(other.delay),
      force(other.force),
      upwardsModifier(other.upwardsModifier),
      forceMode(other.forceMode),
      damage(other.damage),
      clip(other.clip),
      volume(other.volume),
      explodeOnStart(other.explodeOnStart),
      dust(other.dust) {}

void WreckBomb::Start() {
    if (explodeOnStart) Explode();
}

void WreckBomb::Explode() { Explode(delay); }

// Only the first call counts: a later one with a shorter delay does not hurry the blast. A
// disabled or inactive bomb skips the delay and goes off at once.
void WreckBomb::Explode(float delaySeconds) {
    if (*armed_ || *exploded_) return;
    *armed_ = true;
    if (delaySeconds > 0 && isActiveAndEnabled()) {
        StartRoutine(BlastAfter(delaySeconds));
    } else {
        Blast();
    }
}

Routine WreckBomb::BlastAfter(float seconds) {
    co_await WaitForSeconds(seconds);
    Blast();
}

// Returns how many bodies were pushed, or 0 when the bomb is spent or its object is in no world.
int WreckBomb::Blast() {
    if (*exploded_ || !gameObject().world()) return 0;
    *exploded_ = true;
    *armed_ = true;
    const Vector3 centre = transform().position();
    // The falloff below divides by the reach, so it must stay above zero.
    const float reach = std::max(range, 0.01f);
    std::vector<Collider*> found;
    // First the damage: what breaks leaves its fragments in place for the push that follows.
    Physics::OverlapSphere(centre, reach, found, Physics::AllLayers, QueryTriggerInteraction::Ignore);
    // A wreck may own several colliders but takes damage once, at the distance of its nearest one.
    // The references are checked again at each wreck's turn, in case it has gone by then.
    std::vector<std::pair<Ref<WreckRigid>, float>> wrecks;
    for (Collider* collider : found) {
        WreckRigid* wreck = WreckRigid::Of(*collider);
        if (!wreck) continue;
        const float distance = DistanceToBounds(centre, collider->bounds());
        auto known = std::find_if(wrecks.begin(), wrecks.end(), [&](const auto& w) { return w.first.get() == wreck; });
        if (known == wrecks.end()) {
            wrecks.push_back({Ref<WreckRigid>(wreck), distance});
        } else {
            known->second = std::min(known->second, distance);
        }
    }
    for (const auto& [wreck, distance] : wrecks) {
        WreckRigid* body = wreck.get();
        if (!body) continue;
        // Damage falls off in a straight line: 100 at distance 4 with a reach of 10 gives 60.
        const float amount = damage * Mathf::Clamp01(1 - distance / reach);
        // A connected building that this blast breaks loses the shards at its heart to dust first, leaving the
        // gap that brings down what stood on them.
        WreckConnectivity* links = body->connectivity();
        // Foretells whether TakeDamage will break the body, since the shards must be knocked out
        // before that call: damage 30 plus 60 passes a maxDamage of 80.
        const bool breaks = body->demolished() || body->damage() + amount >= body->maxDamage;
        if (links && links->built() && breaks && body->damageEnabled && body->demolitionType != WreckDemolition::None &&
            distance < reach * kCore) {
            links->KnockOut(centre, reach * kCore);
        }
        // Called before the damage is applied, so it sees the body as it was.
        OnBodyDamaged(*body, amount);
        body->TakeDamage(amount, centre, reach);
    }
    // Then the push, on every body in range once.
    Physics::OverlapSphere(centre, reach, found, Physics::AllLayers, QueryTriggerInteraction::Ignore);
    std::vector<Rigidbody*> thrown;
    for (Collider* collider : found) {
        Rigidbody* body = collider->attachedRigidbody();
        // A body with several colliders would otherwise be pushed once for each of them.
        if (!body || body->isKinematic() || std::find(thrown.begin(), thrown.end(), body) != thrown.end()) continue;
        thrown.push_back(body);
        body->AddExplosionForce(force, centre, reach, upwardsModifier, forceMode);
    }
    PlayBlastSound();
    // The dust's extent follows the reach: 10 gives 6 by 3 by 6.
    if (dust) FractureSystem::Of(*gameObject().world()).Dust(centre, Vector3{1, 0.5f, 1} * reach * 0.6f, 1.4f, 30);
    return static_cast<int>(thrown.size());
}

void WreckBomb::PlayBlastSound() {
    if (!clip) return;
    AudioSource* source = GetComponent<AudioSource>();
    if (!source) {
        source = &gameObject().AddComponent<AudioSource>();
        // The added source should sound only through the one-shot below.
        source->playOnAwake = false;
    }
    source->PlayOneShot(clip, volume);
}

}  // namespace engine
