/*
 * Gives a collider its shape from a shared, read-only mesh and a flag that chooses between its
 * hull and its triangles. Every setter ends by reporting a geometry change, and Describe builds
 * the shape description from the same two fields. The reflected properties write through the
 * setters too, so loaded values take the same path as calls from code.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Reflection.h"

namespace engine {

void MeshCollider::SetConvex(bool value) {
    if (value == convex_) return;
    convex_ = value;
    GeometryChanged();
}

void MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> mesh) {
    mesh_ = std::move(mesh);
    GeometryChanged();
}

void MeshCollider::SetConvexPoints(std::span<const Vector3> points) {
    // Written directly and not through SetConvex, so that the flag and the new mesh are reported
    // together by the one GeometryChanged in SetMesh.
    convex_ = true;
    SetMesh(CollisionMesh::FromPoints(points));
}

ShapeDescription MeshCollider::Describe() const {
    ShapeDescription d;
    d.kind = convex_ ? ShapeDescription::Kind::ConvexHull : ShapeDescription::Kind::TriangleMesh;
    d.mesh = mesh_;
    return d;
}

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& type) {
    using Points = std::vector<Vector3>;
    using Indices = std::vector<int>;
    type.Base<Collider>()
        .Property<bool>("convex", [](const MeshCollider& c) { return c.convex_; },
                        [](MeshCollider& c, bool v) { c.SetConvex(v); })
        .Property<Points>("vertices", [](const MeshCollider& c) { return c.mesh_ ? c.mesh_->vertices : Points{}; },
                          [](MeshCollider& c, Points v) {
                              // The mesh is const and may be shared, so a new one is made from the
                              // new vertices and the present triangles.
                              c.SetMesh(CollisionMesh::FromTriangles(std::move(v), c.mesh_ ? c.mesh_->triangles : Indices{}));
                          })
        .Property<Indices>("triangles", [](const MeshCollider& c) { return c.mesh_ ? c.mesh_->triangles : Indices{}; },
                           [](MeshCollider& c, Indices v) {
                               c.SetMesh(CollisionMesh::FromTriangles(c.mesh_ ? c.mesh_->vertices : Points{}, std::move(v)));
                           });
}

REFLECT_COMPONENT(MeshCollider, "MeshCollider") { MeshCollider::Reflect(type); }

}  // namespace engine
