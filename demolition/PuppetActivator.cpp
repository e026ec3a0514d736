#include "demolition/PuppetActivator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ragdoll/PuppetBehaviour.h"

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
    if (m_initialized) ProbeGround();
}

// The person's own standing capsule and limbs are not ground: the probe starts inside them.
bool PuppetActivator::IsOwnCollider(const engine::RaycastHit& hit) const {
    return hit.collider && hit.collider->transform().IsChildOf(transform());
}

// Trigger volumes (camera zones, pick-up areas) are not ground either. The probe is not drawn: the game has no
// development view that shows debug lines.
void PuppetActivator::ProbeGround() {
    const engine::Vector3 origin = transform().position() + _rayOffset;
    engine::Physics::RaycastAll(origin, engine::Vector3::down(), *_hits, _RayDist, engine::Physics::AllLayers,
                                engine::QueryTriggerInteraction::Ignore);
    _hasGround = std::any_of(_hits->begin(), _hits->end(), [this](const engine::RaycastHit& hit) { return !IsOwnCollider(hit); });
    if (!_hasGround && _puppetBehaviour) _puppetBehaviour->Unpin();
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
