/*
 * Forwards static calls to the physics of whichever world is current at the time of the call. No
 * state is kept here, so the same call can give another answer once a different world is current.
 * Overloads of a query lead to the same world method and differ in how they take the ray or hand
 * back the hits.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
// Looked up on each call and not cached, so no reference is held across a change of world. Callers
// get a reference and have nothing to test, unlike LoadPhysicsSettings, which uses
// World::current() and PhysicsWorld::Find and checks both for null.
PhysicsWorld& Current() { return PhysicsWorld::Of(World::Current()); }
}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // The null pointer means that only the yes or no answer is wanted; the overloads below pass
    // the address of the caller's hit.
    return Current().Raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Current().Raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Current().Raycast(ray.origin, ray.direction, &hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    Current().RaycastAll(origin, direction, hits, maxDistance, layerMask, triggers);
    return hits;
}

int Physics::RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& hits, float maxDistance,
                        int layerMask, QueryTriggerInteraction triggers) {
    // A caller that queries often can keep one vector and reuse its storage, where the overload
    // above makes a new one each time.
    return Current().RaycastAll(origin, direction, hits, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> colliders;
    // The results are plain pointers, which do not keep the colliders alive.
    Current().OverlapSphere(center, radius, colliders, layerMask, triggers);
    return colliders;
}

int Physics::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& colliders, int layerMask,
                           QueryTriggerInteraction triggers) {
    return Current().OverlapSphere(center, radius, colliders, layerMask, triggers);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) { Current().IgnoreCollision(a, b, ignore); }
bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) { return Current().GetIgnoreCollision(a, b); }
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    Current().IgnoreLayerCollision(layerA, layerB, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return Current().GetIgnoreLayerCollision(layerA, layerB);
}

Vector3 Physics::gravity() { return Current().gravity(); }
// A later LoadPhysicsSettings hands the current world a complete new PhysicsSettings, gravity
// included; a value set here is not merged into it.
void Physics::SetGravity(Vector3 value) { Current().SetGravity(value); }
bool Physics::queriesHitTriggers() { return Current().queriesHitTriggers(); }
void Physics::SetQueriesHitTriggers(bool value) { Current().SetQueriesHitTriggers(value); }
int Physics::solverIterations() { return Current().solverIterations(); }
void Physics::SetSolverIterations(int iterations) { Current().SetSolverIterations(iterations); }
void Physics::SyncTransforms() { Current().SyncTransforms(); }

}  // namespace engine
