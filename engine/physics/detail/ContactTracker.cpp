/*
 * Turns Bullet's contact manifolds into enter, stay and exit calls on behaviours. Collect reads
 * the manifolds, records pairs of colliders through Track, and has Sweep end the pairs that were
 * not seen. Deliver then sends the stored events, after the exits that ColliderRemoved has queued
 * for colliders that left. Pairs live in a dense array with an index from pair key to position,
 * and the two must change together. Events name colliders by slot rather than by pointer, because
 * game code called during delivery can remove them.
 */
#include "engine/physics/detail/ContactTracker.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/ComponentKind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine::detail {
namespace {

// Puts the smaller slot in the high half so that both orders give one key: (7, 3) and (3, 7) both
// become 3 << 32 | 7.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

// Gives 0 for a one-part body and for an index outside the parts, so the result can index a
// non-empty `parts` directly.
int ChildIndex(const BodyRecord& record, int index) {
    return record.parts.size() == 1 || index < 0 || index >= static_cast<int>(record.parts.size()) ? 0 : index;
}

bool Asleep(const BodyRecord& record) { return !record.bullet->isActive(); }

}  // namespace

ContactTracker::ContactTracker(PhysicsWorldImpl& world) : world_(world) {
    pairs_.reserve(256);
}

void ContactTracker::Collect(btDispatcher& dispatcher, std::uint64_t step) {
    step_ = step;
    events_.clear();
    points_.clear();
    const int count = dispatcher.getNumManifolds();
    for (int m = 0; m < count; ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold.getNumContacts();
        if (points == 0) continue;
        // Nothing changes between two sleeping objects: their pairs stay as they are (see Sweep).
        if (!manifold.getBody0()->isActive() && !manifold.getBody1()->isActive()) continue;
        BodyRecord* a = RecordOf(manifold.getBody0());
        BodyRecord* b = RecordOf(manifold.getBody1());
        if (!a || !b || a->parts.empty() || b->parts.empty()) continue;
        if (a->parts.size() == 1 && b->parts.size() == 1) {
            // With one part on each side no point needs sorting; -1 tells Track to take the whole
            // manifold.
            Track(manifold, *a, *b, a->parts.front(), b->parts.front(), -1, -1);
            continue;
        }
        // The points of a manifold normally belong to one pair of colliders; take each distinct pair once.
        int doneA[4], doneB[4], done = 0;
        for (int i = 0; i < points; ++i) {
            const btManifoldPoint& point = manifold.getContactPoint(i);
            int childA = ChildIndex(*a, point.m_index0), childB = ChildIndex(*b, point.m_index1);
            bool seen = false;
            for (int d = 0; d < done; ++d) seen = seen || (doneA[d] == childA && doneB[d] == childB);
            // A Bullet manifold holds at most four points, so four entries are room for every
            // distinct pair.
            if (seen || done == 4) continue;
            doneA[done] = childA;
            doneB[done] = childB;
            ++done;
            Track(manifold, *a, *b, a->parts[static_cast<std::size_t>(childA)],
                  b->parts[static_cast<std::size_t>(childB)], childA, childB);
        }
    }
    // Must come last: it takes a pair not marked during this loop as ended, unless both sides
    // sleep.
    Sweep();
}

void ContactTracker::Track(const btPersistentManifold& manifold, BodyRecord& a, BodyRecord& b, PartRecord& partA,
                           PartRecord& partB, int childA, int childB) {
    const std::uint32_t slotA = partA.slot, slotB = partB.slot;
    if (!slotA || !slotB) return;
    // Only pairs with someone to tell are tracked: most debris has nobody listening, and this keeps its cost to
    // a glance at each object once a step. (A behaviour added mid-contact hears the contact begin.)
    if (!HasReceivers(partA, a) && !HasReceivers(partB, b)) return;
    const bool trigger = a.kind == RecordKind::Trigger || b.kind == RecordKind::Trigger;
    const std::uint64_t key = PairKey(slotA, slotB);
    // The size before push_back is the position the new pair will get, so index_ and pairs_ agree;
    // for a known pair the stored position comes back instead.
    auto [index, inserted] = index_.Insert(key, static_cast<std::uint32_t>(pairs_.size()));
    Phase phase = Phase::Stay;
    if (inserted) {
        pairs_.push_back({key, slotA, slotB, &a, &b, step_, trigger});
        phase = Phase::Enter;
    } else {
        // Marks the pair as alive for Sweep. A known pair with no receivers left returns above,
        // keeps its old mark and is dropped there once a side is awake.
        pairs_[index].seen = step_;
    }

    Event event{phase, trigger, slotA, slotB, static_cast<std::uint32_t>(points_.size()), 0, VelocityOf(a),
                VelocityOf(b), Vector3{}};
    if (!trigger) {
        for (int i = 0; i < manifold.getNumContacts(); ++i) {
            const btManifoldPoint& point = manifold.getContactPoint(i);
            if (childA >= 0 && (ChildIndex(a, point.m_index0) != childA || ChildIndex(b, point.m_index1) != childB)) {
                continue;
            }
            // Bullet's normal lies on the second object and points at the first: from the other towards this.
            Vector3 normal = FromBt(point.m_normalWorldOnB);
            Vector3 where = (FromBt(point.m_positionWorldOnA) + FromBt(point.m_positionWorldOnB)) * 0.5f;
            points_.push_back({where, normal, point.getDistance(), partA.collider, partB.collider});
            // The normal points at A, so this sum is the push on A: an impulse of 5 along (0, 1,
            // 0) adds (0, 5, 0). Deliver negates it for B.
            event.impulseOnA += normal * point.getAppliedImpulse();
            ++event.pointCount;
        }
    }
    events_.push_back(event);
}

void ContactTracker::Sweep() {
    // i moves on only when a pair stays, since RemovePair puts the last pair into the hole and
    // that one must be looked at too.
    for (std::size_t i = 0; i < pairs_.size();) {
        Pair& pair = pairs_[i];
        // Collect skips a manifold between two sleeping objects, so such a pair goes unseen while
        // still touching; ending it here would send a false exit.
        if (pair.seen == step_ || (Asleep(*pair.recordA) && Asleep(*pair.recordB))) {
            ++i;
            continue;
        }
        Collider* a = world_.ColliderInSlot(pair.slotA);
        Collider* b = world_.ColliderInSlot(pair.slotB);
        if (a && b && a->link_.record && b->link_.record &&
            (HasReceivers(a->link_.record->parts[static_cast<std::size_t>(a->link_.part)], *a->link_.record) ||
             HasReceivers(b->link_.record->parts[static_cast<std::size_t>(b->link_.part)], *b->link_.record))) {
            events_.push_back({Phase::Exit, pair.trigger, pair.slotA, pair.slotB, 0, 0, VelocityOf(*pair.recordA),
                               VelocityOf(*pair.recordB), Vector3{}});
        }
        RemovePair(i);
    }
}

// Fills the hole with the last pair, so nothing else has to shift, but order and positions change.
// With pairs P, Q, R, removing 0 leaves R, Q, and R's index entry is set to 0. The erase must read
// the key before it is overwritten.
void ContactTracker::RemovePair(std::size_t index) {
    index_.Erase(pairs_[index].key);
    if (index + 1 != pairs_.size()) {
        pairs_[index] = pairs_.back();
        index_.Set(pairs_[index].key, static_cast<std::uint32_t>(index));
    }
    pairs_.pop_back();
}

// Ends each pair of the leaving collider and queues an exit for the other side alone. Both are
// kept as Ref, since either may be gone by the time DeliverLost looks.
void ContactTracker::ColliderRemoved(Collider& collider, std::uint32_t slot) {
    for (std::size_t i = 0; i < pairs_.size();) {
        const Pair& pair = pairs_[i];
        if (pair.slotA != slot && pair.slotB != slot) {
            ++i;
            continue;
        }
        const bool firstGone = pair.slotA == slot;
        const std::uint32_t survivorSlot = firstGone ? pair.slotB : pair.slotA;
        if (Collider* survivor = world_.ColliderInSlot(survivorSlot); survivor && survivor != &collider) {
            lost_.push_back({pair.trigger, Ref<Collider>(survivor), Ref<Collider>(&collider)});
        }
        RemovePair(i);
    }
}

// Reads preStepVelocity rather than Bullet's velocity, which the solver has already altered when
// contacts are reported. A record that is not a body takes its owner's, or zero if it has none.
Vector3 ContactTracker::VelocityOf(const BodyRecord& record) const {
    if (record.kind == RecordKind::Body) return record.preStepVelocity;
    return record.owner ? record.owner->preStepVelocity : Vector3{};
}

// Asks the collider's own object first, then the body's object if the collider sits elsewhere, and
// for a trigger the owner's object. GatherReceivers walks the same chain and must keep matching
// it, or pairs would be tracked for nobody or listeners missed.
bool ContactTracker::HasReceivers(PartRecord& part, BodyRecord& record) {
    if (!part.receivers.Get(*part.object, step_).empty()) return true;
    if (record.kind == RecordKind::Body && !part.onRecordObject) return !record.receivers.Get(*record.object, step_).empty();
    if (record.kind == RecordKind::Trigger && record.owner && record.owner->object != record.object) {
        return !record.owner->receivers.Get(*record.owner->object, step_).empty();
    }
    return false;
}

void ContactTracker::GatherReceivers(Collider& collider) {
    receivers_.clear();
    auto add = [&](std::span<Behaviour* const> found) { receivers_.insert(receivers_.end(), found.begin(), found.end()); };
    BodyRecord* record = collider.link_.record;
    if (!record) {
        // Left the simulation (an exit delivered afterwards): look the behaviours up directly.
        for (const auto& component : collider.gameObject().components()) {
            if (auto* behaviour = AsKind<Behaviour>(component.get())) receivers_.push_back(behaviour);
        }
        return;
    }
    PartRecord& part = record->parts[static_cast<std::size_t>(collider.link_.part)];
    add(part.receivers.Get(*part.object, step_));
    if (record->kind == RecordKind::Body && !part.onRecordObject) add(record->receivers.Get(*record->object, step_));
    if (record->kind == RecordKind::Trigger && record->owner && record->owner->object != record->object) {
        add(record->owner->receivers.Get(*record->owner->object, step_));
    }
}

template <class Call>
void ContactTracker::CallEach(const char* what, Call&& call) {
    for (Behaviour* behaviour : receivers_) {
        // Checked right before each call, because an earlier behaviour in the list may have
        // disabled or destroyed this one.
        if (behaviour->isDestroyQueued() || !behaviour->isActiveAndEnabled()) continue;
        try {
            call(*behaviour);
        } catch (const std::exception& error) {
            // One throwing behaviour is reported and the rest are still called.
            world_.world().ReportException(
                error, Str(what, " of ", behaviour->typeName(), " on '", behaviour->name(), "'"));
        }
    }
}

void ContactTracker::DeliverCollision(Phase phase, Collider& self, Collider& other, Vector3 relativeVelocity,
                                      Vector3 impulse, std::span<const ContactPoint> contacts) {
    Collision collision;
    collision.collider = &other;
    collision.rigidbody = other.attachedRigidbody();
    collision.gameObject = &other.gameObject();
    collision.transform = collision.rigidbody ? &collision.rigidbody->transform() : &other.transform();
    collision.relativeVelocity = relativeVelocity;
    collision.impulse = impulse;
    collision.contacts = contacts;
    GatherReceivers(self);
    switch (phase) {
        case Phase::Enter:
            CallEach("OnCollisionEnter", [&](Behaviour& b) { b.OnCollisionEnter(collision); });
            break;
        case Phase::Stay:
            CallEach("OnCollisionStay", [&](Behaviour& b) { b.OnCollisionStay(collision); });
            break;
        case Phase::Exit:
            CallEach("OnCollisionExit", [&](Behaviour& b) { b.OnCollisionExit(collision); });
            break;
    }
}

void ContactTracker::DeliverTrigger(Phase phase, Collider& self, Collider& other) {
    GatherReceivers(self);
    switch (phase) {
        case Phase::Enter:
            CallEach("OnTriggerEnter", [&](Behaviour& b) { b.OnTriggerEnter(other); });
            break;
        case Phase::Stay:
            CallEach("OnTriggerStay", [&](Behaviour& b) { b.OnTriggerStay(other); });
            break;
        case Phase::Exit:
            CallEach("OnTriggerExit", [&](Behaviour& b) { b.OnTriggerExit(other); });
            break;
    }
}

void ContactTracker::DeliverLost() {
    if (lost_.empty()) return;
    delivering_.clear();
    // Game code called below can remove more colliders, which adds to lost_; swapping keeps this
    // loop's list still and leaves the newcomers for the next delivery.
    std::swap(delivering_, lost_);
    for (const LostPair& pair : delivering_) {
        Collider* survivor = pair.survivor.get();
        Collider* gone = pair.gone.get();
        // Only to colliders still in the simulation, about colliders that still exist (disabled or inactive).
        if (!survivor || !gone || survivor->link_.slot == 0) continue;
        if (pair.trigger) {
            DeliverTrigger(Phase::Exit, *survivor, *gone);
        } else {
            DeliverCollision(Phase::Exit, *survivor, *gone, Vector3{}, Vector3{}, {});
        }
    }
    delivering_.clear();
}

void ContactTracker::Deliver() {
    DeliverLost();
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const Event event = events_[i];
        Collider* a = world_.ColliderInSlot(event.slotA);
        Collider* b = world_.ColliderInSlot(event.slotB);
        if (!a || !b) continue;
        if (event.trigger) {
            DeliverTrigger(event.phase, *a, *b);
            // The first call may have removed b, so its slot is looked up again.
            if (world_.ColliderInSlot(event.slotB) == b) DeliverTrigger(event.phase, *b, *a);
            continue;
        }
        std::span<const ContactPoint> contacts(points_.data() + event.firstPoint, event.pointCount);
        // Each side gets the other's velocity relative to its own: A at (2, 0, 0) and B at (-1, 0,
        // 0) give A (-3, 0, 0) and B (3, 0, 0).
        DeliverCollision(event.phase, *a, *b, event.velocityB - event.velocityA, event.impulseOnA, contacts);
        if (world_.ColliderInSlot(event.slotB) != b) continue;
        flipped_.clear();
        for (const ContactPoint& point : contacts) {
            flipped_.push_back({point.point, -point.normal, point.separation, point.otherCollider, point.thisCollider});
        }
        DeliverCollision(event.phase, *b, *a, event.velocityA - event.velocityB, -event.impulseOnA, flipped_);
    }
}

}  // namespace engine::detail
