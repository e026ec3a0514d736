/*
 * Ties a collider component to the physics world: enabling it stores the world in link_ and
 * registers the collider, and later changes are passed on through that link. Until it is first
 * enabled, setters only store their values. Disabling, destroying and the destructor each ask the
 * world to remove it.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {

// The link is left out, so a copy does not take over the original's place in the simulation.
Collider::Collider(const Collider& other) : Component(other), isTrigger_(other.isTrigger_), material_(other.material_) {}

Collider::~Collider() {
    if (link_.world) link_.world->RemoveCollider(*this);
}

void Collider::OnEnable() {
    link_.world = &PhysicsWorld::Of(*gameObject().world()).impl();
    link_.world->AddCollider(*this);
}

void Collider::OnDisable() {
    if (link_.world) link_.world->RemoveCollider(*this);
}

void Collider::OnDestroy() {
    if (!link_.world) return;
    link_.world->RemoveCollider(*this);
    // Uses the link again, so RemoveCollider must leave link_.world set.
    link_.world->ForgetIgnores(*this);
}

void Collider::GeometryChanged() {
    if (link_.world) link_.world->ColliderChanged(*this);
}

void Collider::SetTrigger(bool value) {
    if (value == isTrigger_) return;
    isTrigger_ = value;
    if (link_.world) link_.world->ColliderTriggerChanged(*this);
}

// Limits come before the comparison: asking for bounciness 1.5 when it is already 1 changes
// nothing and sends no notice.
void Collider::SetMaterial(const PhysicMaterial& value) {
    PhysicMaterial checked{std::max(0.0f, value.friction), std::clamp(value.bounciness, 0.0f, 1.0f)};
    if (checked == material_) return;
    material_ = checked;
    GeometryChanged();
}

void Collider::SetFriction(float value) { SetMaterial({value, material_.bounciness}); }

void Collider::SetBounciness(float value) { SetMaterial({material_.friction, value}); }

Rigidbody* Collider::attachedRigidbody() const {
    if (link_.record) return detail::PhysicsWorldImpl::BodyOf(*link_.record);
    // Not in the simulation (yet): the body it would join.
    for (const GameObject* object = &gameObject(); object; object = object->parentObject()) {
        // The search starts at the collider's own object, so the nearest body up the hierarchy
        // wins.
        if (auto* body = object->GetComponent<Rigidbody>()) return body;
    }
    return nullptr;
}

Bounds Collider::bounds() const {
    // Never enabled, so there is no shape to measure: an empty box at the object's position.
    if (!link_.world) return Bounds(transform().position(), Vector3{});
    return link_.world->BoundsOf(*this);
}

void Collider::Reflect(TypeBuilder<Collider>& type) {
    type.Property<bool>("isTrigger", [](const Collider& c) { return c.isTrigger_; },
                        [](Collider& c, bool v) { c.SetTrigger(v); })
        .Property<float>("friction", [](const Collider& c) { return c.material_.friction; },
                         [](Collider& c, float v) { c.SetFriction(v); })
        .Property<float>("bounciness", [](const Collider& c) { return c.material_.bounciness; },
                         [](Collider& c, float v) { c.SetBounciness(v); })
        .Property<bool>("enabled", [](const Collider& c) { return c.enabled(); },
                        [](Collider& c, bool v) { c.SetEnabled(v); });
}

REFLECT_COMPONENT(Collider, "Collider") { Collider::Reflect(type); }

}  // namespace engine
