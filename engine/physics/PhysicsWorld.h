#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class World;
class Collider;
namespace detail {
class PhysicsWorldImpl;
}

// The simulation of one world: bodies, colliders and joints of its objects, stepped every physics step, with
// the contact and joint-break calls delivered right after. The app adds it when it makes the world; otherwise
// the first collider, body or query adds it through Of() (not from inside another subsystem's hook, which would
// change the world's list of subsystems while it is being walked). Game code usually goes through Physics.
class PhysicsWorld final : public Subsystem {
public:
    PhysicsWorld();  // of the current world
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world's physics, added on first use.
    static PhysicsWorld& Of(World& world);
    static PhysicsWorld* Find(const World& world);

    void FixedStep(float stepSeconds) override;
    void Shutdown() override;

    Vector3 gravity() const;
    void SetGravity(Vector3 value);
    int solverIterations() const;
    void SetSolverIterations(int iterations);
    bool queriesHitTriggers() const;
    void SetQueriesHitTriggers(bool value);

    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers);
    // Every collider the ray passes, nearest hit of each, in no particular order; returns the count.
    int RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& hits, float maxDistance,
                   int layerMask, QueryTriggerInteraction triggers);
    // Colliders touching or inside the sphere; returns the count.
    int OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& colliders, int layerMask,
                      QueryTriggerInteraction triggers);

    // Places every body and collider the game has moved since the last step (steps do this themselves).
    void SyncTransforms();

    // Figures for tests, reports and the developer panel.
    int bodyCount() const;
    int awakeBodyCount() const;
    int contactPairCount() const;

    detail::PhysicsWorldImpl& impl() { return *impl_; }

private:
    std::unique_ptr<detail::PhysicsWorldImpl> impl_;
};

}  // namespace engine
