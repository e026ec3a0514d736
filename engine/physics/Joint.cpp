/*
 * Connects a joint component to the physics world. OnEnable registers it and OnDisable, OnDestroy
 * or the destructor takes it out; in between, record_ points to its live state. Setters store the
 * new value first and then tell the world which kind of change it was: Settings, Frame, Anchors or
 * Rebuild. Without a record they just store.
 */
#include "engine/physics/Joint.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {

using detail::JointChange;

// Copies settings only. world_ and record_ are left out on purpose, as a shared record would be
// removed twice; the copy registers itself in its own OnEnable. It names the same connected body
// as the original.
Joint::Joint(const Joint& other)
    : Component(other),
      enablePreprocessing(other.enablePreprocessing),
      massScale(other.massScale),
      connectedMassScale(other.connectedMassScale),
      connectedBody_(other.connectedBody_),
      anchor_(other.anchor_),
      axis_(other.axis_),
      autoConfigureConnectedAnchor_(other.autoConfigureConnectedAnchor_),
      connectedAnchor_(other.connectedAnchor_),
      breakForce_(other.breakForce_),
      breakTorque_(other.breakTorque_),
      enableCollision_(other.enableCollision_),
      hasRestRotation_(other.hasRestRotation_),
      restRotation_(other.restRotation_) {}

// Covers a joint that still has its record when it is destroyed; the test skips one already taken
// out.
Joint::~Joint() {
    if (record_ && world_) world_->RemoveJoint(*this);
}

// The world is looked up on each enable, and it must be set before the setters can report
// anything, since they use world_ whenever record_ exists.
void Joint::OnEnable() {
    world_ = &PhysicsWorld::Of(*gameObject().world()).impl();
    world_->AddJoint(*this);
}

void Joint::OnDisable() {
    if (world_) world_->RemoveJoint(*this);
}

void Joint::OnDestroy() {
    if (record_ && world_) world_->RemoveJoint(*this);
}

// With no record there is nothing to update, and the stored values wait in the members.
void Joint::SettingsChanged() {
    if (record_) world_->JointChanged(*record_, JointChange::Settings);
}

void Joint::FrameChanged() {
    if (record_) world_->JointChanged(*record_, JointChange::Frame);
}

void Joint::SetRestRotation(Quaternion ownRelativeToConnected) {
    hasRestRotation_ = true;
    restRotation_ = ownRelativeToConnected.normalized();
    FrameChanged();
}

void Joint::ClearRestRotation() {
    hasRestRotation_ = false;
    FrameChanged();
}

Rigidbody* Joint::connectedBody() const { return connectedBody_.get(); }

// Naming the current body again returns early and avoids a needless frame change.
void Joint::SetConnectedBody(Rigidbody* body) {
    if (body == connectedBody_.get()) return;
    connectedBody_ = body;
    FrameChanged();
}

void Joint::SetAnchor(Vector3 local) {
    anchor_ = local;
    if (record_) world_->JointChanged(*record_, JointChange::Anchors);
}

void Joint::SetAxis(Vector3 local) {
    axis_ = local;
    FrameChanged();
}

void Joint::SetAutoConfigureConnectedAnchor(bool value) {
    autoConfigureConnectedAnchor_ = value;
    if (record_) world_->JointChanged(*record_, JointChange::Anchors);
}

Vector3 Joint::connectedAnchor() const { return connectedAnchor_; }

// The value is kept in either mode, but while the anchor is configured automatically it is not
// reported as a change.
void Joint::SetConnectedAnchor(Vector3 value) {
    connectedAnchor_ = value;
    if (record_ && !autoConfigureConnectedAnchor_) world_->JointChanged(*record_, JointChange::Anchors);
}

// Negative input becomes 0; infinity passes through unchanged.
void Joint::SetBreakForce(float newtons) {
    breakForce_ = std::max(0.0f, newtons);
    SettingsChanged();
}

void Joint::SetBreakTorque(float newtonMetres) {
    breakTorque_ = std::max(0.0f, newtonMetres);
    SettingsChanged();
}

// Reported as Rebuild rather than Settings, so the early return spares the joint that work when
// the value stays the same.
void Joint::SetEnableCollision(bool value) {
    if (value == enableCollision_) return;
    enableCollision_ = value;
    if (record_) world_->JointChanged(*record_, JointChange::Rebuild);
}

// Axes 0 to 2 are distances, 3 to 5 turns in radians; subclasses convert to degrees themselves.
float Joint::JointPosition(int axis) const { return record_ ? world_->JointPosition(*record_, axis) : 0; }

float Joint::JointVelocity(int axis) const { return record_ ? world_->JointVelocity(*record_, axis) : 0; }

// Returns the force last stored in the record, zero without one.
Vector3 Joint::currentForce() const { return record_ ? record_->lastForce : Vector3{}; }

Vector3 Joint::currentTorque() const { return record_ ? record_->lastTorque : Vector3{}; }

// The break limits use their setters, so loaded negatives are clamped to 0 as well; the other
// entries bind straight to members.
void Joint::Reflect(TypeBuilder<Joint>& type) {
    type.Field("connectedBody", &Joint::connectedBody_)
        .Field("anchor", &Joint::anchor_)
        .Field("axis", &Joint::axis_)
        .Field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor_)
        .Field("connectedAnchor", &Joint::connectedAnchor_)
        .Property<float>("breakForce", [](const Joint& j) { return j.breakForce_; },
                         [](Joint& j, float v) { j.SetBreakForce(v); })
        .Property<float>("breakTorque", [](const Joint& j) { return j.breakTorque_; },
                         [](Joint& j, float v) { j.SetBreakTorque(v); })
        .Field("enableCollision", &Joint::enableCollision_)
        .Field("enablePreprocessing", &Joint::enablePreprocessing)
        .Field("massScale", &Joint::massScale)
        .Field("connectedMassScale", &Joint::connectedMassScale);
}

REFLECT_COMPONENT(Joint, "Joint") { Joint::Reflect(type); }

}  // namespace engine
