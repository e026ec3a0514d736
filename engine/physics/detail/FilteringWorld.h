#pragma once
#include <btBulletDynamicsCommon.h>

namespace engine::detail {

class PhysicsWorldImpl;

// Bullet's world with one addition: after the narrow phase, contact points between colliders that must not
// collide (ignored pairs, layers that do not meet) are dropped before the solver sees them. Only bodies whose
// colliders differ in this way need it; whole pairs are filtered earlier, in the broadphase.
class FilteringWorld final : public btDiscreteDynamicsWorld {
public:
    FilteringWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                   btCollisionConfiguration* configuration, const PhysicsWorldImpl& owner);
    void performDiscreteCollisionDetection() override;

private:
    void DropFilteredPoints();
    const PhysicsWorldImpl& owner_;
};

// Combines the materials of the two colliders of a new contact point (friction: geometric mean; bounciness:
// the larger). Called by Bullet for objects flagged for it.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* a, int partA, int indexA,
                      const btCollisionObjectWrapper* b, int partB, int indexB);

}  // namespace engine::detail
