/*
 * Keeps a Bullet world in step with the game's bodies and colliders through pooled records, each
 * holding one Bullet object and its collider parts. Colliders that join and records that change
 * shape are queued, and a flush then removes, adopts, places, rebuilds and joins in that order. A
 * step syncs transforms, wakes what was disturbed, runs Bullet once, writes poses back, then
 * delivers contacts and joint breaks. The broadphase judges pairs by filter words stored in the
 * Bullet objects, so these must be refreshed whenever layers, ignored pairs, parts or body mode
 * change.
 */
#include "engine/physics/detail/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/FilteringWorld.h"

namespace engine::detail {
namespace {

// An exact test on purpose: a rotation that is only nearly identity, or identity with w = -1,
// fails it and merely costs the body a compound shape.
bool IsIdentity(Quaternion q) { return q.x == 0 && q.y == 0 && q.z == 0 && q.w == 1; }

// With 4 vertices the indices 0 to 3 pass and 4 or -1 fails; 7 indices fail because they do not
// form whole triangles. An empty list passes.
bool ValidTriangles(const CollisionMesh& mesh) {
    if (mesh.triangles.size() % 3 != 0) return false;
    const auto count = static_cast<int>(mesh.vertices.size());
    return std::all_of(mesh.triangles.begin(), mesh.triangles.end(), [&](int i) { return i >= 0 && i < count; });
}

// Bullet picks a pair's collision algorithm by the shapes' types; a shape of another type needs new ones.
bool NeedsNewAlgorithms(const btCollisionShape* before, const btCollisionShape* after) {
    return before != after && (!before || !after || before->getShapeType() != after->getShapeType());
}

// Layers index the 32 collision masks and are shifted into a 32-bit word, so a value such as 40 or
// -1 must become a real layer; it becomes layer 0.
int ClampLayer(int layer) { return layer >= 0 && layer < 32 ? layer : 0; }

// The game's drag means v *= 1 - dt x drag each step (never below zero); Bullet damps by v *= (1 - d)^dt. Very
// strong drag needs a d too close to 1 for single precision: such bodies are damped here, before each step.
struct Damping {
    float bullet = 0;  // for Bullet
    float keep = 1;    // applied by the world instead, when below 1
};

Damping DampingFor(float drag, float step) {
    if (drag <= 0 || step <= 0) return {};
    // Solves (1 - d)^step = keep for d. With drag 1 and a step of 0.02, keep is 0.98, remaining is
    // 0.98^50, about 0.364, and d is about 0.636; Bullet's (1 - 0.636)^0.02 gives 0.98 again. Drag
    // 60 would make keep negative, so it stops at 0 and the body loses all its speed in one step.
    double keep = std::max(0.0, 1.0 - static_cast<double>(step) * drag);
    double remaining = std::pow(keep, 1.0 / step);
    if (keep > 0 && remaining < 1e-30) return {0, static_cast<float>(keep)};
    return {static_cast<float>(std::clamp(1.0 - remaining, 0.0, 1.0)), 1};
}

// Removes without keeping the order: the last item takes the place of the removed one. An item
// that is not in the list is ignored.
template <class T>
void SwapRemove(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

// All bits set, so Bullet's own group and mask values exclude nothing; which pairs may touch is
// left to PairFilter.
constexpr int kAllGroups = -1;

}  // namespace

// ---- Set-up ----

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    return world_.ObjectsMayTouch(*static_cast<const btCollisionObject*>(a->m_clientObject),
                                  *static_cast<const btCollisionObject*>(b->m_clientObject));
}

PhysicsWorldImpl::PhysicsWorldImpl(World& world) : world_(world), filter_(*this) {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 8192;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 8192;
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>(info);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    // This callback replaces Bullet's group test for new overlapping pairs. The cache keeps only
    // the pointer, so filter_ must live as long as the broadphase.
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<FilteringWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                 configuration_.get(), *this);
    // Sleeping and static objects keep their bounds; whatever moves them updates them.
    dynamics_->setForceUpdateAllAabbs(false);
    // A process-wide Bullet global, not a setting of this world. Bullet calls it only for contacts
    // where an object carries the custom material flag, which ApplyMaterials sets or clears.
    gContactAddedCallback = &CombineMaterials;
    contacts_ = std::make_unique<ContactTracker>(*this);
    // Comes last because it writes gravity and solver iterations straight into dynamics_, which
    // must exist by then.
    ApplySettings(PhysicsSettings::Defaults());
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    // Set first, so that a record retired from here on is freed at once instead of waiting for a
    // flush that will not come.
    shuttingDown_ = true;
    for (auto& joint : joints_) {
        // Constraints refer to the bodies they join, so they go before any body does.
        DestroyConstraint(*joint);
        if (joint->joint) joint->joint->record_ = nullptr;
    }
    for (BodyRecord* record : leaving_) RemoveFromSimulation(*record);
    for (auto& record : records_) {
        // Records on the free list have already given up their Bullet object and parts.
        if (!record->live) continue;
        for (PartRecord& part : record->parts) {
            // Colliders can outlive this world; clearing their links leaves them no pointer into
            // records about to vanish.
            part.collider->link_ = {};
        }
        if (record->kind == RecordKind::Body && record->rigidbody) record->rigidbody->record_ = nullptr;
        RemoveFromSimulation(*record);
        // The object was built inside the record's own storage with placement new, so it is
        // destroyed by hand and never deleted. The compound follows it, and the shared shapes the
        // compound refers to are released after that.
        record->bullet->~btCollisionObject();
        record->bullet = nullptr;
        delete record->compound;
        record->compound = nullptr;
        for (PartRecord& part : record->parts) shapes_.Release(part.shape);
        record->parts.clear();
        record->live = false;
    }
    for (Collider* collider : pending_) collider->link_ = {};
    for (SharedShape* shape : retiredShapes_) shapes_.Release(shape);
}

float PhysicsWorldImpl::stepSeconds() const { return world_.clock().fixedDeltaTime; }

void PhysicsWorldImpl::ApplySettings(const PhysicsSettings& settings) {
    settings_ = settings;
    // The masks, sleep thresholds and gravity are stored before the loops below, because those
    // loops read them from the members and not from the argument.
    collisionMasks_ = settings.collisionMasks;
    queriesHitTriggers_ = settings.queriesHitTriggers;
    sleepLinear_ = settings.sleepLinearVelocity;
    sleepAngular_ = settings.sleepAngularVelocity;
    gDeactivationTime = settings.sleepTime;
    SetSolverIterations(settings.solverIterations);
    SetGravity(settings.gravity);
    for (BodyRecord* record : bodies_) ApplyBodySettings(*record);
    for (BodyRecord* record : bodies_) RefreshFiltering(*record);
    for (BodyRecord* record : statics_) RefreshFiltering(*record);
    for (BodyRecord* record : triggers_) RefreshFiltering(*record);
}

void PhysicsWorldImpl::SetGravity(Vector3 value) {
    gravity_ = value;
    dynamics_->setGravity(ToBt(value));
    // Bullet's own setGravity passes over sleeping bodies, so each body that uses gravity gets the
    // new value here as well.
    for (BodyRecord* record : bodies_) {
        if (record->rigidbody->useGravity_) record->body()->setGravity(ToBt(value));
    }
}

int PhysicsWorldImpl::solverIterations() const { return dynamics_->getSolverInfo().m_numIterations; }

void PhysicsWorldImpl::SetSolverIterations(int iterations) {
    dynamics_->getSolverInfo().m_numIterations = std::clamp(iterations, 1, 255);
}

// ---- Records ----

BodyRecord* PhysicsWorldImpl::NewRecord(RecordKind kind) {
    BodyRecord* record;
    // Records are reused but their addresses never move: Bullet user pointers, collider links and
    // several lists point at them. The caller still has to create the Bullet object in the
    // record's storage.
    if (freeRecords_.empty()) {
        records_.push_back(std::make_unique<BodyRecord>());
        record = records_.back().get();
    } else {
        record = freeRecords_.back();
        freeRecords_.pop_back();
    }
    record->kind = kind;
    record->live = true;
    record->structureDirty = false;
    AddToList(ListOf(kind), record);
    return record;
}

// Returns a record to the pool. It must be out of the simulation by now, since its Bullet object
// is destroyed here while a world that still listed it would keep the pointer.
void PhysicsWorldImpl::FreeRecord(BodyRecord* record) {
    if (record->listIndex >= 0) RemoveFromList(ListOf(record->kind), record);
    if (record->bodyId) freeBodyIds_.push_back(record->bodyId);
    if (record->mixedFiltering) --mixedRecords_;
    record->bullet->~btCollisionObject();
    record->bullet = nullptr;
    // Retired and not released: the compound, deleted just below, still refers to these shapes.
    for (PartRecord& part : record->parts) retiredShapes_.push_back(part.shape);
    record->parts.clear();
    delete record->compound;
    // Keep the parts' storage for the next user of the record.
    std::vector<PartRecord> parts = std::move(record->parts);
    // Destroying and constructing in place resets every field to its default, so that no flag,
    // owner or id reaches the next user. The parts vector was moved out first because the
    // destructor would free its storage.
    record->~BodyRecord();
    new (record) BodyRecord();
    record->parts = std::move(parts);
    freeRecords_.push_back(record);
}

std::vector<BodyRecord*>& PhysicsWorldImpl::ListOf(RecordKind kind) {
    switch (kind) {
        case RecordKind::Body:
            return bodies_;
        case RecordKind::Trigger:
            return triggers_;
        case RecordKind::Static:
            break;
    }
    return statics_;
}

void PhysicsWorldImpl::AddToList(std::vector<BodyRecord*>& list, BodyRecord* record) {
    record->listIndex = static_cast<int>(list.size());
    list.push_back(record);
}

void PhysicsWorldImpl::RemoveFromList(std::vector<BodyRecord*>& list, BodyRecord* record) {
    auto index = static_cast<std::size_t>(record->listIndex);
    // The index is checked against the list itself, so a stale or missing one removes nothing.
    if (record->listIndex < 0 || index >= list.size() || list[index] != record) return;
    list[index] = list.back();
    // The moved record learns its new index before the removed one is set to -1. When both are the
    // same record, the order leaves it at -1 as it should.
    list[index]->listIndex = static_cast<int>(index);
    list.pop_back();
    record->listIndex = -1;
}

std::uint32_t PhysicsWorldImpl::AllocateSlot(Collider& collider) {
    std::uint32_t slot;
    if (freeSlots_.empty()) {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(&collider);
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
        slots_[slot] = &collider;
    }
    return slot;
}

void PhysicsWorldImpl::ReleaseSlot(std::uint32_t slot) {
    slots_[slot] = nullptr;
    // Not reused before the next step, so that calls queued in this one cannot reach a newcomer.
    quarantinedSlots_.push_back(slot);
}

// For a trigger this is the body it is attached to, or null when it has none.
Rigidbody* PhysicsWorldImpl::BodyOf(const BodyRecord& record) {
    return record.kind == RecordKind::Static ? nullptr : record.rigidbody;
}

// Starts at the collider's own object and climbs through the parents. A body without a record, or
// one in another world, is passed over, so the collider may end up on a body further up.
Rigidbody* PhysicsWorldImpl::NearestBody(const Collider& collider) const {
    for (const GameObject* object = &collider.gameObject(); object; object = object->parentObject()) {
        for (const auto& component : object->components()) {
            auto* body = dynamic_cast<Rigidbody*>(component.get());
            if (body && body->record_ && body->world_ == this) return body;
        }
    }
    return nullptr;
}

// ---- Components joining and leaving ----

void PhysicsWorldImpl::AddBody(Rigidbody& rb) {
    // Creates the Bullet body but does not insert it: the flush does that through Rebuild and
    // ApplyMode, once the colliders are known.
    if (rb.record_) return;
    BodyRecord* record = NewRecord(RecordKind::Body);
    record->rigidbody = &rb;
    record->object = &rb.gameObject();
    record->transform = &rb.transform();
    record->kinematic = rb.isKinematic_;
    // Ids are reused to keep them small, since they share one int with the flags in the filter
    // word. There 0 means no body.
    if (freeBodyIds_.empty()) {
        record->bodyId = nextBodyId_++;
    } else {
        record->bodyId = freeBodyIds_.back();
        freeBodyIds_.pop_back();
    }
    // The shape and the inertia are placeholders until the rebuild. No motion state is given, so
    // poses are copied by PlaceInWorld and WriteBack instead.
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, &emptyShape_, btVector3(1, 1, 1));
    auto* body = new (record->storage) btRigidBody(info);
    record->bullet = body;
    body->setUserPointer(record);
    body->setLinearVelocity(ToBt(rb.initialVelocity_));
    body->setAngularVelocity(ToBt(rb.initialAngularVelocity_));
    // The starting velocities are used up here; if the body leaves and joins again they are not
    // applied a second time.
    rb.initialVelocity_ = {};
    rb.initialAngularVelocity_ = {};
    rb.record_ = record;
    newBodies_.push_back(record);
    MarkDirty(*record);
}

void PhysicsWorldImpl::RemoveBody(Rigidbody& rb) {
    BodyRecord* record = rb.record_;
    if (!record) return;
    // Its colliders become static, or join a body further up, at the next placement.
    std::vector<Collider*> colliders;
    // The colliders are copied out first because RemoveCollider below shrinks both the parts and
    // the list of triggers.
    for (const PartRecord& part : record->parts) colliders.push_back(part.collider);
    for (BodyRecord* trigger : triggers_) {
        if (trigger->owner == record) colliders.push_back(trigger->parts.front().collider);
    }
    for (Collider* collider : colliders) RemoveCollider(*collider);
    DetachJoints(*record);
    SwapRemove(newBodies_, record);
    // Cleared before the colliders are queued again, so that NearestBody no longer finds this body
    // when they are placed.
    rb.record_ = nullptr;
    Retire(record);
    if (!shuttingDown_) {
        for (Collider* collider : colliders) AddCollider(*collider);
    }
}

void PhysicsWorldImpl::AddCollider(Collider& collider) {
    auto& link = collider.link_;
    link.world = this;
    // A collider is either queued or placed, never both, so adding it twice does nothing. The
    // pending number is its index in pending_ and allows removal without a search.
    if (link.pending >= 0 || link.record) return;
    link.pending = static_cast<int>(pending_.size());
    pending_.push_back(&collider);
}

void PhysicsWorldImpl::RemoveCollider(Collider& collider) {
    auto& link = collider.link_;
    if (link.pending >= 0) {
        auto index = static_cast<std::size_t>(link.pending);
        pending_[index] = pending_.back();
        // The collider moved into the gap gets its new index first; if it is the removed one
        // itself, the -1 below still wins.
        pending_[index]->link_.pending = static_cast<int>(index);
        pending_.pop_back();
        link.pending = -1;
    }
    if (link.slot) {
        // The tracker is told while the slot still stands for this collider; ReleaseSlot empties
        // it right after.
        if (!shuttingDown_) contacts_->ColliderRemoved(collider, link.slot);
        ReleaseSlot(link.slot);
        link.slot = 0;
    }
    if (link.record) DetachPart(collider);
}

// Takes the collider out and queues it for placement. It gets a new slot then, so contacts it had
// are not carried over.
void PhysicsWorldImpl::Requeue(Collider& collider) {
    RemoveCollider(collider);
    AddCollider(collider);
}

void PhysicsWorldImpl::ColliderChanged(Collider& collider) {
    if (collider.link_.record) MarkDirty(*collider.link_.record);
}

void PhysicsWorldImpl::ColliderTriggerChanged(Collider& collider) {
    // Triggers and solid colliders live in different kinds of record, so a switch needs a new
    // placement. A collider still in the queue has isTrigger_ read when it is placed.
    if (collider.link_.record) Requeue(collider);
}

void PhysicsWorldImpl::DetachPart(Collider& collider) {
    auto& link = collider.link_;
    BodyRecord* record = link.record;
    auto index = static_cast<std::size_t>(link.part);
    link.record = nullptr;
    link.part = -1;
    // Statics and triggers hold exactly one collider, so the whole record goes with it.
    if (record->kind != RecordKind::Body) {
        Retire(record);
        return;
    }
    // The Bullet shape keeps pointing at the old shapes until the rebuild: retire rather than release them.
    retiredShapes_.push_back(record->parts[index].shape);
    record->parts[index].shape = nullptr;
    record->parts.erase(record->parts.begin() + static_cast<std::ptrdiff_t>(index));
    // Later parts move down by one: after part 1 of 4 is removed, parts 2 and 3 become 1 and 2,
    // and their colliders must know it.
    for (std::size_t i = index; i < record->parts.size(); ++i) {
        record->parts[i].collider->link_.part = static_cast<int>(i);
    }
    MarkDirty(*record);
}

void PhysicsWorldImpl::RemoveFromSimulation(BodyRecord& record) {
    // Makes a second call harmless; the destructor relies on this for leaving records, which it
    // reaches twice.
    if (!record.inWorld) return;
    if (record.kind == RecordKind::Body) {
        dynamics_->removeRigidBody(record.body());
    } else {
        dynamics_->removeCollisionObject(record.bullet);
    }
    record.inWorld = false;
}

// A record whose component has gone. Its Bullet object stays until the next flush, which first wakes whatever
// touched it (all leaving records in one pass over the contacts), so nothing is left resting on air.
void PhysicsWorldImpl::Retire(BodyRecord* record) {
    // An object that never entered the world has no contacts to wake, so it can be freed at once.
    if (!record->inWorld || shuttingDown_) {
        RemoveFromSimulation(*record);
        FreeRecord(record);
        return;
    }
    RemoveFromList(ListOf(record->kind), record);
    if (record->mixedFiltering) --mixedRecords_;
    // Cleared after the count is lowered, so that FreeRecord does not lower it a second time.
    record->mixedFiltering = false;
    for (PartRecord& part : record->parts) retiredShapes_.push_back(part.shape);
    record->parts.clear();
    record->rigidbody = nullptr;
    record->owner = nullptr;
    // The record stays live but must not be rebuilt: an entry left in dirty_ is skipped because
    // structureDirty is false.
    record->structureDirty = record->modeDirty = record->moveTargetSet = false;
    record->leaving = true;
    // With the leaving flag the word says empty, so the broadphase forms no new pairs with the
    // object. The contacts it already has remain for WakeTouching to read.
    UpdateFilterWord(*record);
    leaving_.push_back(record);
}

void PhysicsWorldImpl::WakeTouching() {
    if (disturbed_.empty() && leaving_.empty()) return;
    const int count = dispatcher_->getNumManifolds();
    for (int m = 0; m < count; ++m) {
        const btPersistentManifold& manifold = *dispatcher_->getManifoldByIndexInternal(m);
        // A manifold without points only says that the bounds are close; it carries nothing that
        // could have been resting on the other object.
        if (manifold.getNumContacts() == 0) continue;
        BodyRecord* a = RecordOf(manifold.getBody0());
        BodyRecord* b = RecordOf(manifold.getBody1());
        if (!a || !b) continue;
        if ((a->disturbed || a->leaving) && !b->leaving) Activate(*b);
        if ((b->disturbed || b->leaving) && !a->leaving) Activate(*a);
    }
    // Flags and list are cleared together, since MarkDisturbed uses the flag to decide whether a
    // record is already listed.
    for (BodyRecord* record : disturbed_) record->disturbed = false;
    disturbed_.clear();
}

void PhysicsWorldImpl::RemoveLeaving() {
    for (BodyRecord* record : leaving_) {
        RemoveFromSimulation(*record);
        // Retire already took the record off its list, and this keeps FreeRecord from trying
        // again.
        record->listIndex = -1;
        FreeRecord(record);
    }
    leaving_.clear();
}

void PhysicsWorldImpl::MarkDirty(BodyRecord& record) {
    // The flag keeps a record from being queued twice. Rebuild clears it first, so a change made
    // during the rebuild queues the record again.
    if (record.structureDirty) return;
    record.structureDirty = true;
    dirty_.push_back(&record);
}

void PhysicsWorldImpl::MarkDisturbed(BodyRecord& record) {
    if (record.disturbed) return;
    record.disturbed = true;
    disturbed_.push_back(&record);
}

// Only a note: SyncBodies makes the switch in ApplyMode, or Rebuild does if it gets to the body
// first.
void PhysicsWorldImpl::BodyModeChanged(BodyRecord& record) { record.modeDirty = true; }

void PhysicsWorldImpl::Activate(BodyRecord& record) {
    // Waking a trigger wakes the body that owns it. Statics have no owner, so nothing happens for
    // them.
    BodyRecord* body = record.kind == RecordKind::Body ? &record : record.owner;
    if (body && body->inWorld && !body->leaving) body->bullet->activate(true);
}

// ---- Placing colliders and building records ----

void PhysicsWorldImpl::Flush() {
    // A call made while a flush is running returns at once. The loops over new bodies, dirty
    // records and joints go by index, so entries added to those lists meanwhile are still reached.
    if (flushing_) return;
    flushing_ = true;
    if (!leaving_.empty()) {
        // Must come before the removal, which takes the contacts of the leaving objects with it.
        WakeTouching();
        RemoveLeaving();
    }
    for (std::size_t i = 0; i < newBodies_.size(); ++i) {
        BodyRecord* record = newBodies_[i];
        // Requeues colliders into pending_, which is why adoption comes before the placing below.
        if (record->live && record->kind == RecordKind::Body) AdoptColliders(*record);
    }
    newBodies_.clear();
    // Placement works on a list of its own, so a collider queued meanwhile waits in pending_ for
    // the next flush. Swapping also lets both lists keep their storage.
    placing_.swap(pending_);
    pending_.clear();
    for (Collider* collider : placing_) {
        collider->link_.pending = -1;
        Place(*collider);
    }
    placing_.clear();
    for (std::size_t i = 0; i < dirty_.size(); ++i) {
        BodyRecord* record = dirty_[i];
        // A record may have been freed, or freed and reused, since it was queued. One that is
        // listed twice is rebuilt the first time and skipped the second, when the flag is already
        // down.
        if (record->live && record->structureDirty) Rebuild(*record);
    }
    dirty_.clear();
    // Only now has every rebuilt object let go of its old shape.
    for (SharedShape* shape : retiredShapes_) shapes_.Release(shape);
    retiredShapes_.clear();
    // Joints come last because they are built around the bodies' new centres of mass.
    for (std::size_t i = 0; i < dirtyJoints_.size(); ++i) BuildJoint(*dirtyJoints_[i]);
    dirtyJoints_.clear();
    flushing_ = false;
}

// A new body takes over the colliders below it that were placed before it existed.
void PhysicsWorldImpl::AdoptColliders(BodyRecord& body) { AdoptFrom(*body.object, body); }

void PhysicsWorldImpl::AdoptFrom(GameObject& object, BodyRecord& body) {
    for (const auto& component : object.components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (!collider || !collider->link_.record || collider->link_.record == &body) continue;
        // A trigger that already follows this body has nothing to change.
        if (collider->link_.record->kind == RecordKind::Trigger && collider->link_.record->owner == &body) continue;
        // A collider below another, nearer body stays with that one: a new body on a car takes the
        // chassis colliders but not those of a wheel with its own body.
        if (NearestBody(*collider) == body.rigidbody) adopting_.push_back(collider);
    }
    for (const auto& child : object.children()) {
        if (child->activeInHierarchy()) AdoptFrom(*child, body);
    }
    // Only the outermost call goes on; the nested ones just add to adopting_. Requeueing waits for
    // the end of the walk, and the list is moved out before it starts.
    if (&object != body.object) return;
    std::vector<Collider*> found = std::move(adopting_);
    adopting_.clear();
    for (Collider* collider : found) Requeue(*collider);
}

void PhysicsWorldImpl::Place(Collider& collider) {
    auto& link = collider.link_;
    // The owner is looked up now and not when the collider was queued, so the hierarchy at the
    // time of the flush decides.
    Rigidbody* owner = NearestBody(collider);
    PartRecord part;
    part.collider = &collider;
    part.object = &collider.gameObject();
    part.transform = &collider.transform();
    part.slot = link.slot = AllocateSlot(collider);
    part.layer = ClampLayer(collider.gameObject().layer);
    part.material = collider.material_;
    BodyRecord* record;
    // A trigger gets its own record even below a body, so it adds nothing to the body's shape,
    // mass or centre of mass. A solid collider without a body becomes a static record.
    if (collider.isTrigger_ || !owner) {
        record = NewRecord(collider.isTrigger_ ? RecordKind::Trigger : RecordKind::Static);
        record->object = &collider.gameObject();
        record->transform = &collider.transform();
        if (collider.isTrigger_ && owner) {
            record->rigidbody = owner;
            record->owner = owner->record_;
        }
        auto* object = new (record->storage) btCollisionObject();
        record->bullet = object;
        object->setUserPointer(record);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (collider.isTrigger_) {
            // Triggers report overlaps without pushing anything. One that follows a body is
            // kinematic because it moves; one on its own counts as static.
            flags = btCollisionObject::CF_NO_CONTACT_RESPONSE |
                    (owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
        }
        object->setCollisionFlags(flags);
        part.onRecordObject = true;
    } else {
        record = owner->record_;
        part.onRecordObject = &collider.gameObject() == record->object;
    }
    record->parts.push_back(std::move(part));
    link.record = record;
    link.part = static_cast<int>(record->parts.size() - 1);
    // The shape, materials and filter word are all made in the rebuild; until then a new static or
    // trigger is not in the world.
    MarkDirty(*record);
}

void PhysicsWorldImpl::BuildParts(BodyRecord& record) {
    Transform& frame = *record.transform;
    const Vector3 framePosition = frame.position();
    const Quaternion frameInverse = Quaternion::Inverse(frame.rotation());
    for (PartRecord& part : record.parts) {
        Collider& collider = *part.collider;
        ShapeDescription description = collider.Describe();
        if (description.kind == ShapeDescription::Kind::TriangleMesh && description.mesh &&
            !ValidTriangles(*description.mesh)) {
            Log::Error("the mesh collider on '" + part.object->name +
                       "' has triangle indices out of range or not in threes; it collides as the hull of its vertices");
            description.kind = ShapeDescription::Kind::ConvexHull;
        }
        Vector3 scale = part.transform->lossyScale();
        // Bullet's concave triangle shapes are meant for objects that do not move under forces, so
        // parts of a body do not ask for them.
        const bool triangles = record.kind != RecordKind::Body;
        SharedShape* shape = part.shape ? shapes_.Rescale(part.shape, description, scale, triangles)
                                        : shapes_.Acquire(description, scale, triangles);
        // The Bullet object uses the old shape until the rebuild is done: released at the end of the flush.
        if (part.shape && part.shape != shape) retiredShapes_.push_back(part.shape);
        part.shape = shape;
        part.scale = scale;
        part.layer = ClampLayer(part.object->layer);
        part.material = collider.material_;
        // The centre is given in the collider's own units: centre (0, 1, 0) with scale (2, 3, 2)
        // lies at (0, 3, 0) before the shape's own shift is added.
        Vector3 offset = Vector3::Scale(description.center, scale) + shape->originShift();
        if (part.onRecordObject) {
            part.position = offset;
            part.rotation = Quaternion::identity();
        } else {
            Transform& own = *part.transform;
            Quaternion ownRotation = own.rotation();
            // Brings the collider into the unscaled frame of the body. With an unrotated body at x
            // = 10 and a child collider at x = 12 without offset, the part sits at x = 2.
            part.position = frameInverse * (own.position() + ownRotation * offset - framePosition);
            part.rotation = (frameInverse * ownRotation).normalized();
        }
        // SyncBody compares this to notice a collider that moved within its body.
        part.syncedVersion = part.transform->version();
    }
}

void PhysicsWorldImpl::BuildBodyShape(BodyRecord& record) {
    Rigidbody& rb = *record.rigidbody;
    auto& parts = record.parts;
    if (rb.customCenterOfMass_) {
        record.com = rb.centerOfMass_;
    } else if (parts.empty()) {
        record.com = {};
    } else if (parts.size() == 1) {
        record.com = parts.front().position;
    } else {
        Vector3 sum;
        float volume = 0;
        for (const PartRecord& part : parts) {
            // Parts weigh in by volume: volume 1 at x = 0 and volume 3 at x = 4 put the centre at
            // 12 / 4 = 3. When no part has volume, the first part's position is used.
            sum += part.position * part.shape->volume();
            volume += part.shape->volume();
        }
        record.com = volume > 0 ? sum / volume : parts.front().position;
    }
    btCollisionShape* shape;
    if (parts.empty()) {
        shape = &emptyShape_;
    } else if (parts.size() == 1 && ExactlyEqual(parts.front().position, record.com) &&
               IsIdentity(parts.front().rotation)) {
        // A lone collider around the centre of mass needs no compound (the usual fragment or crate).
        shape = parts.front().shape->shape();
    } else {
        if (!record.compound) {
            // The compound is made without a bounding tree, and it does not own the shapes added
            // to it.
            record.compound = new btCompoundShape(false, static_cast<int>(parts.size()));
        }
        // The children are added again in the order of the parts, so that child index and part
        // index agree. SyncBody relies on that when it moves a single child.
        btCompoundShape& compound = *record.compound;
        while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
        for (const PartRecord& part : parts) {
            // Bullet turns a body about its origin, so the origin is put at the centre of mass and
            // the children are shifted back by it.
            compound.addChildShape(ToBt(part.position - record.com, part.rotation), part.shape->shape());
        }
        shape = record.compound;
    }
    record.shape = shape;
}

void PhysicsWorldImpl::ApplyMaterials(BodyRecord& record) {
    PhysicMaterial material = record.parts.empty() ? PhysicMaterial{} : record.parts.front().material;
    bool uniform = std::all_of(record.parts.begin(), record.parts.end(),
                               [&](const PartRecord& part) { return part.material == material; });
    // Bullet multiplies the two objects' frictions: square roots make that the geometric mean.
    record.bullet->setFriction(std::sqrt(std::max(0.0f, material.friction)));
    // Bullet multiplies restitutions, so zero here rules out any bounce except the one the
    // material callback sets.
    record.bullet->setRestitution(0);
    int flags = record.bullet->getCollisionFlags();
    // The callback costs a call for each new contact point. It is asked for only when the parts
    // differ or something bounces; otherwise the object's single friction value is enough.
    if (!uniform || material.bounciness > 0) {
        flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    } else {
        flags &= ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    }
    record.bullet->setCollisionFlags(flags);
}

void PhysicsWorldImpl::UpdateFiltering(BodyRecord& record) {
    std::uint32_t bits = 0, mask = 0;
    bool mixed = false, ignores = false;
    for (const PartRecord& part : record.parts) {
        // The record offers the union of its parts: layers 0 and 3 give bits 1 + 8 = 9. The
        // broadphase may thus let through a pair that only some of the parts allow.
        bits |= 1u << part.layer;
        mask |= collisionMasks_[static_cast<std::size_t>(part.layer)];
        mixed = mixed || part.layer != record.parts.front().layer;
        ignores = ignores || part.collider->link_.ignoreCount > 0;
    }
    record.layerBits = bits;
    record.collideMask = mask;
    record.hasIgnores = ignores;
    // A record of one part never needs the check by contact point: either the whole pair is
    // refused, or the other record is mixed and brings the check with it.
    bool nowMixed = record.parts.size() > 1 && (mixed || ignores);
    // The total must change only when the flag does, since Retire and FreeRecord take one off for
    // each flagged record.
    if (nowMixed != record.mixedFiltering) mixedRecords_ += nowMixed ? 1 : -1;
    record.mixedFiltering = nowMixed;
    UpdateFilterWord(record);
}

void PhysicsWorldImpl::Rebuild(BodyRecord& record) {
    record.structureDirty = false;
    BuildParts(record);
    UpdateFiltering(record);
    // The old shape is still alive here because its parts were only retired, so its type can be
    // compared with that of the new one.
    btCollisionShape* previous = record.bullet->getCollisionShape();
    const Vector3 previousCom = record.com;
    if (record.kind == RecordKind::Body) {
        BuildBodyShape(record);
    } else {
        record.shape = record.parts.front().shape->shape();
    }
    ApplyMaterials(record);
    record.bullet->setCollisionShape(record.shape);
    // Bullet keeps an algorithm for each overlapping pair, chosen for the old shape type. Clearing
    // the pairs' algorithms makes it choose again.
    if (record.inWorld && NeedsNewAlgorithms(previous, record.shape)) {
        broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(record.bullet->getBroadphaseHandle(),
                                                                   dispatcher_.get());
    }
    // A compound no longer needed goes only now that nothing refers to it.
    if (record.compound && record.shape != record.compound) {
        delete record.compound;
        record.compound = nullptr;
    }
    bool jointsAffected = false;
    if (record.kind == RecordKind::Body) {
        // A body not yet inserted, or one whose kinematic setting changed, goes through the full
        // mode switch, which also sets mass and settings.
        if (!record.inWorld || record.kinematic != record.rigidbody->isKinematic_) {
            record.modeDirty = false;
            ApplyMode(record);  // inserts (again)
            jointsAffected = true;
        } else {
            // Reshaped in place: new mass properties around the (maybe moved) centre of mass.
            ApplyMass(record);
            ApplyBodySettings(record);
            PlaceInWorld(record);
            record.bullet->activate(true);
            // Joints are anchored relative to the centre of mass, so they need remaking only when
            // it moved.
            jointsAffected = !ExactlyEqual(previousCom, record.com);
            if (jointsAffected) ++record.generation;
        }
    } else {
        PlaceInWorld(record);  // updates the bounds of a record already in the world
        if (!record.inWorld) Insert(record);
    }
    MarkDisturbed(record);
    for (auto& joint : joints_) {
        // Joints of this body are remade around its new centre of mass; joints waiting for a body try again.
        bool mine = joint->own == &record || joint->connected == &record;
        if ((mine && jointsAffected) || (!joint->constraint && !joint->broken)) {
            JointChanged(*joint, JointChange::Rebuild);
        }
    }
}

void PhysicsWorldImpl::Insert(BodyRecord& record) {
    if (record.kind == RecordKind::Body) {
        dynamics_->addRigidBody(record.body(), kAllGroups, kAllGroups);
    } else {
        dynamics_->addCollisionObject(record.bullet, kAllGroups, kAllGroups);
        // A trigger is awake exactly when its owner is; a static or a trigger without a body
        // starts asleep.
        record.bullet->setActivationState(record.owner && record.owner->bullet->isActive() ? ACTIVE_TAG
                                                                                          : ISLAND_SLEEPING);
    }
    record.inWorld = true;
}

// Puts a body in or out of kinematic mode: Bullet wants it out of the world while its kind changes.
void PhysicsWorldImpl::ApplyMode(BodyRecord& record) {
    btRigidBody& body = *record.body();
    if (record.inWorld) {
        // Joints are taken off while the body is still in the world, and are asked for again at
        // the end.
        DetachJoints(record);
        dynamics_->removeRigidBody(&body);
        record.inWorld = false;
    }
    record.kinematic = record.rigidbody->isKinematic_;
    record.modeDirty = false;
    // The static flag is cleared as well, because Bullet sets it on a body whose mass was zero.
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (record.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    UpdateFilterWord(record);
    // Mass and flags are settled before Insert, because Bullet sorts bodies into static and moving
    // ones as they are added.
    ApplyMass(record);
    ApplyBodySettings(record);
    PlaceInWorld(record);
    if (record.kinematic) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    }
    Insert(record);
    body.activate(true);
    // Counts the body as awake for the next write-back, even if a step is not preceded by a fresh
    // capture.
    record.wasActive = true;
    record.preStepVelocity = FromBt(body.getLinearVelocity());
    ++record.generation;
    for (auto& joint : joints_) {
        if (joint->own == &record || joint->connected == &record) JointChanged(*joint, JointChange::Rebuild);
    }
}

void PhysicsWorldImpl::ApplyMass(BodyRecord& record) {
    btRigidBody& body = *record.body();
    Rigidbody& rb = *record.rigidbody;
    int flags = body.getCollisionFlags();
    if (record.kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        // Bullet marks mass-less bodies static; a kinematic body is not.
        body.setCollisionFlags((flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        // For a cube of side 1 the inertia is mass x (1 + 1) / 12, so a mass of 6 gives 1 about
        // each axis. Any real shape overwrites it below.
        btVector3 inertia(rb.mass_ / 6, rb.mass_ / 6, rb.mass_ / 6);  // a unit cube's, for a body without colliders
        if (record.shape && record.shape != &emptyShape_) record.shape->calculateLocalInertia(rb.mass_, inertia);
        body.setMassProps(rb.mass_, inertia);
    }
    body.updateInertiaTensor();
}

void PhysicsWorldImpl::ApplyBodySettings(BodyRecord& record) {
    btRigidBody& body = *record.body();
    Rigidbody& rb = *record.rigidbody;
    ApplyDamping(record, stepSeconds());
    if (rb.useGravity_ && !record.kinematic) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(gravity_));
    } else {
        // Zero gravity alone would not last: Bullet hands the world's gravity to bodies without
        // this flag when the world's value is set or the body is added.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    // Each factor is 0 for a frozen axis and 1 for a free one. Freezing only position Y gives (1,
    // 0, 1), and a velocity of (3, -5, 2) becomes (3, 0, 2).
    auto free = [&](RigidbodyConstraints flag) { return (rb.constraints_ & flag) == flag ? 0.0f : 1.0f; };
    btVector3 linear(free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                     free(RigidbodyConstraints::FreezePositionZ));
    btVector3 angular(free(RigidbodyConstraints::FreezeRotationX), free(RigidbodyConstraints::FreezeRotationY),
                      free(RigidbodyConstraints::FreezeRotationZ));
    body.setLinearFactor(linear);
    body.setAngularFactor(angular);
    // A frozen axis stops at once rather than coasting on.
    body.setLinearVelocity(body.getLinearVelocity() * linear);
    body.setAngularVelocity(body.getAngularVelocity() * angular);
    // A negative threshold on the body means that it uses the world's.
    body.setSleepingThresholds(rb.sleepLinear_ >= 0 ? rb.sleepLinear_ : sleepLinear_,
                               rb.sleepAngular_ >= 0 ? rb.sleepAngular_ : sleepAngular_);
    ApplyContinuousCollision(record);
}

// Bullet sweeps a sphere about the centre of mass once the body moves further in a step than the threshold. The
// threshold is the body's thinnest extent (it could skip through something), the sphere as large as its longest
// half-extent, so that the ends of a long limb cannot dig in either (a sweep along a surface is not stopped).
void PhysicsWorldImpl::ApplyContinuousCollision(BodyRecord& record) {
    btRigidBody& body = *record.body();
    const btCollisionShape* shape = body.getCollisionShape();
    if (!record.rigidbody->continuousCollision_ || !shape || record.kinematic) {
        // A threshold of zero turns Bullet's sweep off, so a body that had it before is reset too.
        body.setCcdMotionThreshold(0);
        body.setCcdSweptSphereRadius(0);
        return;
    }
    btVector3 low, high;
    shape->getAabb(btTransform::getIdentity(), low, high);
    const btVector3 half = (high - low) * 0.5f;
    body.setCcdMotionThreshold(std::max(0.01f, static_cast<float>(half[half.minAxis()])));
    body.setCcdSweptSphereRadius(std::max(0.01f, static_cast<float>(half[half.maxAxis()])));
}

void PhysicsWorldImpl::ApplyDamping(BodyRecord& record, float step) {
    Damping linear = DampingFor(record.rigidbody->drag_, step);
    Damping angular = DampingFor(record.rigidbody->angularDrag_, step);
    record.body()->setDamping(linear.bullet, angular.bullet);
    record.linearKeep = linear.keep;
    record.angularKeep = angular.keep;
}

void PhysicsWorldImpl::UpdateDamping() {
    // Damping depends on the length of the step, so the length used is remembered and Step
    // compares against it.
    dampingStep_ = stepSeconds();
    for (BodyRecord* record : bodies_) ApplyDamping(*record, dampingStep_);
}

// Places the Bullet object where the game's transform is (no motion: a teleport).
void PhysicsWorldImpl::PlaceInWorld(BodyRecord& record) {
    Transform& transform = *record.transform;
    Vector3 position = transform.position();
    Quaternion rotation = transform.rotation();
    btTransform pose;
    if (record.kind == RecordKind::Body) {
        // The Bullet body sits at the centre of mass: an unrotated transform at (5, 0, 0) with
        // centre (0, 1, 0) is placed at (5, 1, 0). WriteBack undoes the same shift.
        pose = ToBt(position + rotation * record.com, rotation);
    } else {
        const PartRecord& part = record.parts.front();
        pose = ToBt(position + rotation * part.position, rotation);
    }
    record.bullet->setWorldTransform(pose);
    // With both poses equal, Bullet derives no velocity from the jump.
    record.bullet->setInterpolationWorldTransform(pose);
    if (record.kind == RecordKind::Body) {
        btRigidBody& body = *record.body();
        body.setInterpolationLinearVelocity(body.getLinearVelocity());
        body.setInterpolationAngularVelocity(body.getAngularVelocity());
        body.updateInertiaTensor();  // the world-space inertia follows the new orientation
    }
    record.syncedVersion = transform.version();
    if (record.inWorld) dynamics_->updateSingleAabb(record.bullet);
}

// ---- Following the game's moves ----

void PhysicsWorldImpl::SyncTransforms() { SyncBodies(false); }

// One pass over the bodies before a step: kinematic switches, the game's moves, layer changes and (before a
// step) the motion the step starts from. Statics and triggers follow their transforms.
void PhysicsWorldImpl::SyncBodies(bool beforeStep) {
    // Flushing first means the loops below see only records with finished shapes. The mode switch
    // comes before the body's own sync because it may take the body out and insert it again.
    Flush();
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        BodyRecord& record = *bodies_[i];
        if (record.modeDirty) ApplyMode(record);
        SyncBody(record);
        PollLayers(record);
        if (beforeStep) CapturePreStep(record);
    }
    for (std::vector<BodyRecord*>* list : {&statics_, &triggers_}) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            BodyRecord& record = *(*list)[i];
            SyncFollower(record);
            PollLayers(record);
        }
    }
    // Colliders that changed owner are gathered during the loops and moved only now, because
    // requeueing removes records from the very lists being walked.
    if (!requeue_.empty()) {
        std::vector<Collider*> moved = std::move(requeue_);
        requeue_.clear();
        for (Collider* collider : moved) Requeue(*collider);
    }
    // Finishes whatever the sync itself queued, so a step does not start with half-made records.
    if (!pending_.empty() || !dirty_.empty() || !dirtyJoints_.empty()) Flush();
}

bool PhysicsWorldImpl::SyncBody(BodyRecord& record) {
    if (!record.inWorld) return false;
    btRigidBody& body = *record.body();
    bool moved = false;
    const std::uint64_t version = record.transform->version();
    if (version != record.syncedVersion) {
        Vector3 scale = record.transform->lossyScale();
        // Only parts on the body's own object are checked; colliders on child objects are compared
        // with their own transforms further down.
        bool rescaled = std::any_of(record.parts.begin(), record.parts.end(), [&](const PartRecord& part) {
            return part.onRecordObject && !ExactlyEqual(part.scale, scale);
        });
        if (rescaled) {
            MarkDirty(record);  // rebuilt (and placed) by the flush at the end of the sync
        } else {
            PlaceInWorld(record);
        }
        body.activate(true);
        moved = true;
    }
    for (std::size_t i = 0; i < record.parts.size(); ++i) {
        PartRecord& part = record.parts[i];
        if (part.onRecordObject || part.transform->version() == part.syncedVersion) continue;
        // Noted before any decision, so that one move is handled once.
        part.syncedVersion = part.transform->version();
        if (NearestBody(*part.collider) != record.rigidbody) {
            requeue_.push_back(part.collider);  // moved under another body, or out of this one
            continue;
        }
        // A collider moved within its body (a blade frame sliding back): update its place in the compound.
        Transform& own = *part.transform;
        Quaternion frameInverse = Quaternion::Inverse(record.transform->rotation());
        ShapeDescription description = part.collider->Describe();
        Vector3 offset = Vector3::Scale(description.center, part.scale) + part.shape->originShift();
        Vector3 position = frameInverse * (own.position() + own.rotation() * offset - record.transform->position());
        Quaternion rotation = (frameInverse * own.rotation()).normalized();
        if (!ExactlyEqual(own.lossyScale(), part.scale)) {
            MarkDirty(record);
        } else if (!ExactlyEqual(position, part.position) || !(rotation == part.rotation)) {
            part.position = position;
            part.rotation = rotation;
            // Only a child of the compound can be moved in place. A lone shape used directly has
            // no offset of its own, so it needs a rebuild, which may give the body a compound.
            if (record.compound && record.shape == record.compound) {
                record.compound->updateChildTransform(static_cast<int>(i), ToBt(position - record.com, rotation), true);
                dynamics_->updateSingleAabb(&body);
                body.activate(true);
            } else {
                MarkDirty(record);
            }
        }
    }
    if (record.moveTargetSet) {
        btTransform target = ToBt(record.movePosition + record.moveRotation * record.com, record.moveRotation);
        body.setWorldTransform(target);
        // A kinematic body keeps where it was as its interpolation pose: Bullet turns the move into velocity.
        if (!record.kinematic) {
            // A dynamic body is simply set down at its target, so both poses agree and the request
            // ends here. A kinematic one keeps its request until WriteBack, which uses it to tell
            // that the transform needs writing.
            body.setInterpolationWorldTransform(target);
            body.updateInertiaTensor();
            record.moveTargetSet = false;
        }
        dynamics_->updateSingleAabb(&body);
        body.activate(true);
        moved = true;
    }
    return moved;
}

bool PhysicsWorldImpl::SyncFollower(BodyRecord& record) {
    if (!record.inWorld) return false;
    bool moved = false;
    const std::uint64_t version = record.transform->version();
    if (version != record.syncedVersion) {
        PartRecord& part = record.parts.front();
        // A trigger should still find the body it was placed with, and a static collider should
        // find none; anything else means it now belongs elsewhere.
        if (NearestBody(*part.collider) != (record.kind == RecordKind::Trigger ? record.rigidbody : nullptr)) {
            requeue_.push_back(part.collider);
            record.syncedVersion = version;
            return false;
        }
        if (!ExactlyEqual(record.transform->lossyScale(), part.scale)) {
            MarkDirty(record);
            record.syncedVersion = version;
        } else {
            PlaceInWorld(record);
        }
        // What rested on a static that moved is woken by WakeTouching before the step.
        if (record.kind == RecordKind::Static) MarkDisturbed(record);
        moved = true;
    }
    if (record.owner) {
        int state = record.owner->bullet->isActive() ? ACTIVE_TAG : ISLAND_SLEEPING;
        // Triggers do not fall asleep or wake by themselves, so the owner's state is copied at
        // each sync.
        if (record.bullet->getActivationState() != state) record.bullet->forceActivationState(state);
    }
    return moved;
}

bool PhysicsWorldImpl::PollLayers(BodyRecord& record) {
    bool changed = false;
    for (PartRecord& part : record.parts) {
        // Layers are compared at every sync, so a change of the object's layer takes effect
        // without anyone reporting it.
        int layer = ClampLayer(part.object->layer);
        if (layer != part.layer) {
            part.layer = layer;
            changed = true;
        }
    }
    if (changed) RefreshFiltering(record);
    return changed;
}

// After a change of layers or ignored pairs: the broadphase must judge the record's pairs afresh.
void PhysicsWorldImpl::RefreshFiltering(BodyRecord& record) {
    UpdateFiltering(record);
    if (!record.inWorld) return;
    MarkDisturbed(record);
    Activate(record);
    // Bullet makes a new proxy for the object, which drops its old pairs and runs every overlap
    // through the filter again.
    dynamics_->refreshBroadphaseProxy(record.bullet);
}

// ---- The step ----

void PhysicsWorldImpl::CapturePreStep(BodyRecord& record) {
    // Remembered because a body may fall asleep during the step; WriteBack must still copy the
    // last bit of motion.
    record.wasActive = record.inWorld && record.bullet->isActive();
    if (!record.wasActive) {
        record.preStepVelocity = {};
        return;
    }
    btRigidBody& body = *record.body();
    // The share of drag left out of Bullet's damping is applied here, before the velocity is
    // recorded, so the recorded value is the one the step begins with.
    if (record.linearKeep < 1 || record.angularKeep < 1) {
        body.setLinearVelocity(body.getLinearVelocity() * record.linearKeep);
        body.setAngularVelocity(body.getAngularVelocity() * record.angularKeep);
    }
    record.preStepVelocity = FromBt(body.getLinearVelocity());
}

void PhysicsWorldImpl::Step(float seconds) {
    // Slots given up since the last step become free only here, after that step's calls have all
    // been delivered.
    freeSlots_.insert(freeSlots_.end(), quarantinedSlots_.begin(), quarantinedSlots_.end());
    quarantinedSlots_.clear();
    if (seconds != dampingStep_) UpdateDamping();
    // The order matters: the sync marks what was disturbed, the wake-up reads those marks, and
    // only then does Bullet run.
    SyncBodies(true);
    WakeTouching();
    PrepareJoints();
    // With no substeps allowed, Bullet takes one step of exactly this length and keeps no
    // remainder.
    dynamics_->stepSimulation(seconds, 0);
    ++stepCount_;
    // Transforms are written before any contact or joint call goes out, so the game's handlers see
    // where the step left things.
    WriteBack();
    CheckJointBreaks();
    contacts_->Collect(*dispatcher_, stepCount_);
    contacts_->Deliver();
    DeliverJointBreaks();
}

// Simulated bodies put their transforms where the step left them.
void PhysicsWorldImpl::WriteBack() {
    for (BodyRecord* record : bodies_) {
        if (!record->inWorld) continue;
        if (record->kinematic) {
            // A kinematic body follows its transform, so there is something to write only when the
            // game asked for a move.
            if (!record->moveTargetSet) continue;
            record->moveTargetSet = false;
        } else if (!record->wasActive && !record->bullet->isActive()) {
            continue;
        }
        const btTransform& pose = record->bullet->getWorldTransform();
        Quaternion rotation = FromBt(pose.getRotation());
        // Turns the centre of mass back into the object's position: a body at (5, 1, 0) with
        // centre (0, 1, 0) and no rotation gives (5, 0, 0).
        Vector3 position = FromBt(pose.getOrigin()) - rotation * record->com;
        Transform& transform = *record->transform;
        transform.SetPositionAndRotation(position, rotation);
        // Without this the next sync would take the world's own write for a move by the game and
        // teleport the body.
        record->syncedVersion = transform.version();
        for (PartRecord& part : record->parts) {
            // Colliders on child objects were carried along with the body, so their new versions
            // are noted as well.
            if (!part.onRecordObject) part.syncedVersion = part.transform->version();
        }
    }
}

int PhysicsWorldImpl::awakeBodyCount() const {
    return static_cast<int>(std::count_if(bodies_.begin(), bodies_.end(), [](const BodyRecord* record) {
        return record->inWorld && !record->kinematic && record->bullet->isActive();
    }));
}

int PhysicsWorldImpl::contactPairCount() const { return contacts_->pairCount(); }

// ---- Filtering ----

void PhysicsWorldImpl::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    // Both directions are written to keep the masks symmetric: for layers 2 and 5, bit 5 changes
    // in mask 2 and bit 2 in mask 5.
    auto set = [&](int x, int y) {
        if (collide) {
            collisionMasks_[static_cast<std::size_t>(x)] |= 1u << y;
        } else {
            collisionMasks_[static_cast<std::size_t>(x)] &= ~(1u << y);
        }
    };
    set(a, b);
    set(b, a);
    for (std::vector<BodyRecord*>* list : {&bodies_, &statics_, &triggers_}) {
        for (BodyRecord* record : *list) {
            // Records without a part on either layer cannot be affected and keep their pairs.
            if (record->layerBits & ((1u << a) | (1u << b))) RefreshFiltering(*record);
        }
    }
}

bool PhysicsWorldImpl::LayersCollide(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (collisionMasks_[static_cast<std::size_t>(a)] & (1u << b)) != 0;
}

PhysicsWorldImpl::IgnoredPair PhysicsWorldImpl::MakeIgnoredPair(const Collider& a, const Collider& b) {
    std::uint64_t x = a.instanceId(), y = b.instanceId();
    // The smaller id goes first, so ids 7 and 3 give the same key as 3 and 7.
    return x < y ? IgnoredPair{x, y} : IgnoredPair{y, x};
}

void PhysicsWorldImpl::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;  // a collider never collides with itself
    IgnoredPair key = MakeIgnoredPair(a, b);
    if (ignore) {
        // The counts change only when the set did; ignoring the same pair twice must not count
        // twice.
        if (!ignored_.insert(key).second) return;
        ++a.link_.ignoreCount;
        ++b.link_.ignoreCount;
    } else {
        if (ignored_.erase(key) == 0) return;
        --a.link_.ignoreCount;
        --b.link_.ignoreCount;
    }
    for (Collider* collider : {&a, &b}) {
        // A collider not placed yet needs nothing here, as its rebuild reads the count.
        if (collider->link_.record && collider->link_.world == this) RefreshFiltering(*collider->link_.record);
    }
}

bool PhysicsWorldImpl::CollisionIgnored(const Collider& a, const Collider& b) const {
    // Each ignored pair is counted on both colliders, so a zero on either side settles the
    // question without a look-up.
    if (a.link_.ignoreCount == 0 || b.link_.ignoreCount == 0) return false;
    return ignored_.count(MakeIgnoredPair(a, b)) > 0;
}

void PhysicsWorldImpl::ForgetIgnores(Collider& collider) {
    if (collider.link_.ignoreCount == 0) return;
    const std::uint64_t id = collider.instanceId();
    for (auto it = ignored_.begin(); it != ignored_.end();) {
        if (it->a == id || it->b == id) {
            it = ignored_.erase(it);
        } else {
            ++it;
        }
    }
    collider.link_.ignoreCount = 0;
}

bool PhysicsWorldImpl::FullyIgnored(const BodyRecord& a, const BodyRecord& b) const {
    if (!a.hasIgnores || !b.hasIgnores) return false;
    for (const PartRecord& pa : a.parts) {
        for (const PartRecord& pb : b.parts) {
            // One pair of parts that may touch is enough to let the records through: 2 parts
            // against 3 need all 6 pairs ignored. Contacts of the others are dropped point by
            // point later.
            if (!CollisionIgnored(*pa.collider, *pb.collider)) return false;
        }
    }
    return true;
}

// The broadphase's test, from the filter words alone but for ignored pairs (see UpdateFilterWord).
bool PhysicsWorldImpl::ObjectsMayTouch(const btCollisionObject& a, const btCollisionObject& b) const {
    using namespace filter;
    const int flagsA = a.getUserIndex3(), flagsB = b.getUserIndex3();
    if (((flagsA | flagsB) & kEmpty) != 0) return false;
    if (((flagsA | flagsB) & kHasRigidbody) == 0) return false;                       // two static things
    const int bodyA = flagsA >> kBodyShift, bodyB = flagsB >> kBodyShift;
    if (bodyA != 0 && bodyA == bodyB) return false;                                   // a body and its own triggers
    if (((flagsA | flagsB) & (kTrigger | kDynamic)) == 0) return false;                // kinematic against fixed
    // Looks at a's mask against b's layers only, which is enough as long as the masks are
    // symmetric.
    if ((static_cast<std::uint32_t>(a.getUserIndex2()) & static_cast<std::uint32_t>(b.getUserIndex())) == 0) {
        return false;
    }
    // The costlier search through the parts runs only when both sides have ignored pairs, since
    // one side alone cannot form one.
    if ((flagsA & flagsB & kHasIgnores) != 0) {
        const BodyRecord* ra = RecordOf(&a);
        const BodyRecord* rb = RecordOf(&b);
        return ra && rb && !FullyIgnored(*ra, *rb);
    }
    return true;
}

// Packs all that the broadphase needs into the three user integers of the Bullet object: layers,
// masks, and flags with the body id above them. It has to run again after any change to these
// inputs.
void PhysicsWorldImpl::UpdateFilterWord(BodyRecord& record) {
    using namespace filter;
    if (!record.bullet) return;
    int flags = 0;
    if (record.parts.empty() || record.leaving) flags |= kEmpty;
    if (record.hasRigidbody()) flags |= kHasRigidbody;
    if (record.dynamic()) flags |= kDynamic;
    if (record.kind == RecordKind::Trigger) flags |= kTrigger;
    if (record.hasIgnores) flags |= kHasIgnores;
    // A trigger carries its owner's id, which is how ObjectsMayTouch recognises a body and its own
    // triggers.
    const BodyRecord* body = record.kind == RecordKind::Body ? &record : record.owner;
    const std::uint32_t id = body ? body->bodyId : 0;
    record.bullet->setUserIndex(static_cast<int>(record.layerBits));
    record.bullet->setUserIndex2(static_cast<int>(record.collideMask));
    record.bullet->setUserIndex3(flags | static_cast<int>(id << kBodyShift));
}

// The exact test for two single colliders. FilteringWorld applies it to each contact point where
// the unions in the filter words were too generous.
bool PhysicsWorldImpl::PartsCollide(const PartRecord& a, const PartRecord& b) const {
    return LayersCollide(a.layer, b.layer) && !CollisionIgnored(*a.collider, *b.collider);
}

}  // namespace engine::detail
