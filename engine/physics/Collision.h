#pragma once
#include <span>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

// One point of a contact, as seen by the object receiving the call.
struct ContactPoint {
    Vector3 point;          // in world space, between the two surfaces
    Vector3 normal;         // points from the other collider towards this one
    float separation = 0;   // distance between the surfaces; negative while they overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What a collision call is told about the other side. Valid only during the call.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // its body; null for a static collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Transform* transform = nullptr;  // the other body's transform, or the collider's own when static
    // Velocity of the other side minus this side's, as they were before the step in which the call happens
    // (for an impact: the speed with which they met).
    Vector3 relativeVelocity;
    Vector3 impulse;  // total impulse the step applied on this side's body at the contact, in newton-seconds
    std::span<const ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[static_cast<std::size_t>(index)]; }
};

}  // namespace engine
