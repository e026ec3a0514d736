#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/ShapeDescription.h"

namespace engine {

class Rigidbody;
template <class T>
class TypeBuilder;
namespace detail {
class ContactTracker;
class PhysicsWorldImpl;
struct BodyRecord;
}  // namespace detail

// A collision volume. On an object with a rigid body, or under one (without a body of its own in between), it is
// part of that body; otherwise it is static. Sizes follow the scale of the collider's transform.
class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& other);  // copies the settings, not the live physics state
    ~Collider() override;

    // A trigger reports overlaps (OnTriggerEnter and so on) instead of colliding.
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool value);

    const PhysicMaterial& material() const { return material_; }
    void SetMaterial(const PhysicMaterial& value);
    float friction() const { return material_.friction; }
    void SetFriction(float value);
    float bounciness() const { return material_.bounciness; }
    void SetBounciness(float value);

    // The body this collider moves with; null when static.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider (as of the last physics update).
    Bounds bounds() const;

    // The geometry the physics world builds for this collider.
    virtual ShapeDescription Describe() const = 0;

    static void Reflect(TypeBuilder<Collider>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Subclasses call this when their geometry changes.
    void GeometryChanged();

private:
    friend class detail::PhysicsWorldImpl;
    friend class detail::ContactTracker;
    // The physics world's bookkeeping; never copied.
    struct Link {
        detail::PhysicsWorldImpl* world = nullptr;
        detail::BodyRecord* record = nullptr;  // the collision object this collider belongs to
        int part = -1;                         // its index among the record's parts
        std::uint32_t slot = 0;                // contact-table id while it takes part in the simulation
        int pending = -1;                      // index in the world's queue of colliders to place
        int ignoreCount = 0;                   // pairs of IgnoreCollision naming this collider
    };
    Link link_;
    bool isTrigger_ = false;
    PhysicMaterial material_;
};

}  // namespace engine
