/*
 * Builds a camera's state from its transform, its targets and the stages on its object. The order
 * matters: the position is settled first, the aim turns from that new position, the transform
 * takes the result, and noise touches the state alone. The transform is thus also the starting
 * pose of the next update.
 */
#include "engine/vcam/VirtualCamera.h"

#include "engine/core/ComponentKind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Application.h"
#include "engine/vcam/CameraNoise.h"
#include "engine/vcam/CameraTargetGroup.h"
#include "engine/vcam/GroupFraming.h"
#include "engine/vcam/LookAtAim.h"
#include "engine/vcam/Transposer.h"

namespace engine {

REFLECT_COMPONENT(VirtualCamera, "VirtualCamera") {
    type.Base<VirtualCameraBase>()
        .Field("fieldOfView", &VirtualCamera::fieldOfView)
        .Field("nearClipPlane", &VirtualCamera::nearClipPlane)
        .Field("farClipPlane", &VirtualCamera::farClipPlane);
}

Transposer* VirtualCamera::transposer() const { return ComponentOfKind<Transposer>(gameObject()); }
GroupFraming* VirtualCamera::groupFraming() const { return ComponentOfKind<GroupFraming>(gameObject()); }
LookAtAim* VirtualCamera::aim() const { return ComponentOfKind<LookAtAim>(gameObject()); }
CameraNoise* VirtualCamera::noise() const { return ComponentOfKind<CameraNoise>(gameObject()); }

void VirtualCamera::UpdateCameraState(Vector3 worldUp, float deltaTime) {
    Transform& t = transform();
    Vector3 position = t.position();
    Quaternion rotation = t.rotation();
    Transform* followTarget = Follow();
    Transform* lookAtTarget = LookAt();
    // The cast comes before the division, so 1920 by 1080 gives about 1.78 and not 1. The lower
    // bound of 1 avoids dividing by zero when the screen has no size.
    const float aspect = static_cast<float>(std::max(1, Screen::width())) / static_cast<float>(std::max(1, Screen::height()));

    // Body: where the camera stands.
    const CameraTargetGroup* group = CameraTargetGroup::GroupOf(followTarget);
    // The look-at target's group is a fallback; a group on the follow target wins.
    if (!group) group = CameraTargetGroup::GroupOf(lookAtTarget);
    GroupFraming* framing = groupFraming();
    Transposer* body = transposer();
    Vector3 frameDirection = rotation * Vector3::forward();
    // Framing takes precedence over the transposer. With an empty group the transposer gets its
    // turn, and failing that the position stays as it was.
    if (framing && group && !group->IsEmpty()) {
        frameDirection = framing->ViewDirection(frameDirection);
        position = framing->Position(*group, frameDirection, fieldOfView, aspect, deltaTime);
    } else if (body && followTarget) {
        position = body->Position(*followTarget, deltaTime, worldUp);
    }

    // Aim: where it looks.
    if (LookAtAim* aimStage = aim(); aimStage && lookAtTarget) {
        rotation = aimStage->Rotation(position, CameraTargetGroup::PointOf(*lookAtTarget), rotation, deltaTime, worldUp);
    } else if (framing && group && !group->IsEmpty()) {
        // Uses the direction the position was worked out from, so that the two agree when no aim
        // stage or look-at target decides.
        rotation = Quaternion::LookRotation(frameDirection, worldUp);
    }
    // Written before the noise is applied, or each shake would become part of the next update's
    // starting pose.
    if (t.position() != position || t.rotation() != rotation) t.SetPositionAndRotation(position, rotation);

    state_ = CameraState{};
    state_.position = position;
    state_.rotation = rotation;
    state_.fieldOfView = fieldOfView;
    state_.nearClipPlane = nearClipPlane;
    state_.farClipPlane = farClipPlane;
    if (CameraNoise* shake = noise()) shake->Apply(state_, deltaTime);
}

void VirtualCamera::ForceCameraPosition(Vector3 position, Quaternion rotation) {
    VirtualCameraBase::ForceCameraPosition(position, rotation);
    // The stages drop their history, or damping would pull the camera back towards its old pose.
    // The state is set as well, so State() gives the new pose before the next update.
    if (Transposer* body = transposer()) body->Reset();
    if (GroupFraming* framing = groupFraming()) framing->Reset();
    if (LookAtAim* aimStage = aim()) aimStage->Reset();
    state_.position = position;
    state_.rotation = rotation;
}

}  // namespace engine
