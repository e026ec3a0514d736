/*
 * Puts a thin public face on the physics of one engine world: calls on an instance are forwarded
 * to the PhysicsWorldImpl it owns, which holds the state. What is decided here is small: how a
 * world finds or gains its physics, the flip between "ignore" and "collide" for layers, and how a
 * query's trigger option is settled against the world's setting. That setting is read anew at each
 * query, so a change counts from the next one.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/World.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : PhysicsWorld(World::Current()) {}

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<detail::PhysicsWorldImpl>(world)) {}

// Defaulted here rather than in the header because unique_ptr must see the complete
// PhysicsWorldImpl to delete it, and the header only forward-declares that class.
PhysicsWorld::~PhysicsWorld() = default;

// Looks before adding, so a world that already has physics gets the same instance back; only a
// miss changes the world's subsystem list.
PhysicsWorld& PhysicsWorld::Of(World& world) {
    if (PhysicsWorld* found = Find(world)) return *found;
    return world.AddSubsystem<PhysicsWorld>(world);
}

PhysicsWorld* PhysicsWorld::Find(const World& world) { return world.GetSubsystem<PhysicsWorld>(); }

void PhysicsWorld::FixedStep(float stepSeconds) { impl_->Step(stepSeconds); }

// The world's objects go next; their colliders and bodies leave quietly.
void PhysicsWorld::Shutdown() { impl_->SetShuttingDown(); }

Vector3 PhysicsWorld::gravity() const { return impl_->gravity(); }
void PhysicsWorld::SetGravity(Vector3 value) { impl_->SetGravity(value); }
int PhysicsWorld::solverIterations() const { return impl_->solverIterations(); }
void PhysicsWorld::SetSolverIterations(int iterations) { impl_->SetSolverIterations(iterations); }
bool PhysicsWorld::queriesHitTriggers() const { return impl_->queriesHitTriggers(); }
void PhysicsWorld::SetQueriesHitTriggers(bool value) { impl_->SetQueriesHitTriggers(value); }

// The implementation keeps the opposite sense, whether two layers collide, so the flag is negated
// here and again in the getter.
void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    impl_->SetLayersCollide(layerA, layerB, !ignore);
}
bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return !impl_->LayersCollide(layerA, layerB);
}
void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) { impl_->IgnoreCollision(a, b, ignore); }
bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    return impl_->CollisionIgnored(a, b);
}

namespace {
// An explicit choice wins over the world's setting: with the setting true, UseGlobal gives true,
// Collide gives true and any other value gives false.
bool HitsTriggers(QueryTriggerInteraction triggers, bool global) {
    return triggers == QueryTriggerInteraction::UseGlobal ? global : triggers == QueryTriggerInteraction::Collide;
}
}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
    return impl_->Raycast(origin, direction, hit, maxDistance, layerMask,
                          HitsTriggers(triggers, impl_->queriesHitTriggers()));
}

int PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& hits, float maxDistance,
                             int layerMask, QueryTriggerInteraction triggers) {
    return impl_->RaycastAll(origin, direction, hits, maxDistance, layerMask,
                             HitsTriggers(triggers, impl_->queriesHitTriggers()));
}

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& colliders, int layerMask,
                                QueryTriggerInteraction triggers) {
    return impl_->OverlapSphere(center, radius, colliders, layerMask,
                                HitsTriggers(triggers, impl_->queriesHitTriggers()));
}

void PhysicsWorld::SyncTransforms() { impl_->SyncTransforms(); }

int PhysicsWorld::bodyCount() const { return impl_->bodyCount(); }
int PhysicsWorld::awakeBodyCount() const { return impl_->awakeBodyCount(); }
int PhysicsWorld::contactPairCount() const { return impl_->contactPairCount(); }

}  // namespace engine
