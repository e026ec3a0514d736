#include "demolition/PuppetActivator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/PuppetBehaviour.h"
#include "engine/ragdoll/RagdollController.h"

void PuppetActivator::Start() { StartRoutine(InitializeRoutine()); }

engine::Routine PuppetActivator::InitializeRoutine() {
    co_await engine::WaitForSeconds(kStartDelaySeconds);
    m_initialized = true;
}

bool PuppetActivator::TagListed(const std::string& tag) const {
    return std::find(_Tags.begin(), _Tags.end(), tag) != _Tags.end();
}

// Works from the start: a person hit before the level settles still falls.
void PuppetActivator::OnCollisionEnter(const engine::Collision& collision) {
    if (!_puppetBehaviour || !collision.transform) return;
    if (!TagListed(collision.transform->gameObject().tag)) return;
    if (collision.relativeVelocity.magnitude() > _ImpactThreshold) _puppetBehaviour->SetState(engine::PuppetState::Unpinned);
}

void PuppetActivator::FixedUpdate() {
    if (m_initialized && GroundMayHaveChanged()) ProbeGround();
}

// A limp person has nothing left to lose; one asleep on its feet has had the same floor since it fell asleep (a
// floor that goes, or moves, wakes what rests on it), so the last probe still holds.
bool PuppetActivator::GroundMayHaveChanged() const {
    if (!_puppetBehaviour || _puppetBehaviour->state() == engine::PuppetState::Unpinned) return false;
    const engine::RagdollController* ragdoll = _puppetBehaviour->ragdoll.get();
    const engine::Rigidbody* standing = ragdoll ? ragdoll->standing() : nullptr;
    return !(_hasGround && standing && standing->isActiveAndEnabled() && standing->IsSleeping());
}

// People are not ground: the probe starts inside the person's own capsule, and a person standing on another's
// limbs has no floor either. Trigger volumes (camera zones, pick-up areas) are not ground. The probe is not drawn:
// the game has no development view that shows debug lines.
void PuppetActivator::ProbeGround() {
    const engine::Vector3 origin = transform().position() + _rayOffset;
    const int people = engine::Layers::NameToLayer(kPeopleLayer);
    const int limp = engine::Layers::NameToLayer(kLimpLayer);
    int mask = engine::Physics::AllLayers;
    if (people >= 0) mask &= ~(1 << people);
    if (limp >= 0) mask &= ~(1 << limp);
    _hasGround = engine::Physics::Raycast(origin, engine::Vector3::down(), _RayDist, mask,
                                          engine::QueryTriggerInteraction::Ignore);
    if (_hasGround) {
        // Where people have no layer of their own (tests), the person's own colliders are told apart by hand.
        if (people < 0) _hasGround = HitsMoreThanItself(origin);
    }
    if (!_hasGround && _puppetBehaviour) _puppetBehaviour->Unpin();
}

bool PuppetActivator::HitsMoreThanItself(engine::Vector3 origin) {
    engine::Physics::RaycastAll(origin, engine::Vector3::down(), *_hits, _RayDist, engine::Physics::AllLayers,
                                engine::QueryTriggerInteraction::Ignore);
    return std::any_of(_hits->begin(), _hits->end(), [this](const engine::RaycastHit& hit) {
        return !hit.collider || !hit.collider->transform().IsChildOf(transform());
    });
}

REFLECT_COMPONENT(PuppetActivator, "PuppetActivator") {
    type.Field("_puppetBehaviour", &PuppetActivator::_puppetBehaviour)
        .Required()
        .Field("_Tags", &PuppetActivator::_Tags)
        .Field("_ImpactThreshold", &PuppetActivator::_ImpactThreshold, engine::FieldRange::NotNegative())
        .Field("_RayDist", &PuppetActivator::_RayDist, engine::FieldRange::Positive())
        .Field("_hasGround", &PuppetActivator::_hasGround)
        .Field("_rayOffset", &PuppetActivator::_rayOffset)
        .Field("m_initialized", &PuppetActivator::m_initialized);
}
