#pragma once
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Geometry for mesh colliders, in the collider's local space. Shared between colliders by pointer: colliders
// that hold the same mesh at the same scale share one physics shape.
struct CollisionMesh {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;  // three vertex indices per triangle; unused by convex colliders

    static std::shared_ptr<const CollisionMesh> FromPoints(std::span<const Vector3> points);
    static std::shared_ptr<const CollisionMesh> FromTriangles(std::vector<Vector3> vertices, std::vector<int> triangles);
};

}  // namespace engine
