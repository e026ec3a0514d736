// The physics world's queries: rays and sphere overlaps through Bullet's broadphase and narrowphase.
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine::detail {
namespace {

// Rays and overlaps long enough to be "infinite" without overflowing Bullet's bounds arithmetic.
constexpr float kLongestRay = 1e6f;

// Applied twice: to the whole record before Bullet's detailed test, then to the part that was hit.
// Layer bits 18 (layers 1 and 4) pass a mask of 16 as a record, but only the part on layer 4
// passes afterwards.
struct QueryFilter {
    std::uint32_t mask;
    bool hitTriggers;

    bool Accepts(const BodyRecord& record) const {
        if (record.kind == RecordKind::Trigger && !hitTriggers) return false;
        return (record.layerBits & mask) != 0;
    }
    // The layer must lie in 0..31, as a larger shift of a 32-bit value is undefined.
    bool Accepts(const PartRecord& part) const { return (mask & (1u << part.layer)) != 0; }
};

// For a compound shape Bullet puts the child's index in the triangle field; -1 says that no index
// came with the hit.
int ChildOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Compound children report their index through the shape info; a triangle mesh reports a triangle instead,
// but a triangle mesh is always a record's only part.
PartRecord& PartHit(BodyRecord& record, const btCollisionWorld::LocalRayResult& result) {
    return record.PartFor(record.parts.size() > 1 ? ChildOf(result.m_localShapeInfo) : 0);
}

// The transform is the body's when there is one, so a collider on a child object reports the
// body's transform, while hit.collider still names the collider that was struck.
RaycastHit MakeHit(const PartRecord& part, const BodyRecord& record, Vector3 point, Vector3 normal, float distance) {
    RaycastHit hit;
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = part.collider;
    hit.rigidbody = PhysicsWorldImpl::BodyOf(record);
    hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : part.transform;
    return hit;
}

// Keeps the nearest accepted hit and lowers m_closestHitFraction to it, which lets Bullet pass
// over anything farther along the ray.
class NearestRay final : public btCollisionWorld::RayResultCallback {
public:
    explicit NearestRay(QueryFilter filter) : filter_(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const BodyRecord* record = RecordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return record && !record->parts.empty() && filter_.Accepts(*record);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        BodyRecord* found = RecordOf(result.m_collisionObject);
        if (!found || found->parts.empty()) return m_closestHitFraction;
        BodyRecord& record = *found;
        PartRecord& part = PartHit(record, result);
        // A refused part must leave the fraction unchanged, or a collider on an excluded layer
        // would hide an accepted one behind it. Of two hits at equal distance the first stays.
        if (!filter_.Accepts(part) || result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        record_ = &record;
        part_ = &part;
        // Bullet may give the normal in the object's own frame; rotating it by the object's basis
        // brings it into the world.
        normal_ = normalInWorldSpace ? result.m_hitNormalLocal
                                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return m_closestHitFraction;
    }
    // Stays null until a hit is accepted, which is how Raycast recognises a miss; part_ and
    // normal_ mean something only after that.
    BodyRecord* record_ = nullptr;
    PartRecord* part_ = nullptr;
    btVector3 normal_;

private:
    QueryFilter filter_;
};

// Gathers one hit for each part along the ray. Unlike NearestRay it never lowers
// m_closestHitFraction, so a near hit does not cut off those behind it.
class EveryRay final : public btCollisionWorld::RayResultCallback {
public:
    struct Found {
        BodyRecord* record;
        PartRecord* part;
        // Share of the ray's length, 0 at its origin and 1 at its end; RaycastAll turns it into a
        // distance.
        float fraction;
        btVector3 normal;
    };
    EveryRay(QueryFilter filter, std::vector<Found>& found) : filter_(filter), found_(found) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const BodyRecord* record = RecordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return record && !record->parts.empty() && filter_.Accepts(*record);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        BodyRecord* found = RecordOf(result.m_collisionObject);
        if (!found || found->parts.empty()) return m_closestHitFraction;
        BodyRecord& record = *found;
        PartRecord& part = PartHit(record, result);
        if (!filter_.Accepts(part)) return m_closestHitFraction;
        m_collisionObject = result.m_collisionObject;
        btVector3 normal = normalInWorldSpace
                               ? result.m_hitNormalLocal
                               : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // One hit per collider (a mesh may report several triangles): keep the nearest.
        auto same = std::find_if(found_.begin(), found_.end(), [&](const Found& f) { return f.part == &part; });
        if (same == found_.end()) {
            found_.push_back({&record, &part, result.m_hitFraction, normal});
        } else if (result.m_hitFraction < same->fraction) {
            // Triangles can arrive in any order: 0.6 followed by 0.4 leaves 0.4 together with that
            // triangle's normal.
            same->fraction = result.m_hitFraction;
            same->normal = normal;
        }
        return m_closestHitFraction;  // keep going: every hit counts
    }

private:
    QueryFilter filter_;
    std::vector<Found>& found_;
};

// Collects the colliders touching the probe, each once, in the order Bullet reports them.
class SphereOverlap final : public btCollisionWorld::ContactResultCallback {
public:
    SphereOverlap(QueryFilter filter, const btCollisionObject& probe, std::vector<Collider*>& found)
        : filter_(filter), probe_(probe), found_(found) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const BodyRecord* record = RecordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return record && !record->parts.empty() && filter_.Accepts(*record);
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        // Bullet may pass the probe on either side, so its address decides which object and which
        // child index belong to the scene.
        bool probeFirst = a->getCollisionObject() == &probe_;
        const btCollisionObject* other = probeFirst ? b->getCollisionObject() : a->getCollisionObject();
        BodyRecord* record = RecordOf(other);
        if (!record || record->parts.empty()) return 0;
        PartRecord& part = record->PartFor(record->parts.size() > 1 ? (probeFirst ? indexB : indexA) : 0);
        // One pair can produce several contact points, and a collider may already be listed from
        // an earlier one.
        if (filter_.Accepts(part) && std::find(found_.begin(), found_.end(), part.collider) == found_.end()) {
            found_.push_back(part.collider);
        }
        return 0;
    }

private:
    QueryFilter filter_;
    const btCollisionObject& probe_;
    std::vector<Collider*>& found_;
};

}  // namespace

// Rays meet convex shapes by GJK: the default sub-simplex cast misses a short ray against a very large box (the
// ground) at some points, as if the ground were not there.
constexpr unsigned kRayFlags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;

// The hit pointer may be null when the caller only wants to know whether something is in the way.
bool PhysicsWorldImpl::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, int layerMask,
                               bool hitTriggers) {
    Vector3 unit = direction.normalized();
    // A zero direction leaves nothing to cast along. Writing the test as a negated comparison also
    // turns away a NaN distance, which a plain "<= 0" would let through.
    if (unit.sqrMagnitude() == 0 || !(maxDistance > 0)) return false;
    // Places new and changed colliders, so the ray meets the scene as it is now and not as the
    // last step left it.
    Flush();
    // An infinite distance becomes 1e6 here, which keeps the end point finite.
    float length = std::min(maxDistance, kLongestRay);
    btVector3 from = ToBt(origin), to = ToBt(origin + unit * length);
    // The cast keeps the bit pattern, so a layer mask of -1 selects all 32 layers.
    NearestRay ray({static_cast<std::uint32_t>(layerMask), hitTriggers});
    ray.m_flags |= kRayFlags;
    dynamics_->rayTest(from, to, ray);
    if (!ray.record_) return false;
    if (hit) {
        // The fraction refers to the shortened ray: 0.25 of a length of 20 is a distance of 5.
        float distance = ray.m_closestHitFraction * length;
        *hit = MakeHit(*ray.part_, *ray.record_, origin + unit * distance, FromBt(ray.normal_).normalized(), distance);
    }
    return true;
}

int PhysicsWorldImpl::RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& hits, float maxDistance,
                                 int layerMask, bool hitTriggers) {
    // Cleared before the argument checks, so a refused call leaves no hits from an earlier one.
    hits.clear();
    Vector3 unit = direction.normalized();
    if (unit.sqrMagnitude() == 0 || !(maxDistance > 0)) return 0;
    Flush();
    float length = std::min(maxDistance, kLongestRay);
    std::vector<EveryRay::Found> found;
    EveryRay ray({static_cast<std::uint32_t>(layerMask), hitTriggers}, found);
    ray.m_flags |= kRayFlags;
    dynamics_->rayTest(ToBt(origin), ToBt(origin + unit * length), ray);
    // The hits keep the order in which their parts were first met, which need not be by distance;
    // a caller that needs them sorted has to sort them.
    for (const EveryRay::Found& f : found) {
        float distance = f.fraction * length;
        hits.push_back(MakeHit(*f.part, *f.record, origin + unit * distance, FromBt(f.normal).normalized(), distance));
    }
    return static_cast<int>(hits.size());
}

int PhysicsWorldImpl::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& colliders, int layerMask,
                                    bool hitTriggers) {
    colliders.clear();
    // Turns away zero, negative and NaN radii alike.
    if (!(radius > 0)) return 0;
    Flush();
    btSphereShape sphere(std::min(radius, kLongestRay));
    // The probe is never added to the world: contactTest takes it as an argument, so both it and
    // its shape can live on the stack for this one call.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    SphereOverlap overlap({static_cast<std::uint32_t>(layerMask), hitTriggers}, probe, colliders);
    dynamics_->contactTest(&probe, overlap);
    return static_cast<int>(colliders.size());
}

// Needs a record with a Bullet object. The box is aligned to the world axes, so it grows as the
// shape turns: a cube of side 2 turned 45 degrees about one axis measures about 2.83 along the
// other two.
Bounds PhysicsWorldImpl::BoundsOf(const BodyRecord& record) {
    btVector3 lo, hi;
    record.bullet->getCollisionShape()->getAabb(record.bullet->getWorldTransform(), lo, hi);
    Bounds bounds;
    bounds.SetMinMax(FromBt(lo), FromBt(hi));
    return bounds;
}

Bounds PhysicsWorldImpl::BoundsOf(const Collider& collider) {
    Flush();
    BodyRecord* record = collider.link_.record;
    // A collider that is not in the simulation gets a box of zero size at its object's position.
    if (!record || !record->bullet) return Bounds(collider.transform().position(), Vector3{});
    const PartRecord& part = record->parts[static_cast<std::size_t>(collider.link_.part)];
    // Only a body with several parts needs the box of a single child; otherwise the record's whole
    // shape gives the answer.
    if (record->kind != RecordKind::Body || record->parts.size() == 1) return BoundsOf(*record);
    // Bullet's origin is the centre of mass while part positions are relative to the object, so a
    // part at (3, 0, 0) with its centre of mass at (1, 0, 0) sits at (2, 0, 0) in Bullet's frame.
    btTransform child = record->bullet->getWorldTransform() * ToBt(part.position - record->com, part.rotation);
    btVector3 lo, hi;
    part.shape->shape()->getAabb(child, lo, hi);
    Bounds bounds;
    bounds.SetMinMax(FromBt(lo), FromBt(hi));
    return bounds;
}

}  // namespace engine::detail
