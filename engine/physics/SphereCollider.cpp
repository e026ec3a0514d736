/*
 * A ball-shaped collider: its setters store the radius or centre and report the change through
 * GeometryChanged, and Describe packs both for whoever builds the shape.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/core/Reflection.h"

namespace engine {

void SphereCollider::SetRadius(float value) {
    // A negative radius becomes 0; the report follows even when the value is unchanged.
    radius_ = std::max(0.0f, value);
    GeometryChanged();
}

void SphereCollider::SetCenter(Vector3 value) {
    center_ = value;
    GeometryChanged();
}

ShapeDescription SphereCollider::Describe() const {
    // Fields left at their defaults, such as size and height, belong to other kinds.
    ShapeDescription d;
    d.kind = ShapeDescription::Kind::Sphere;
    d.center = center_;
    d.radius = radius_;
    return d;
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& type) {
    type.Base<Collider>()
        .Property<float>("radius", [](const SphereCollider& c) { return c.radius_; },
                         [](SphereCollider& c, float v) { c.SetRadius(v); })
        .Property<Vector3>("center", [](const SphereCollider& c) { return c.center_; },
                           [](SphereCollider& c, Vector3 v) { c.SetCenter(v); });
}

REFLECT_COMPONENT(SphereCollider, "SphereCollider") { SphereCollider::Reflect(type); }

}  // namespace engine
