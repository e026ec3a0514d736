// The physics world's joints: Bullet's six-axis spring constraint set up from the joint components, their
// breaking, and the joint-broke calls.
#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/ComponentKind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine::detail {
namespace {

// Used where a motor force is infinite: infinity carried through the solver's arithmetic can turn
// into NaN, for instance when multiplied by zero. It lies far below the largest float, which
// leaves room for further multiplication.
constexpr float kLargestForce = 1e30f;

// NaN and infinities of either sign come out as 1e30. The caller clamps at 0 first, so a force of
// -5 arrives as 0 and only positive infinity is replaced.
float Finite(float value) { return std::isfinite(value) ? value : kLargestForce; }

// The rotation whose x and y axes are `x` and (the part of `y` perpendicular to it).
Quaternion Basis(Vector3 x, Vector3 y) {
    // An axis shorter than about 1e-6 has no dependable direction, so the x axis takes its place.
    x = x.sqrMagnitude() > 1e-12f ? x.normalized() : Vector3{1, 0, 0};
    Vector3 z = Vector3::Cross(x, y);
    // x has unit length, so z is as long as y times the sine of the angle between them; a zero
    // secondary axis therefore lands here too.
    if (z.sqrMagnitude() < 1e-12f) {
        // The secondary axis runs along the primary: any perpendicular will do.
        z = Vector3::Cross(x, std::fabs(x.y) < 0.9f ? Vector3{0, 1, 0} : Vector3{1, 0, 0});
    }
    z = z.normalized();
    // Replaces y by its perpendicular part: x = (1, 0, 0) with y = (1, 1, 0) gives z = (0, 0, 1)
    // and y = (0, 1, 0).
    y = Vector3::Cross(z, x);
    // The matrix takes its elements row by row, so the three axes become its columns and the
    // rotation carries (1, 0, 0) to x.
    btMatrix3x3 m(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    btQuaternion q;
    m.getRotation(q);
    return FromBt(q).normalized();
}

}  // namespace

// Only registers and queues the joint; the constraint comes with BuildJoint. A joint that already
// has a record is left as it is.
void PhysicsWorldImpl::AddJoint(Joint& joint) {
    if (joint.record_) return;
    joints_.push_back(std::make_unique<JointRecord>());
    JointRecord& record = *joints_.back();
    record.joint = &joint;
    record.listIndex = static_cast<int>(joints_.size() - 1);
    joint.record_ = &record;
    JointChanged(record, JointChange::Frame);
}

void PhysicsWorldImpl::RemoveJoint(Joint& joint) {
    JointRecord* record = joint.record_;
    if (!record) return;
    // Must come before the record is freed, because the constraint holds plain pointers to the
    // record and to its feedback.
    DestroyConstraint(*record);
    joint.record_ = nullptr;
    dirtyJoints_.erase(std::remove(dirtyJoints_.begin(), dirtyJoints_.end(), record), dirtyJoints_.end());
    auto index = static_cast<std::size_t>(record->listIndex);
    // Fills the gap with the last record instead of shifting the rest: removing index 1 of 4 moves
    // record 3 to index 1, and pop_back then frees the removed one.
    if (index + 1 != joints_.size()) {
        std::swap(joints_[index], joints_.back());
        joints_[index]->listIndex = static_cast<int>(index);
    }
    joints_.pop_back();
}

// New settings go straight into an existing constraint; everything else waits in the queue for
// BuildJoint. Settings changed while there is no constraint are queued as well, and BuildJoint
// applies them at its end.
void PhysicsWorldImpl::JointChanged(JointRecord& record, JointChange change) {
    if (change == JointChange::Frame) record.framesDirty = true;
    if (change == JointChange::Anchors) record.anchorsDirty = true;
    if (change == JointChange::Settings && record.constraint) {
        ApplyJointSettings(record);
        return;
    }
    if (!record.queued) {
        record.queued = true;
        dirtyJoints_.push_back(&record);
    }
}

// Bullet's world has to let go of the constraint before it is deleted, or it would keep a dangling
// pointer. Without a constraint this does nothing, so callers need not check.
void PhysicsWorldImpl::DestroyConstraint(JointRecord& record) {
    if (!record.constraint) return;
    dynamics_->removeConstraint(record.constraint);
    delete record.constraint;
    record.constraint = nullptr;
}

// Finds the body on either side of a joint. Both pointers are cleared, not just the matching one,
// since they are set again together when the constraint is built.
void PhysicsWorldImpl::DetachJoints(BodyRecord& body) {
    for (auto& joint : joints_) {
        if (joint->own != &body && joint->connected != &body) continue;
        DestroyConstraint(*joint);
        joint->own = nullptr;
        joint->connected = nullptr;
        // Rebuild marks no frames dirty, so a joint that returns with the same connected body
        // keeps its frames and its rest pose.
        JointChanged(*joint, JointChange::Rebuild);
    }
}

// The joint frame in both bodies' object frames, taken from the bodies' poses of now.
void PhysicsWorldImpl::ComputeFrames(JointRecord& record, Rigidbody& own, Rigidbody* connected, bool keepBases) {
    Joint& joint = *record.joint;
    Transform& ownTransform = own.transform();
    const Quaternion ownRotation = ownTransform.rotation();
    const Vector3 anchor = ownTransform.TransformPoint(joint.anchor_);
    // Undoes only position and rotation, so any scale that TransformPoint applied stays in the
    // offset, as a length in world units.
    record.ownOrigin = Quaternion::Inverse(ownRotation) * (anchor - ownTransform.position());
    if (!keepBases) record.ownBasis = Basis(joint.axis_, joint.secondaryAxis());
    const Quaternion worldBasis = ownRotation * record.ownBasis;
    if (connected) {
        Transform& other = connected->transform();
        const Quaternion otherInverse = Quaternion::Inverse(other.rotation());
        Vector3 connectedAnchor = anchor;
        // Auto-configuration writes the computed anchor back to the component and makes both sides
        // start at the same world point. Otherwise the component's own value stands, and the two
        // points may lie apart.
        if (joint.autoConfigureConnectedAnchor_) {
            joint.connectedAnchor_ = other.InverseTransformPoint(anchor);
        } else {
            connectedAnchor = other.TransformPoint(joint.connectedAnchor_);
        }
        record.connectedOrigin = otherInverse * (connectedAnchor - other.position());
        if (!keepBases) {
            // The connected side's frame is the own frame as it sits when the joint is at rest.
            const Quaternion relative = joint.hasRestRotation_ ? joint.restRotation_ : otherInverse * ownRotation;
            // Without a stored rest rotation the two frames coincide in the world at this moment,
            // so the angles start at 0. If the connected body stands at 90 degrees about z and the
            // own body at 120, the relative rotation is 30 degrees.
            record.connectedBasis = (relative * record.ownBasis).normalized();
        }
    } else {
        // With no connected body the connected side is the world itself, so its anchor, origin and
        // basis are world values.
        if (joint.autoConfigureConnectedAnchor_) joint.connectedAnchor_ = anchor;
        record.connectedOrigin = joint.connectedAnchor_;
        if (!keepBases) record.connectedBasis = worldBasis;
    }
    record.framesKnown = true;
    // 0 means no connected body; BuildJoint compares this id to notice that another body was
    // connected.
    record.framesConnectedId = connected ? connected->instanceId() : 0;
    record.framesDirty = false;
    record.anchorsDirty = false;
}

// Each early return leaves the joint without a new constraint and with its queued flag clear, so
// that the next change can queue it again.
void PhysicsWorldImpl::BuildJoint(JointRecord& record) {
    record.queued = false;
    // A broken joint keeps its component until the break is delivered, and must not be built again
    // in between.
    if (record.broken || !record.joint) return;
    Joint& joint = *record.joint;
    DestroyConstraint(record);
    record.own = record.connected = nullptr;
    Rigidbody* own = joint.GetComponent<Rigidbody>();
    Rigidbody* connected = joint.connectedBody_.get();
    if (!own || own == connected) {
        // Reported once, not at each attempt; the flag is cleared when the joint passes this check
        // again.
        if (!record.reported) {
            Log::Error("the joint on '" + joint.name() + (own ? "' is connected to its own body"
                                                               : "' needs a Rigidbody on its object"));
        }
        record.reported = true;
        return;
    }
    record.reported = false;
    BodyRecord* ownRecord = own->record_;
    BodyRecord* connectedRecord = connected ? connected->record_ : nullptr;
    // Waits until both bodies are in the simulation (a disabled connected body leaves the joint idle).
    if (!ownRecord || !ownRecord->inWorld || (connected && (!connectedRecord || !connectedRecord->inWorld))) return;
    // A connected body that went away (or was swapped) leaves frames taken against another body.
    const std::uint64_t connectedId = connected ? connected->instanceId() : 0;
    // Known frames are kept on a rebuild, since taking them from the current pose could turn a
    // momentary deflection into the rest pose. Dirty frames win over dirty anchors because the
    // full computation covers the origins as well.
    if (!record.framesKnown || record.framesDirty || connectedId != record.framesConnectedId) {
        ComputeFrames(record, *own, connected, false);
    } else if (record.anchorsDirty) {
        ComputeFrames(record, *own, connected, true);
    }
    // Bullet's frames are relative to the centres of mass; the connected side is Bullet's A, so that the
    // constraint measures the own body relative to the connected one.
    btTransform frameOwn = ToBt(record.ownOrigin - ownRecord->com, record.ownBasis);
    btGeneric6DofSpring2Constraint* constraint;
    if (connectedRecord) {
        btTransform frameConnected = ToBt(record.connectedOrigin - connectedRecord->com, record.connectedBasis);
        constraint = new btGeneric6DofSpring2Constraint(*connectedRecord->body(), *ownRecord->body(), frameConnected,
                                                        frameOwn);
    } else {
        constraint = new btGeneric6DofSpring2Constraint(*ownRecord->body(), frameOwn);
        // The one-body constructor takes the fixed side's frame from the body's current pose.
        // Setting the stored world frame instead keeps the joint in its place when it is rebuilt
        // after the body has moved.
        constraint->setFrames(ToBt(record.connectedOrigin, record.connectedBasis), frameOwn);
    }
    // Bullet stores these addresses, so the record must not move while the constraint lives;
    // joints_ owns records by pointer for this.
    constraint->setUserConstraintPtr(&record);
    constraint->setJointFeedback(&record.feedback);
    constraint->enableFeedback(true);
    // The three fields have to be set before ApplyJointSettings, which writes to the constraint
    // and wakes both bodies.
    record.constraint = constraint;
    record.own = ownRecord;
    record.connected = connectedRecord;
    ApplyJointSettings(record);
    // Bullet's flag disables collisions between the linked bodies, hence the negation.
    dynamics_->addConstraint(constraint, !joint.enableCollision_);
}

// Our joints measure the own body relative to the connected one. Bullet's six-axis constraint agrees for
// positions along its linear axes, but measures its angles the other way round and drives its motors (linear and
// angular) towards the negated velocity: those values change sign on the way in.
void PhysicsWorldImpl::ApplyJointSettings(JointRecord& record) {
    Joint& joint = *record.joint;
    btGeneric6DofSpring2Constraint& c = *record.constraint;
    const JointSetup setup = joint.Describe();
    btVector3 lower[2], upper[2];
    for (int i = 0; i < 6; ++i) {
        const JointAxisSetup& axis = setup.axes[i];
        const bool angular = i >= 3;
        // Equal limits lock an axis in Bullet, so an axis that is neither limited nor free stays
        // at 0..0.
        float lo = 0, hi = 0;
        if (axis.motion == ConfigurableJointMotion::Limited) {
            // Accepts limits given in reverse order, which Bullet would otherwise read as a free
            // axis.
            lo = std::min(axis.lower, axis.upper);
            hi = std::max(axis.lower, axis.upper);
            // Negating a range also swaps its ends: -10..45 becomes -45..10.
            if (angular) {
                float flipped = -hi;
                hi = -lo;
                lo = flipped;
            }
        } else if (axis.motion == ConfigurableJointMotion::Free) {
            lo = 1;  // Bullet reads a lower limit above the upper one as free
            hi = -1;
        }
        // Row 0 is linear and row 1 angular, so axis 4 goes to component 1 of the angular vector.
        lower[i / 3][i % 3] = lo;
        upper[i / 3][i % 3] = hi;
    }
    c.setLinearLowerLimit(lower[0]);
    c.setLinearUpperLimit(upper[0]);
    c.setAngularLowerLimit(lower[1]);
    c.setAngularUpperLimit(upper[1]);
    record.freeSpin = false;
    for (int i = 0; i < 6; ++i) {
        const JointAxisSetup& axis = setup.axes[i];
        const float angleSign = i >= 3 ? -1.0f : 1.0f;
        c.setBounce(i, std::clamp(axis.bounciness, 0.0f, 1.0f));
        c.enableSpring(i, axis.spring);
        if (axis.spring) {
            c.setStiffness(i, std::max(0.0f, axis.stiffness));
            c.setDamping(i, std::max(0.0f, axis.damping));
            c.setEquilibriumPoint(i, angleSign * axis.equilibrium);
        }
        c.enableMotor(i, axis.motor);
        c.setServo(i, axis.motor && axis.servo);
        if (axis.motor) {
            // For a servo this is a speed limit, as the direction follows from the target
            // position, so only its size counts. For a plain motor a target of 2 is passed as -2.
            c.setTargetVelocity(i, axis.servo ? std::fabs(axis.targetVelocity) : -axis.targetVelocity);
            c.setMaxMotorForce(i, Finite(std::max(0.0f, axis.maxForce)));
            if (axis.servo) c.setServoTarget(i, angleSign * axis.servoTarget);
        }
        if (axis.motor && axis.freeSpin) record.freeSpin = true;
    }
    // One finite limit is enough. With both infinite, CheckJointBreaks still records the forces
    // but skips the comparison.
    record.breakable = std::isfinite(joint.breakForce_) || std::isfinite(joint.breakTorque_);
    // Sleeping bodies are not solved and would not respond to new settings. Passing true also
    // wakes bodies flagged static or kinematic, which Bullet would otherwise leave alone.
    if (record.own) record.own->bullet->activate(true);
    if (record.connected) record.connected->bullet->activate(true);
}

// A free-spinning motor only drives: once the hinge turns faster than the target it lets go.
void PhysicsWorldImpl::PrepareJoints() {
    for (auto& record : joints_) {
        if (!record->constraint || !record->freeSpin || !record->own) continue;
        const JointSetup setup = record->joint->Describe();
        const JointAxisSetup& axis = setup.axes[3];
        const btRigidBody& own = *record->own->body();
        Vector3 hinge = FromBt(own.getWorldTransform().getRotation()) * (record->ownBasis * Vector3{1, 0, 0});
        Vector3 relative = FromBt(own.getAngularVelocity());
        if (record->connected) relative -= FromBt(record->connected->body()->getAngularVelocity());
        float speed = Vector3::Dot(relative, hinge);
        // The sign of the target picks the comparison: with a target of 5 a speed of 6 is ahead
        // and 4 is not; with -5 a speed of -6 is ahead.
        bool ahead = axis.targetVelocity >= 0 ? speed >= axis.targetVelocity : speed <= axis.targetVelocity;
        // Set in both directions, so the motor takes hold again once the hinge falls behind the
        // target.
        record->constraint->enableMotor(3, !ahead);
    }
}

void PhysicsWorldImpl::CheckJointBreaks() {
    for (auto& record : joints_) {
        if (!record->constraint || !record->own) continue;
        const btRigidBody& own = *record->own->body();
        // Bullet skips sleeping bodies, so with both asleep the feedback would be left over from
        // an earlier step.
        bool solved = own.isActive() || (record->connected && record->connected->bullet->isActive());
        if (!solved) continue;
        Vector3 force = FromBt(record->feedback.m_appliedForceBodyB);
        Vector3 anchor = FromBt(own.getWorldTransform() * ToBt(record->ownOrigin - record->own->com));
        Vector3 lever = anchor - FromBt(own.getCenterOfMassPosition());
        // Bullet gives the torque about the centre of mass, which includes the moment of the force
        // at the anchor. A force of (0, 10, 0) at a lever of (2, 0, 0) accounts for (0, 0, 20);
        // taking it off leaves the torque at the joint itself.
        Vector3 torque = FromBt(record->feedback.m_appliedTorqueBodyB) - Vector3::Cross(lever, force);
        record->lastForce = force;
        record->lastTorque = torque;
        if (!record->breakable) continue;
        const Joint& joint = *record->joint;
        float forceSize = force.magnitude();
        if (forceSize >= joint.breakForce_ || torque.magnitude() >= joint.breakTorque_) {
            // The constraint goes at once so that it no longer holds the bodies; the component
            // stays until its behaviours have been told.
            DestroyConstraint(*record);
            record->broken = true;
            jointBreaks_.push_back({Ref<Joint>(record->joint), forceSize});
        }
    }
}

void PhysicsWorldImpl::DeliverJointBreaks() {
    if (jointBreaks_.empty()) return;
    // Moved out first, so that a break recorded during a callback joins the emptied list and does
    // not disturb this loop. The clear is needed because a moved-from vector has no guaranteed
    // contents.
    std::vector<JointBreak> breaks = std::move(jointBreaks_);
    jointBreaks_.clear();
    for (const JointBreak& broken : breaks) {
        Joint* joint = broken.joint.get();
        if (!joint) continue;
        GameObject& object = joint->gameObject();
        // Collected beforehand because a callback may add or remove components on the object while
        // the list is walked.
        std::vector<Behaviour*> receivers;
        for (const auto& component : object.components()) {
            if (auto* behaviour = AsKind<Behaviour>(component.get())) receivers.push_back(behaviour);
        }
        for (Behaviour* behaviour : receivers) {
            // Tested right before each call, as an earlier receiver may have disabled or destroyed
            // this one.
            if (behaviour->isDestroyQueued() || !behaviour->isActiveAndEnabled()) continue;
            // A standard exception from one behaviour is reported and the others still get their
            // call, as does the destruction below.
            try {
                behaviour->OnJointBreak(broken.force);
            } catch (const std::exception& error) {
                world_.ReportException(error, Str("OnJointBreak of ", behaviour->typeName(), " on '", object.name, "'"));
            }
        }
        // Comes last, so the behaviours can still read the joint during their calls.
        world_.Destroy(*joint);
    }
}

float PhysicsWorldImpl::JointPosition(const JointRecord& record, int axis) {
    if (!record.constraint) return 0;
    // Refreshes the constraint's cached transforms from the current poses, so the reading is not
    // that of the last solve.
    record.constraint->calculateTransforms();
    return axis < 3 ? record.constraint->getRelativePivotPosition(axis) : -record.constraint->getAngle(axis - 3);
}

float PhysicsWorldImpl::JointVelocity(const JointRecord& record, int axis) {
    if (!record.constraint || !record.own) return 0;
    const btRigidBody& own = *record.own->body();
    const btRigidBody* connected = record.connected ? record.connected->body() : nullptr;
    // Axes of the connected side's frame, in which the joint measures.
    Quaternion frame = connected ? FromBt(connected->getWorldTransform().getRotation()) * record.connectedBasis
                                 : record.connectedBasis;
    // The remainder picks the unit vector for linear and angular axes alike: axis 4 gives (0, 1,
    // 0).
    Vector3 direction = frame * Vector3{axis % 3 == 0 ? 1.0f : 0.0f, axis % 3 == 1 ? 1.0f : 0.0f,
                                        axis % 3 == 2 ? 1.0f : 0.0f};
    if (axis >= 3) {
        Vector3 spin = FromBt(own.getAngularVelocity());
        if (connected) spin -= FromBt(connected->getAngularVelocity());
        return Vector3::Dot(spin, direction);
    }
    btVector3 anchor = own.getWorldTransform() * ToBt(record.ownOrigin - record.own->com);
    // Bullet expects the offset from the centre of mass in world directions and adds the part due
    // to spin. Both bodies are read at the same world point, so the difference is their relative
    // motion at the anchor.
    Vector3 speed = FromBt(own.getVelocityInLocalPoint(anchor - own.getCenterOfMassPosition()));
    if (connected) speed -= FromBt(connected->getVelocityInLocalPoint(anchor - connected->getCenterOfMassPosition()));
    return Vector3::Dot(speed, direction);
}

}  // namespace engine::detail
