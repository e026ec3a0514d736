#pragma once
// Bullet shapes shared between colliders: primitives by their final size, hulls and triangle meshes by mesh and
// scale. A shape lives while some collider uses it.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/physics/ShapeDescription.h"

namespace engine::detail {

struct ShapeKey {
    ShapeDescription::Kind kind = ShapeDescription::Kind::Box;
    const void* mesh = nullptr;
    float values[4] = {0, 0, 0, 0};
    int direction = 0;
    bool operator==(const ShapeKey& other) const;
};

struct ShapeKeyHash {
    std::size_t operator()(const ShapeKey& key) const;
};

class SharedShape {
public:
    btCollisionShape* shape() const { return shape_.get(); }
    // Where the shape's origin sits in the collider's frame, before the collider's centre (hulls are built
    // around the middle of their points).
    Vector3 originShift() const { return originShift_; }
    float volume() const { return volume_; }

private:
    friend class ShapeCache;
    ShapeKey key_;
    int refs_ = 0;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btTriangleIndexVertexArray> triangles_;  // base of a triangle mesh
    std::shared_ptr<const CollisionMesh> mesh_;              // keeps mesh data alive for the shape
    SharedShape* base_ = nullptr;                            // the unscaled triangle mesh a scaled one wraps
    Vector3 middle_;                                         // hulls: the middle of the points, unscaled
    Vector3 extent_;                                         // hulls: the points' box, unscaled
    Vector3 originShift_;
    float volume_ = 0;
};

class ShapeCache {
public:
    ShapeCache() = default;
    ShapeCache(const ShapeCache&) = delete;
    ShapeCache& operator=(const ShapeCache&) = delete;
    ~ShapeCache();

    // The shape of `description` at `scale` (the collider's lossy scale). A geometry that cannot be built (an
    // empty mesh) gives a tiny ball, with an error in the log. Triangle meshes become hulls unless allowed.
    SharedShape* Acquire(const ShapeDescription& description, Vector3 scale, bool allowTriangleMesh);
    // The same geometry at a new scale: an unshared hull or ball is rescaled in place (a fading fragment shrinking
    // every step keeps its one shape) and returned; otherwise a new shape is acquired and returned, and the
    // caller still holds `shape` (to release once nothing uses it).
    SharedShape* Rescale(SharedShape* shape, const ShapeDescription& description, Vector3 scale,
                         bool allowTriangleMesh);
    void Release(SharedShape* shape);
    std::size_t size() const { return entries_.size(); }

private:
    SharedShape* Find(const ShapeKey& key);
    SharedShape* Keep(std::unique_ptr<SharedShape> entry);
    // Files the shape under a new key, unless another shape already has it.
    bool Rekey(SharedShape& shape, const ShapeKey& key);
    SharedShape* Box(Vector3 halfExtents);
    SharedShape* Sphere(float radius);
    SharedShape* Capsule(float radius, float height, int direction);
    SharedShape* Hull(const std::shared_ptr<const CollisionMesh>& mesh, Vector3 scale);
    static void ScaleHull(SharedShape& entry, Vector3 scale);
    SharedShape* TriangleMesh(const std::shared_ptr<const CollisionMesh>& mesh, Vector3 scale);
    SharedShape* TriangleMeshBase(const std::shared_ptr<const CollisionMesh>& mesh);

    std::unordered_map<ShapeKey, std::unique_ptr<SharedShape>, ShapeKeyHash> entries_;
};

}  // namespace engine::detail
