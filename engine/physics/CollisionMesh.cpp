/*
 * Builds mesh collider geometry behind pointers to const, so colliders can share it without
 * altering it: one factory copies bare points and leaves the triangle list empty, the other moves
 * both given lists in.
 */
#include "engine/physics/CollisionMesh.h"

namespace engine {

std::shared_ptr<const CollisionMesh> CollisionMesh::FromPoints(std::span<const Vector3> points) {
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices.assign(points.begin(), points.end());
    return mesh;
}

std::shared_ptr<const CollisionMesh> CollisionMesh::FromTriangles(std::vector<Vector3> vertices,
                                                                  std::vector<int> triangles) {
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices = std::move(vertices);
    mesh->triangles = std::move(triangles);
    return mesh;
}

}  // namespace engine
