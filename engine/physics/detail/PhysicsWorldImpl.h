/*
 * Ties a Bullet simulation to the scene's bodies, colliders and joints: the world object owns
 * Bullet's parts and the records that link components to them. A joint change that needs a new
 * constraint only queues the joint's record, and the constraint is built later, once the bodies it
 * needs are in the simulation. Queries flush waiting changes first, then run through Bullet and
 * map the objects it reports back to records and colliders. Joint breaks are noted in one pass and
 * handed to scene behaviours in another.
 */
#pragma once
// The physics world's inside: Bullet's world and the records that tie it to scene objects.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/detail/FilteringWorld.h"
#include "engine/physics/detail/Records.h"
#include "engine/physics/detail/ShapeCache.h"

namespace engine {
class World;
}

namespace engine::detail {

class ContactTracker;
class FilteringWorld;

// Broadphase pairs pass when the records may touch at all (layers, bodies, ignored colliders).
class PairFilter final : public btOverlapFilterCallback {
public:
    // Binds the reference and reads nothing through it, so the filter can be a member of the very
    // world it refers to, constructed before that world is complete.
    explicit PairFilter(const class PhysicsWorldImpl& world) : world_(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

private:
    const PhysicsWorldImpl& world_;
};

class PhysicsWorldImpl {
public:
    explicit PhysicsWorldImpl(World& world);
    // Defined out of line because contacts_ is a unique_ptr to a type only forward declared here,
    // and destroying it needs the complete type.
    ~PhysicsWorldImpl();
    PhysicsWorldImpl(const PhysicsWorldImpl&) = delete;
    PhysicsWorldImpl& operator=(const PhysicsWorldImpl&) = delete;

    World& world() const { return world_; }
    btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }
    btCollisionDispatcher& dispatcher() { return *dispatcher_; }
    float stepSeconds() const;
    std::uint64_t stepCount() const { return stepCount_; }
    void SetShuttingDown() { shuttingDown_ = true; }

    // ---- Components joining and leaving ----
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);         // geometry or material
    void ColliderTriggerChanged(Collider& collider);  // moves between body parts and triggers
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    void JointChanged(JointRecord& record, JointChange change);

    // ---- Body settings ----
    void ApplyBodySettings(BodyRecord& record);
    void ApplyMass(BodyRecord& record);
    void ApplyContinuousCollision(BodyRecord& record);
    void BodyModeChanged(BodyRecord& record);  // kinematic switch, at the next step
    void MarkDirty(BodyRecord& record);        // shape or centre of mass, before the next step or query
    void Activate(BodyRecord& record);

    // ---- The step ----
    // Places new colliders and rebuilds changed records (also before queries).
    void Flush();
    // Moves the simulation to where the game has put transforms.
    void SyncTransforms();
    void Step(float seconds);

    // ---- Settings ----
    Vector3 gravity() const { return gravity_; }
    void SetGravity(Vector3 value);
    int solverIterations() const;
    void SetSolverIterations(int iterations);
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool value) { queriesHitTriggers_ = value; }
    void ApplySettings(const PhysicsSettings& settings);
    float sleepLinear() const { return sleepLinear_; }
    float sleepAngular() const { return sleepAngular_; }

    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;
    void IgnoreCollision(Collider& a, Collider& b, bool ignore);
    bool CollisionIgnored(const Collider& a, const Collider& b) const;
    void ForgetIgnores(Collider& collider);

    // ---- Filtering ----
    bool ObjectsMayTouch(const btCollisionObject& a, const btCollisionObject& b) const;
    void UpdateFilterWord(BodyRecord& record);
    bool PartsCollide(const PartRecord& a, const PartRecord& b) const;
    bool anyMixedFiltering() const { return mixedRecords_ > 0; }

    // ---- Contacts ----
    Collider* ColliderInSlot(std::uint32_t slot) const {
        // An index past the end gives null instead of reading outside the vector: with 3 entries,
        // slot 3 returns null.
        return slot < slots_.size() ? slots_[slot] : nullptr;
    }
    // The body whose object receives a collider's calls besides the collider's own object, or null.
    static Rigidbody* BodyOf(const BodyRecord& record);

    // ---- Queries ----
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, int layerMask,
                 bool hitTriggers);
    int RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& hits, float maxDistance,
                   int layerMask, bool hitTriggers);
    int OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& colliders, int layerMask,
                      bool hitTriggers);
    // Flushes first, so it can change the simulation; the record overload below reads the Bullet
    // shape as it stands.
    Bounds BoundsOf(const Collider& collider);
    Bounds BoundsOf(const BodyRecord& record);

    // ---- Joints ----
    float JointPosition(const JointRecord& record, int axis);
    // Axes 0 to 2 are linear and 3 to 5 angular, here as in JointPosition, so axis 4 is the
    // angular y axis. Both return 0 while the joint has no constraint.
    float JointVelocity(const JointRecord& record, int axis);

    // ---- Figures ----
    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    int awakeBodyCount() const;
    int contactPairCount() const;

private:
    friend class ContactTracker;
    struct IgnoredPair {
        std::uint64_t a, b;
        // Memberwise, so {3, 7} and {7, 3} are different pairs: storing and looking up must form a
        // pair in the same order.
        bool operator==(const IgnoredPair&) const = default;
    };
    struct IgnoredPairHash {
        // {2, 5} hashes the value 67. Large ids wrap around in the unsigned arithmetic, which
        // affects only the spread, since equality decides membership.
        std::size_t operator()(const IgnoredPair& p) const { return std::hash<std::uint64_t>()(p.a * 31 + p.b); }
    };
    static IgnoredPair MakeIgnoredPair(const Collider& a, const Collider& b);

    BodyRecord* NewRecord(RecordKind kind);
    void FreeRecord(BodyRecord* record);
    void AddToList(std::vector<BodyRecord*>& list, BodyRecord* record);
    void RemoveFromList(std::vector<BodyRecord*>& list, BodyRecord* record);
    std::vector<BodyRecord*>& ListOf(RecordKind kind);

    std::uint32_t AllocateSlot(Collider& collider);
    void ReleaseSlot(std::uint32_t slot);
    Rigidbody* NearestBody(const Collider& collider) const;
    void AdoptColliders(BodyRecord& body);
    void AdoptFrom(GameObject& object, BodyRecord& body);
    void Requeue(Collider& collider);
    void Place(Collider& collider);
    void DetachPart(Collider& collider);
    void RemoveFromSimulation(BodyRecord& record);
    void Retire(BodyRecord* record);
    void WakeTouching();
    void RemoveLeaving();
    void Rebuild(BodyRecord& record);
    void BuildParts(BodyRecord& record);
    void BuildBodyShape(BodyRecord& record);
    void ApplyMaterials(BodyRecord& record);
    void UpdateFiltering(BodyRecord& record);
    void Insert(BodyRecord& record);
    void ApplyMode(BodyRecord& record);
    void PlaceInWorld(BodyRecord& record);
    bool SyncBody(BodyRecord& record);
    bool SyncFollower(BodyRecord& record);
    bool PollLayers(BodyRecord& record);
    void RefreshFiltering(BodyRecord& record);
    void MarkDisturbed(BodyRecord& record);
    bool FullyIgnored(const BodyRecord& a, const BodyRecord& b) const;
    void UpdateDamping();
    void ApplyDamping(BodyRecord& record, float step);
    void WriteBack();
    void SyncBodies(bool beforeStep);
    void CapturePreStep(BodyRecord& record);

    void DetachJoints(BodyRecord& record);
    // With keepBases only the two origins are computed anew, for a moved anchor. Taking the bases
    // again would make the pose of this moment the new rest pose when no rest rotation is set.
    void ComputeFrames(JointRecord& record, Rigidbody& own, Rigidbody* connected, bool keepBases);
    void BuildJoint(JointRecord& record);
    // Needs a built constraint and a live joint component, since it dereferences both without a
    // check.
    void ApplyJointSettings(JointRecord& record);
    void DestroyConstraint(JointRecord& record);
    // The order around a solve matters: PrepareJoints switches motors for the coming solve,
    // CheckJointBreaks reads the forces that solve left, and DeliverJointBreaks then runs scene
    // code, outside the loop over joints_.
    void PrepareJoints();
    void CheckJointBreaks();
    void DeliverJointBreaks();

    World& world_;
    PhysicsSettings settings_;
    Vector3 gravity_;
    bool queriesHitTriggers_ = true;
    float sleepLinear_ = 0.3f;
    float sleepAngular_ = 0.4f;
    std::array<std::uint32_t, 32> collisionMasks_{};

    // Members are destroyed last to first, so dynamics_ goes before the solver, broadphase,
    // dispatcher and configuration it works with. Bullet's world holds plain pointers to them and
    // still uses some in its destructor, so keep this order.
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<FilteringWorld> dynamics_;
    PairFilter filter_;
    btEmptyShape emptyShape_;
    ShapeCache shapes_;
    std::unique_ptr<ContactTracker> contacts_;

    // Held by pointer so that a record keeps its address when the vector grows; the lists below
    // store raw record pointers.
    std::vector<std::unique_ptr<BodyRecord>> records_;
    std::vector<BodyRecord*> freeRecords_;
    std::vector<BodyRecord*> bodies_, statics_, triggers_;
    std::vector<BodyRecord*> newBodies_;
    std::vector<BodyRecord*> dirty_;
    std::vector<Collider*> pending_;
    std::vector<SharedShape*> retiredShapes_;
    std::vector<Collider*> placing_;
    std::vector<Collider*> requeue_;
    std::vector<Collider*> adopting_;
    std::vector<BodyRecord*> disturbed_;
    std::vector<BodyRecord*> leaving_;
    std::uint32_t nextBodyId_ = 1;
    std::vector<std::uint32_t> freeBodyIds_;
    float dampingStep_ = 0;

    // Starts with one null entry, so index 0 exists and names no collider.
    std::vector<Collider*> slots_{nullptr};
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> quarantinedSlots_;

    std::unordered_set<IgnoredPair, IgnoredPairHash> ignored_;
    int mixedRecords_ = 0;

    // The order is not stable: RemoveJoint moves the last record into the gap and updates its
    // listIndex.
    std::vector<std::unique_ptr<JointRecord>> joints_;
    // A record is entered once, guarded by its queued flag, and must be erased here before it is
    // freed.
    std::vector<JointRecord*> dirtyJoints_;
    // The joint is held as a Ref because the component may be destroyed between the break and its
    // delivery, which then skips it.
    struct JointBreak {
        Ref<Joint> joint;
        // Size of the force at the break, even when it was the torque that exceeded its limit.
        float force;
    };
    std::vector<JointBreak> jointBreaks_;

    std::uint64_t stepCount_ = 0;
    bool flushing_ = false;
    bool shuttingDown_ = false;
};

}  // namespace engine::detail
