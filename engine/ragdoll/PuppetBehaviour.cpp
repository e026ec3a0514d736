/*
 * Moves a person between following its animation, lying limp under the ragdoll's bodies, and
 * blending back onto its feet. Unpin stops the animator and starts the ragdoll; FixedUpdate times
 * how long the bodies have lain still and, given room, starts the get-up. Each get-up frame
 * depends on an order: Update restores the bind pose, the animator poses the bones, and LateUpdate
 * mixes that with the lying pose kept in poses_.
 */
#include "engine/ragdoll/PuppetBehaviour.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/RagdollController.h"

namespace engine {
namespace {

// Eases in and out: 0.25 gives 0.0625 * 2.5 = 0.156. The clamp makes inputs past 1 give exactly 1,
// which LateUpdate needs to end the blend.
float SmoothStep(float t) {
    t = Mathf::Clamp01(t);
    return t * t * (3 - 2 * t);
}

}  // namespace

void PuppetBehaviour::SetState(PuppetState state) {
    if (state == PuppetState::Unpinned) {
        Unpin();
        return;
    }
    // Leaving the limp state goes through BeginGetUp even when Pinned was asked for; the next line
    // then ends that get-up at once. Asking for GettingUp while Pinned changes nothing.
    if (state_ == PuppetState::Unpinned) BeginGetUp();
    if (state == PuppetState::Pinned && state_ == PuppetState::GettingUp) FinishGetUp(false);
}

void PuppetBehaviour::Unpin() {
    if (state_ == PuppetState::Unpinned || !ragdoll) return;
    Vector3 velocity;
    Rigidbody* standing = ragdoll->standing();
    // Read before SetLimp switches the standing body off, so the limp bodies carry on at its
    // speed.
    if (standing && standing->isActiveAndEnabled()) velocity = standing->velocity();
    state_ = PuppetState::Unpinned;
    limpSeconds_ = 0;
    restingSeconds_ = 0;
    SetAnimating(false);
    ragdoll->SetLimp(true, velocity);
}

void PuppetBehaviour::SetAnimating(bool on) {
    if (animator) animator->SetEnabled(on);
}

void PuppetBehaviour::FixedUpdate() {
    if (state_ != PuppetState::Unpinned || !ragdoll || !ragdoll->simulating()) return;
    const float step = Time::fixedDeltaTime();
    limpSeconds_ += step;
    // Sleep is enough by itself; otherwise the fastest body must be under both limits, so one
    // swinging limb keeps the person down.
    const bool still =
        ragdoll->AllAsleep() || (ragdoll->FastestSpeed() < restSpeed && ragdoll->FastestTurn() < restTurn);
    // Movement restarts the rest time but not the limp time. With the defaults and steps of 0.02
    // s, a person still from the start has rested enough after about 25 steps, yet waits about 50
    // for the 1 s minimum.
    restingSeconds_ = still ? restingSeconds_ + step : 0;
    if (restingSeconds_ < restSeconds || limpSeconds_ < minimumLimpSeconds) return;
    if (RoomToStand()) {
        BeginGetUp();
    } else {
        restingSeconds_ = 0;  // looks again after another rest
    }
}

// Spheres up the column over the hips, from a radius above the lowest body to the standing height: anything the
// standing body would collide with is in the way (the person's own bodies and triggers are not).
bool PuppetBehaviour::RoomToStand() const {
    const auto& bodies = ragdoll->bodies();
    if (bodies.empty() || !bodies.front().rigidbody) return true;
    float ground = std::numeric_limits<float>::infinity();
    for (const RagdollController::Body& body : bodies) {
        if (!body.rigidbody) continue;
        if (auto* collider = body.rigidbody->GetComponent<Collider>()) ground = std::min(ground, collider->bounds().min().y);
    }
    const Vector3 hips = bodies.front().rigidbody->transform().position();
    // Centres are at most one radius apart, so the spheres overlap. With the defaults, (1.8 - 0.5)
    // / 0.25 = 5.2 rounds up to 6, giving seven spheres from 0.25 to 1.55 above the ground, before
    // the small lift. The minimum of 1 avoids dividing by zero when the height is only two radii.
    const int steps = std::max(1, static_cast<int>(std::ceil((standHeight - 2 * standRadius) / standRadius)));
    const Rigidbody* standing = ragdoll->standing();
    const int standingLayer = standing ? standing->gameObject().layer : gameObject().layer;
    std::vector<Collider*>& found = standProbeHits_;
    for (int i = 0; i <= steps; ++i) {
        const float height = standRadius + (standHeight - 2 * standRadius) * static_cast<float>(i) / static_cast<float>(steps);
        // Clear of the ground it lies on.
        const Vector3 centre{hips.x, ground + height + 0.05f, hips.z};
        Physics::OverlapSphere(centre, standRadius, found, Physics::AllLayers, QueryTriggerInteraction::Ignore);
        for (Collider* collider : found) {
            if (collider->transform().IsChildOf(transform())) continue;
            if (Physics::GetIgnoreLayerCollision(standingLayer, collider->gameObject().layer)) continue;
            return false;
        }
    }
    return true;
}

// The order matters: PoseRigFromBodies does nothing once the bodies stop simulating, and the root
// has to move before SetLimp(false) switches the standing body back on.
void PuppetBehaviour::BeginGetUp() {
    ragdoll->PoseRigFromBodies();
    StandWhereTheHipsLie();
    ragdoll->SetLimp(false);
    SetAnimating(true);
    state_ = PuppetState::GettingUp;
    getUpElapsed_ = 0;
    restingSeconds_ = 0;
}

// The person's root moves under its hips, onto the lowest point of its bodies, keeping the way it faced; the
// bones stay where they lay, and that pose, relative to the moved root, is where the get-up blend starts.
void PuppetBehaviour::StandWhereTheHipsLie() {
    poses_.clear();
    const auto& bodies = ragdoll->bodies();
    float ground = std::numeric_limits<float>::infinity();
    struct WorldPose {
        const RagdollController::Body* body;
        Vector3 position;
        Quaternion rotation;
    };
    // All world poses are taken before the root moves, because moving it carries the bones along.
    std::vector<WorldPose> lying;
    for (const RagdollController::Body& body : bodies) {
        Transform* bone = body.boneTransform.get();
        if (!bone) continue;
        lying.push_back({&body, bone->position(), bone->rotation()});
        if (!body.rigidbody) continue;
        if (auto* collider = body.rigidbody->GetComponent<Collider>()) ground = std::min(ground, collider->bounds().min().y);
    }
    if (lying.empty()) return;
    const Vector3 hips = lying.front().position;
    // Hips at (3, 0.2, 5) and a lowest bound of 0.05 put the root at (3, 0.05, 5). If no collider
    // was found, ground is still infinite and the root stays put.
    if (std::isfinite(ground)) transform().SetPosition({hips.x, ground, hips.z});
    // Parents come first, so a bone put back is not shifted by a later move of its parent, and its
    // local pose can be read straight away.
    for (const WorldPose& pose : lying) {
        Transform& bone = *pose.body->boneTransform;
        bone.SetPositionAndRotation(pose.position, pose.rotation);
        poses_.push_back({pose.body->boneTransform, pose.body->bindPosition, pose.body->bindRotation,
                          bone.localPosition(), bone.localRotation()});
    }
}

// With true, the blend has finished and the bones keep their animated pose. With false, the get-up
// is cut short and they go to the bind pose, so none stays as it lay.
void PuppetBehaviour::FinishGetUp(bool announce) {
    for (BonePose& pose : poses_) {
        if (Transform* bone = pose.bone.get(); bone && !announce) bone->SetLocalPositionAndRotation(pose.bindPosition, pose.bindRotation);
    }
    poses_.clear();
    // Set before the event is raised, so a listener that calls Unpin starts from Pinned and its
    // change is not overwritten here.
    state_ = PuppetState::Pinned;
    if (announce) regainBalance_.Invoke();
}

// Before the animator runs: every bone back to its bind pose, so that bones the clip leaves alone are not left
// where the person lay.
void PuppetBehaviour::Update() {
    if (state_ != PuppetState::GettingUp) return;
    for (BonePose& pose : poses_) {
        if (Transform* bone = pose.bone.get()) bone->SetLocalPositionAndRotation(pose.bindPosition, pose.bindRotation);
    }
}

void PuppetBehaviour::LateUpdate() {
    if (state_ == PuppetState::Unpinned) {
        if (ragdoll) ragdoll->PoseRigFromBodies();
        return;
    }
    if (state_ != PuppetState::GettingUp) return;
    getUpElapsed_ += Time::deltaTime();
    // A get-up time of 0 must not reach the division; it gives full weight, so the get-up ends on
    // its first LateUpdate.
    const float weight = getUpSeconds > 0 ? SmoothStep(getUpElapsed_ / getUpSeconds) : 1.0f;
    for (BonePose& pose : poses_) {
        Transform* bone = pose.bone.get();
        if (!bone) continue;
        // The animator has just posed the bone: blend from the resting pose towards that.
        bone->SetLocalPositionAndRotation(Vector3::Lerp(pose.restPosition, bone->localPosition(), weight),
                                          Quaternion::Slerp(pose.restRotation, bone->localRotation(), weight));
    }
    if (weight >= 1) FinishGetUp(true);
}

void PuppetBehaviour::Reflect(TypeBuilder<PuppetBehaviour>& type) {
    // standRadius has to be positive because RoomToStand divides by it, while the times may be 0.
    // The animator is optional, as SetAnimating checks for it.
    type.Field("ragdoll", &PuppetBehaviour::ragdoll)
        .Required()
        .Field("animator", &PuppetBehaviour::animator)
        .Field("getUpSeconds", &PuppetBehaviour::getUpSeconds, FieldRange::NotNegative())
        .Field("restSpeed", &PuppetBehaviour::restSpeed, FieldRange::Positive())
        .Field("restTurn", &PuppetBehaviour::restTurn, FieldRange::Positive())
        .Field("restSeconds", &PuppetBehaviour::restSeconds, FieldRange::NotNegative())
        .Field("minimumLimpSeconds", &PuppetBehaviour::minimumLimpSeconds, FieldRange::NotNegative())
        .Field("standRadius", &PuppetBehaviour::standRadius, FieldRange::Positive())
        .Field("standHeight", &PuppetBehaviour::standHeight, FieldRange::Positive());
}

REFLECT_COMPONENT(PuppetBehaviour, "PuppetBehaviour") { PuppetBehaviour::Reflect(type); }

}  // namespace engine
