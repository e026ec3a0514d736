/*
 * Keeps a seated person as a posed animation with its physics off, then throws it off its seat
 * once as a ragdoll. Start runs the seating routine; after that Update watches for a hard hit or a
 * displaced seat, while OnBreak answers a blast. Both lead to StartThrow, where `isBroken` lets
 * only the first cause through, and the throw routine switches the physics back on in stages.
 */
#include "demolition/PuppetBouncer.h"

#include "demolition/PuppetActivator.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/PuppetBehaviour.h"
#include "engine/ragdoll/RagdollController.h"

// Hidden until the seated pose is on: a person never shows standing inside its bench.
void PuppetBouncer::OnEnable() {
    if (_puppetParent) _puppetParent->gameObject().SetActive(false);
}

void PuppetBouncer::Start() { StartRoutine(SeatRoutine()); }

engine::Routine PuppetBouncer::SeatRoutine() {
    // The activator is off while seated, so its ground probe and impacts do not unpin the person;
    // the throw turns it on again.
    if (_activator) _activator->SetEnabled(false);
    if (_puppetCollider) {
        // The reference point for Update's check of how far the seat has moved.
        initPosition = _puppetCollider->transform().position();
        _puppetCollider->SetEnabled(false);
    }
    if (_ragdollRig) _ragdollRig->SetMode(engine::RagdollMode::Disabled);
    co_await engine::WaitForSeconds(_activationDelay);
    if (_puppetParent) _puppetParent->gameObject().SetActive(true);
    if (_puppetAnimator) _puppetAnimator->Play(kSittingState);
}

void PuppetBouncer::Update() {
    if (isBroken) return;
    // The two limits differ at the boundary: a speed of exactly 50 does not throw, while a
    // displacement of exactly 2 does.
    const bool struck = _puppetBouncePoint && _puppetBouncePoint->velocity().magnitude() > kBounceSpeed;
    const bool seatMoved =
        _puppetCollider && engine::Vector3::Distance(_puppetCollider->transform().position(), initPosition) >= kSeatDisplacement;
    if (struck || seatMoved) StartThrow(kGentleForward, kGentleUp);
}

void PuppetBouncer::OnBreak() {
    // A blast uses `_bounceForce` both forward and up, 2.5 by default, against the gentle 0.25 and
    // 1.25 of a lost seat.
    if (!isBroken) StartThrow(_bounceForce, _bounceForce);
}

void PuppetBouncer::StartThrow(float forwardForce, float upForce) {
    isBroken = true;  // at once, so that a second blast in the same frame does nothing
    StartRoutine(ThrowRoutine(forwardForce, upForce));
}

engine::Routine PuppetBouncer::ThrowRoutine(float _forwardForce, float _upForce) {
    if (_puppetParent) {
        engine::Transform& person = *_puppetParent;
        // The person leaves the seat's hierarchy but keeps its place in the world, so the seat no
        // longer carries it along.
        person.SetParent(_parentTo.get(), true);
        // Only the heading is kept; any tilt taken from a toppling seat is dropped before the
        // rotation is frozen below.
        person.SetRotation(engine::Quaternion::Euler({0, person.eulerAngles().y, 0}));
    }
    if (_puppetCollider) _puppetRigidbody = &_puppetCollider->gameObject().AddComponent<engine::Rigidbody>();
    co_await engine::WaitForEndOfFrame();
    if (_puppetRigidbody) _puppetRigidbody->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    if (_puppetCollider) _puppetCollider->SetEnabled(true);
    if (_ragdollRig) _ragdollRig->SetMode(engine::RagdollMode::Active);
    // The ragdoll gets a moment in its active mode before it is unpinned and pushed.
    co_await engine::WaitForSeconds(kThrowSettleSeconds);
    if (_activator) _activator->SetEnabled(true);
    if (_puppetBehaviour) _puppetBehaviour->Unpin();
    if (_puppetBouncePoint) {
        const engine::Vector3 push = transform().forward() * _forwardForce + engine::Vector3::up() * _upForce;
        // A velocity change ignores mass, so the forces are in effect metres per second. The
        // direction is this object's forward, not the person's.
        _puppetBouncePoint->AddForce(push, engine::ForceMode::VelocityChange);
    }
    co_await engine::WaitForSeconds(kThrowEndSeconds);
}

REFLECT_COMPONENT(PuppetBouncer, "PuppetBouncer") {
    type.Field("_ragdollRig", &PuppetBouncer::_ragdollRig)
        .Required()
        .Field("_puppetBehaviour", &PuppetBouncer::_puppetBehaviour)
        .Required()
        .Field("_puppetAnimator", &PuppetBouncer::_puppetAnimator)
        .Field("_bounceForce", &PuppetBouncer::_bounceForce, engine::FieldRange::NotNegative())
        .Field("_bouncerObject", &PuppetBouncer::_bouncerObject)
        .Field("_puppetBouncePoint", &PuppetBouncer::_puppetBouncePoint)
        .Field("_puppetParent", &PuppetBouncer::_puppetParent)
        .Required()
        .Field("_parentTo", &PuppetBouncer::_parentTo)
        .Field("_puppetCollider", &PuppetBouncer::_puppetCollider)
        .Required()
        .Field("_puppetRigidbody", &PuppetBouncer::_puppetRigidbody)
        .Field("_activator", &PuppetBouncer::_activator)
        .Field("_activationDelay", &PuppetBouncer::_activationDelay, engine::FieldRange::NotNegative())
        .Field("initPosition", &PuppetBouncer::initPosition)
        .Field("isBroken", &PuppetBouncer::isBroken);
}
