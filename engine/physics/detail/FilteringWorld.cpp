/*
 * Runs Bullet's collision detection, then strikes out contact points between parts that may not
 * meet, and mixes materials for points on objects flagged for it. Both jobs start from the body
 * records behind the two Bullet objects, where a point's child index picks the part on either
 * side. The material callback runs while detection adds points, so it comes before the pruning.
 */
#include "engine/physics/detail/FilteringWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine::detail {

FilteringWorld::FilteringWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                               btConstraintSolver* solver, btCollisionConfiguration* configuration,
                               const PhysicsWorldImpl& owner)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), owner_(owner) {}

void FilteringWorld::performDiscreteCollisionDetection() {
    btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
    if (owner_.anyMixedFiltering()) DropFilteredPoints();
}

void FilteringWorld::DropFilteredPoints() {
    btDispatcher* dispatcher = getDispatcher();
    const int count = dispatcher->getNumManifolds();
    for (int m = 0; m < count; ++m) {
        btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
        BodyRecord* a = RecordOf(manifold->getBody0());
        BodyRecord* b = RecordOf(manifold->getBody1());
        if (!a || !b || (!a->mixedFiltering && !b->mixedFiltering)) continue;
        // Goes backwards because Bullet fills the hole with the last point, which has then already
        // been judged.
        for (int i = manifold->getNumContacts() - 1; i >= 0; --i) {
            const btManifoldPoint& point = manifold->getContactPoint(i);
            if (!owner_.PartsCollide(a->PartFor(point.m_index0), b->PartFor(point.m_index1))) {
                manifold->removeContactPoint(i);
            }
        }
    }
}

bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                      const btCollisionObjectWrapper* b, int, int indexB) {
    BodyRecord* ra = RecordOf(a->getCollisionObject());
    BodyRecord* rb = RecordOf(b->getCollisionObject());
    if (!ra || !rb || ra->parts.empty() || rb->parts.empty()) return false;
    const PhysicMaterial& ma = ra->PartFor(indexA).material;
    const PhysicMaterial& mb = rb->PartFor(indexB).material;
    // Frictions 0.4 and 0.9 give sqrt(0.36) = 0.6. A negative friction counts as zero, which keeps
    // the root real.
    point.m_combinedFriction = std::sqrt(std::max(0.0f, ma.friction) * std::max(0.0f, mb.friction));
    point.m_combinedRestitution = std::clamp(std::max(ma.bounciness, mb.bounciness), 0.0f, 1.0f);
    return true;
}

}  // namespace engine::detail
