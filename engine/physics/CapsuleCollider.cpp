/*
 * Stores a capsule's measures and axis, limits them on the way in, and hands them on as a shape
 * description. Each setter ends in GeometryChanged, so a collider linked to a physics world
 * reports its new shape.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/core/Reflection.h"

namespace engine {

void CapsuleCollider::SetRadius(float value) {
    radius_ = std::max(0.0f, value);
    GeometryChanged();
}

// Height is not checked against the radius, so Describe can return a height below twice the
// radius.
void CapsuleCollider::SetHeight(float value) {
    height_ = std::max(0.0f, value);
    GeometryChanged();
}

// Out-of-range axes go to the nearest end: -1 becomes 0 and 5 becomes 2.
void CapsuleCollider::SetDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    GeometryChanged();
}

void CapsuleCollider::SetCenter(Vector3 value) {
    center_ = value;
    GeometryChanged();
}

ShapeDescription CapsuleCollider::Describe() const {
    ShapeDescription d;
    d.kind = ShapeDescription::Kind::Capsule;
    d.center = center_;
    d.radius = radius_;
    d.height = height_;
    d.direction = direction_;
    return d;
}

// Writes go through the setters, so reflected values are limited too.
void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& type) {
    type.Base<Collider>()
        .Property<float>("radius", [](const CapsuleCollider& c) { return c.radius_; },
                         [](CapsuleCollider& c, float v) { c.SetRadius(v); })
        .Property<float>("height", [](const CapsuleCollider& c) { return c.height_; },
                         [](CapsuleCollider& c, float v) { c.SetHeight(v); })
        .Property<int>("direction", [](const CapsuleCollider& c) { return c.direction_; },
                       [](CapsuleCollider& c, int v) { c.SetDirection(v); })
        .Property<Vector3>("center", [](const CapsuleCollider& c) { return c.center_; },
                           [](CapsuleCollider& c, Vector3 v) { c.SetCenter(v); });
}

REFLECT_COMPONENT(CapsuleCollider, "CapsuleCollider") { CapsuleCollider::Reflect(type); }

}  // namespace engine
