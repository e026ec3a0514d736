#pragma once
// Turns Bullet's contact manifolds into collision and trigger calls: enter once when two colliders start
// touching, stay every step they touch (while either is awake), exit once when they part.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collision.h"
#include "engine/physics/detail/PairTable.h"
#include "engine/physics/detail/Records.h"

namespace engine::detail {

class PhysicsWorldImpl;

class ContactTracker {
public:
    explicit ContactTracker(PhysicsWorldImpl& world);

    // After a step: which pairs began, go on and ended.
    void Collect(btDispatcher& dispatcher, std::uint64_t step);
    // The calls, in the order the pairs were found.
    void Deliver();
    // A collider left the simulation: its pairs end; the colliders it touched hear of it at the next step.
    void ColliderRemoved(Collider& collider, std::uint32_t slot);
    int pairCount() const { return static_cast<int>(pairs_.size()); }

private:
    enum class Phase : std::uint8_t { Enter, Stay, Exit };
    struct Pair {
        std::uint64_t key;
        std::uint32_t slotA, slotB;
        BodyRecord* recordA;
        BodyRecord* recordB;
        std::uint64_t seen;
        bool trigger;
    };
    struct Event {
        Phase phase;
        bool trigger;
        std::uint32_t slotA, slotB;
        std::uint32_t firstPoint, pointCount;
        Vector3 velocityA, velocityB;
        Vector3 impulseOnA;
    };
    // A pair ended because one collider left; the other hears its exit at the next delivery.
    struct LostPair {
        bool trigger;
        Ref<Collider> survivor;
        Ref<Collider> gone;
    };

    void Track(const btPersistentManifold& manifold, BodyRecord& a, BodyRecord& b, PartRecord& partA,
               PartRecord& partB, int childA, int childB);
    void Sweep();
    void RemovePair(std::size_t index);
    bool HasReceivers(PartRecord& part, BodyRecord& record);
    Vector3 VelocityOf(const BodyRecord& record) const;

    void DeliverLost();
    void DeliverCollision(Phase phase, Collider& self, Collider& other, Vector3 relativeVelocity, Vector3 impulse,
                          std::span<const ContactPoint> contacts);
    void DeliverTrigger(Phase phase, Collider& self, Collider& other);
    // Collects the behaviours to call for a collider: its own object's, then its body's object's.
    void GatherReceivers(Collider& collider);
    template <class Call>
    void CallEach(const char* what, Call&& call);

    PhysicsWorldImpl& world_;
    std::vector<Pair> pairs_;
    PairTable index_;
    std::vector<Event> events_;
    std::vector<ContactPoint> points_;
    std::vector<ContactPoint> flipped_;
    std::vector<LostPair> lost_;
    std::vector<LostPair> delivering_;
    std::vector<Behaviour*> receivers_;
    std::uint64_t step_ = 0;
};

}  // namespace engine::detail
