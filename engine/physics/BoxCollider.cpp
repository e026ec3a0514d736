/*
 * Stores a box's size and center and hands them on as a shape description; both setters report the
 * change through GeometryChanged.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/core/Reflection.h"

namespace engine {

// Negative sides become zero: (-1, 2, 3) is stored as (0, 2, 3).
void BoxCollider::SetSize(Vector3 value) {
    size_ = Vector3::Max(value, Vector3{});
    GeometryChanged();
}

void BoxCollider::SetCenter(Vector3 value) {
    center_ = value;
    GeometryChanged();
}

ShapeDescription BoxCollider::Describe() const {
    ShapeDescription d;
    d.kind = ShapeDescription::Kind::Box;
    d.center = center_;
    d.size = size_;
    return d;
}

// Writes go through the setters, so reflected values get the same limits and change notice.
void BoxCollider::Reflect(TypeBuilder<BoxCollider>& type) {
    type.Base<Collider>()
        .Property<Vector3>("size", [](const BoxCollider& c) { return c.size_; },
                           [](BoxCollider& c, Vector3 v) { c.SetSize(v); })
        .Property<Vector3>("center", [](const BoxCollider& c) { return c.center_; },
                           [](BoxCollider& c, Vector3 v) { c.SetCenter(v); });
}

REFLECT_COMPONENT(BoxCollider, "BoxCollider") { BoxCollider::Reflect(type); }

}  // namespace engine
