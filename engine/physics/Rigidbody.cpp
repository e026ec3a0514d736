/*
 * Keeps a body's settings in the component and mirrors them into Bullet while the body has a
 * record in the physics world. Enabling hands the component to the world; disabling or destroying
 * takes it out. Setters store the value first and push it on only when there is a record, so they
 * can be called before the body is live. Forces, in contrast, need a live, non-kinematic record
 * and are otherwise dropped. Poses are converted between the object's origin and Bullet's, which
 * sits at the centre of mass.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {

using detail::FromBt;
using detail::ToBt;

namespace {
constexpr float kSmallestMass = 1e-7f;
}

// world_, record_ and the initial velocities are left at their defaults. A copied record_ would
// make the copy's destructor remove the original's body.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      useGravity_(other.useGravity_),
      isKinematic_(other.isKinematic_),
      constraints_(other.constraints_),
      continuousCollision_(other.continuousCollision_),
      customCenterOfMass_(other.customCenterOfMass_),
      centerOfMass_(other.centerOfMass_),
      sleepLinear_(other.sleepLinear_),
      sleepAngular_(other.sleepAngular_) {}

Rigidbody::~Rigidbody() {
    if (record_ && world_) world_->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    world_ = &PhysicsWorld::Of(*gameObject().world()).impl();
    world_->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody::OnDestroy() {
    if (record_ && world_) world_->RemoveBody(*this);
}

// ---- Settings ----

void Rigidbody::SetMass(float kilograms) {
    // Zero or negative input becomes 1e-7 kg, since Bullet takes a mass of zero to mean a body
    // that cannot move.
    mass_ = std::max(kilograms, kSmallestMass);
    if (!record_) return;
    world_->ApplyMass(*record_);
    world_->ApplyBodySettings(*record_);  // gravity is stored as a force in Bullet: it follows the mass
}

void Rigidbody::SetDrag(float value) {
    drag_ = std::max(0.0f, value);
    if (record_) world_->ApplyBodySettings(*record_);
}

void Rigidbody::SetAngularDrag(float value) {
    angularDrag_ = std::max(0.0f, value);
    if (record_) world_->ApplyBodySettings(*record_);
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity_ = value;
    if (record_) {
        world_->ApplyBodySettings(*record_);
        // A sleeping body is not integrated, so it would stay at rest under the new setting until
        // something else woke it.
        record_->bullet->activate(true);
    }
}

void Rigidbody::SetKinematic(bool value) {
    if (value == isKinematic_) return;
    isKinematic_ = value;
    // The record keeps its own kinematic flag, and the motion methods below test that one, so they
    // go on following the old mode until the world has switched the record over.
    if (record_) world_->BodyModeChanged(*record_);
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    constraints_ = value & RigidbodyConstraints::FreezeAll;
    if (record_) {
        world_->ApplyBodySettings(*record_);
        record_->bullet->activate(true);
    }
}

void Rigidbody::SetContinuousCollision(bool value) {
    continuousCollision_ = value;
    if (record_) world_->ApplyBodySettings(*record_);
}

void Rigidbody::SetSleepThresholds(float linearSpeed, float angularSpeed) {
    sleepLinear_ = std::max(0.0f, linearSpeed);
    sleepAngular_ = std::max(0.0f, angularSpeed);
    if (record_) world_->ApplyBodySettings(*record_);
}

// ---- Motion ----

Vector3 Rigidbody::velocity() const {
    return record_ ? FromBt(record_->body()->getLinearVelocity()) : initialVelocity_;
}

void Rigidbody::SetVelocity(Vector3 value) {
    // Without a record the value waits in initialVelocity_, which velocity() also returns in that
    // state.
    if (!record_) {
        initialVelocity_ = value;
        return;
    }
    if (record_->kinematic) return;
    btRigidBody& body = *record_->body();
    // setLinearVelocity does not apply the linear factor itself, so frozen axes are zeroed here:
    // (3, 4, 0) with a factor of (1, 0, 1) becomes (3, 0, 0).
    body.setLinearVelocity(ToBt(value) * body.getLinearFactor());
    body.activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return record_ ? FromBt(record_->body()->getAngularVelocity()) : initialAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 value) {
    if (!record_) {
        initialAngularVelocity_ = value;
        return;
    }
    if (record_->kinematic) return;
    btRigidBody& body = *record_->body();
    body.setAngularVelocity(ToBt(value) * body.getAngularFactor());
    body.activate(true);
}

Vector3 Rigidbody::centerOfMass() const {
    if (customCenterOfMass_) return centerOfMass_;
    return record_ ? record_->com : Vector3{};
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
    // Equal values are skipped only when a custom centre is already in use; otherwise setting (0,
    // 0, 0) on a fresh body would be lost and the computed centre kept.
    if (customCenterOfMass_ && ExactlyEqual(local, centerOfMass_)) return;
    customCenterOfMass_ = true;
    centerOfMass_ = local;
    if (record_) world_->MarkDirty(*record_);
}

void Rigidbody::ResetCenterOfMass() {
    if (!customCenterOfMass_) return;
    customCenterOfMass_ = false;
    if (record_) world_->MarkDirty(*record_);
}

Vector3 Rigidbody::worldCenterOfMass() const { return position() + rotation() * centerOfMass(); }

// Bullet's origin is the centre of mass, so the rotated offset is taken off: an origin of (0, 5,
// 0), no rotation and com (0, 1, 0) give (0, 4, 0). A body that is not in the simulation answers
// with its transform's pose.
Vector3 Rigidbody::position() const {
    if (!record_ || !record_->inWorld) return transform().position();
    const btTransform& pose = record_->bullet->getWorldTransform();
    return FromBt(pose.getOrigin()) - FromBt(pose.getRotation()) * record_->com;
}

Quaternion Rigidbody::rotation() const {
    if (!record_ || !record_->inWorld) return transform().rotation();
    return FromBt(record_->bullet->getWorldTransform().getRotation());
}

// Force and Acceleration add to Bullet's force total, which acts during the step; Impulse and
// VelocityChange alter the velocity at once. Acceleration multiplies by the mass that Bullet later
// divides out: 10 on a 2 kg body is a force of 20 and still speeds it up by 10.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (!record_ || record_->kinematic) return;
    btRigidBody& body = *record_->body();
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            body.applyCentralForce(ToBt(force * mass_));
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            body.setLinearVelocity(body.getLinearVelocity() + ToBt(force) * body.getLinearFactor());
            break;
    }
    // A zero force must not wake the body, or code that adds forces every step would never let it
    // rest.
    if (force.sqrMagnitude() > 0) body.activate(true);
}

void Rigidbody::AddRelativeForce(Vector3 localForce, ForceMode mode) { AddForce(rotation() * localForce, mode); }

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (!record_ || record_->kinematic) return;
    btRigidBody& body = *record_->body();
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(ToBt(torque));
            break;
        case ForceMode::Acceleration: {
            // An angular acceleration whatever the inertia: the torque that gives it, integrated like a force.
            btMatrix3x3 basis = body.getWorldTransform().getBasis();
            // The inverse inertia is a diagonal only in the body's own axes, so the torque is
            // turned into them, divided and turned back. An inverse of 0.5 and a wish of 3 give a
            // torque of 6; an axis with a zero inverse gets 0 instead of a division by zero.
            btVector3 inverse = body.getInvInertiaDiagLocal();
            btVector3 local = basis.transpose() * ToBt(torque);
            for (int i = 0; i < 3; ++i) local[i] = inverse[i] > 0 ? local[i] / inverse[i] : 0;
            body.applyTorque(basis * local);
            break;
        }
        case ForceMode::Impulse:
            body.applyTorqueImpulse(ToBt(torque));
            break;
        case ForceMode::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + ToBt(torque) * body.getAngularFactor());
            break;
    }
    if (torque.sqrMagnitude() > 0) body.activate(true);
}

void Rigidbody::AddRelativeTorque(Vector3 localTorque, ForceMode mode) { AddTorque(rotation() * localTorque, mode); }

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode) {
    if (!record_ || record_->kinematic) return;
    btRigidBody& body = *record_->body();
    btVector3 lever = ToBt(worldPosition) - body.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            body.applyForce(ToBt(force), lever);
            break;
        case ForceMode::Acceleration:
            body.applyForce(ToBt(force * mass_), lever);
            break;
        case ForceMode::Impulse:
            body.applyImpulse(ToBt(force), lever);
            break;
        case ForceMode::VelocityChange:
            // Times the mass, the impulse changes the centre's velocity by `force` itself on the
            // free axes; the spin it adds still depends on the inertia.
            body.applyImpulse(ToBt(force * mass_), lever);
            break;
    }
    if (force.sqrMagnitude() > 0) body.activate(true);
}

void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!record_ || record_->kinematic) return;
    world_->Flush();
    Vector3 center = worldCenterOfMass();
    Vector3 nearest = center;
    if (record_->inWorld && !record_->parts.empty()) {
        Bounds bounds = world_->BoundsOf(*record_);
        // Clamping the blast point to the box gives the box's nearest point; a blast inside it has
        // distance 0 and acts in full.
        nearest = Vector3::Max(bounds.min(), Vector3::Min(position, bounds.max()));
    }
    float distance = Vector3::Distance(nearest, position);
    if (radius > 0 && distance > radius) return;
    // At distance 4 of radius 10 the factor is 0.6, so a force of 500 acts as 300.
    float falloff = radius > 0 ? 1 - distance / radius : 1;
    // Seen from below the blast, the push points up as well as away.
    Vector3 away = center - (position - Vector3::up() * upwardsModifier);
    Vector3 direction = away.sqrMagnitude() > 1e-12f ? away.normalized() : Vector3::up();
    AddForce(direction * (force * falloff), mode);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    if (!record_) return initialVelocity_;
    const btRigidBody& body = *record_->body();
    return FromBt(body.getVelocityInLocalPoint(ToBt(worldPoint) - body.getCenterOfMassPosition()));
}

void Rigidbody::MovePosition(Vector3 value) {
    if (!record_) {
        transform().SetPosition(value);
        return;
    }
    // The target is a whole pose, so the first of the two move calls fills the other half with the
    // present pose. A second call then replaces just its own half, in either order.
    if (!record_->moveTargetSet) {
        record_->moveRotation = rotation();
        record_->moveTargetSet = true;
    }
    record_->movePosition = value;
}

void Rigidbody::MoveRotation(Quaternion value) {
    if (!record_) {
        transform().SetRotation(value);
        return;
    }
    if (!record_->moveTargetSet) {
        record_->movePosition = position();
        record_->moveTargetSet = true;
    }
    record_->moveRotation = value.normalized();
}

void Rigidbody::Sleep() {
    if (!record_) return;
    btRigidBody& body = *record_->body();
    // Cleared first, or the body would carry on with its old velocity when woken.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (record_) record_->bullet->activate(true);
}

bool Rigidbody::IsSleeping() const { return !record_ || !record_->bullet->isActive(); }

// ---- Content ----

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& type) {
    // Values are written through the setters, so loaded content gets the same clamping and reaches
    // a live record too.
    type.Property<float>("mass", [](const Rigidbody& r) { return r.mass_; },
                         [](Rigidbody& r, float v) { r.SetMass(v); })
        .Property<float>("drag", [](const Rigidbody& r) { return r.drag_; }, [](Rigidbody& r, float v) { r.SetDrag(v); })
        .Property<float>("angularDrag", [](const Rigidbody& r) { return r.angularDrag_; },
                         [](Rigidbody& r, float v) { r.SetAngularDrag(v); })
        .Property<bool>("useGravity", [](const Rigidbody& r) { return r.useGravity_; },
                        [](Rigidbody& r, bool v) { r.SetUseGravity(v); })
        .Property<bool>("isKinematic", [](const Rigidbody& r) { return r.isKinematic_; },
                        [](Rigidbody& r, bool v) { r.SetKinematic(v); })
        .Property<RigidbodyConstraints>("constraints", [](const Rigidbody& r) { return r.constraints_; },
                                        [](Rigidbody& r, RigidbodyConstraints v) { r.SetConstraints(v); })
        .Property<bool>("continuousCollision", [](const Rigidbody& r) { return r.continuousCollision_; },
                        [](Rigidbody& r, bool v) { r.SetContinuousCollision(v); })
        .Property<Vector3>("centerOfMass", [](const Rigidbody& r) { return r.centerOfMass_; },
                           [](Rigidbody& r, Vector3 v) { r.SetCenterOfMass(v); });
}

REFLECT_COMPONENT(Rigidbody, "Rigidbody") { Rigidbody::Reflect(type); }

}  // namespace engine
