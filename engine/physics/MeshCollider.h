#pragma once
#include <memory>
#include <span>

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"

namespace engine {

// A collider from a mesh: with `convex` the convex hull of its vertices, which may move with a body; without,
// the triangles themselves, which only static colliders (and kinematic bodies) support. A non-convex mesh on
// a moving body is treated as its hull.
class MeshCollider final : public Collider {
public:
    bool convex() const { return convex_; }
    void SetConvex(bool value);
    const std::shared_ptr<const CollisionMesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const CollisionMesh> mesh);
    // Shorthand for a convex hull of these points (a new mesh).
    void SetConvexPoints(std::span<const Vector3> points);
    ShapeDescription Describe() const override;
    static void Reflect(TypeBuilder<MeshCollider>& type);

private:
    bool convex_ = false;
    std::shared_ptr<const CollisionMesh> mesh_;
};

}  // namespace engine
