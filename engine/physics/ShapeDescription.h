#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/physics/CollisionMesh.h"

namespace engine {

// The geometry of a collider in its own (unscaled) local space, as the physics world builds it.
struct ShapeDescription {
    enum class Kind { Box, Sphere, Capsule, ConvexHull, TriangleMesh };
    Kind kind = Kind::Box;
    Vector3 center;
    Vector3 size{1, 1, 1};  // box: full size
    float radius = 0.5f;    // sphere, capsule
    float height = 2.0f;    // capsule: end to end, caps included
    int direction = 1;      // capsule: 0 = x, 1 = y, 2 = z
    std::shared_ptr<const CollisionMesh> mesh;  // convex hull, triangle mesh
};

}  // namespace engine
