/*
 * Presents several child cameras as one. UpdateCameraState reads the animator's state, lets
 * CameraForState choose the child, starts a blend when the choice changes, and then updates the
 * live child and, while blending, the outgoing one. The result stays in state_, which State()
 * hands out, so a brain showing this camera sees a single moving pose.
 */
#include "engine/vcam/StateDrivenCamera.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace engine {

REFLECT_STRUCT(StateCameraInstruction, "StateCameraInstruction") {
    type.Field("state", &StateCameraInstruction::state).Field("camera", &StateCameraInstruction::camera);
}

REFLECT_COMPONENT(StateDrivenCamera, "StateDrivenCamera") {
    type.Base<VirtualCameraBase>()
        .Field("animatedTarget", &StateDrivenCamera::animatedTarget)
        .Field("layerIndex", &StateDrivenCamera::layerIndex)
        .Field("instructions", &StateDrivenCamera::instructions)
        .Field("defaultBlend", &StateDrivenCamera::defaultBlend)
        .Field("customBlends", &StateDrivenCamera::customBlends);
}

std::vector<VirtualCameraBase*> StateDrivenCamera::ChildCameras() const {
    std::vector<VirtualCameraBase*> children;
    const Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        // Only direct children are searched, and inactive ones are passed over.
        if (!child.activeInHierarchy()) continue;
        if (auto* camera = child.GetComponent<VirtualCameraBase>(); camera && camera->enabled()) children.push_back(camera);
    }
    return children;
}

VirtualCameraBase* StateDrivenCamera::CameraForState(const std::string& state) const {
    for (const StateCameraInstruction& instruction : instructions) {
        VirtualCameraBase* camera = instruction.camera.get();
        // The first usable match wins. If its camera is disabled or gone, later instructions for
        // the same state get their turn, and then the first child.
        if (instruction.state == state && camera && camera->isActiveAndEnabled()) return camera;
    }
    std::vector<VirtualCameraBase*> children = ChildCameras();
    return children.empty() ? nullptr : children.front();
}

float StateDrivenCamera::blendProgress() const {
    if (!blend_.active) return 1;
    return blend_.definition.time > 0 ? Mathf::Clamp01(blend_.elapsed / blend_.definition.time) : 1;
}

void StateDrivenCamera::UpdateCameraState(Vector3 worldUp, float deltaTime) {
    Animator* animator = animatedTarget.get();
    static const std::string none;
    const std::string& state = animator ? animator->GetCurrentStateName(layerIndex) : none;
    VirtualCameraBase* wanted = CameraForState(state);
    VirtualCameraBase* current = live_.get();

    if (wanted != current) {
        // A negative deltaTime means there is no history to ease from, so the switch is a cut.
        if (current && wanted && deltaTime >= 0) {
            const CameraBlendDefinition& definition =
                FindBlend(customBlends, current->gameObject().name, wanted->gameObject().name, defaultBlend);
            if (!definition.isCut()) {
                // Mid-blend, the new blend starts from what is on screen now, held still.
                blend_.from = blend_.active ? Ref<VirtualCameraBase>() : Ref<VirtualCameraBase>(current);
                // state_ still holds the previous update's result here, because it is rewritten
                // only further down.
                blend_.fromState = state_;
                blend_.definition = definition;
                blend_.elapsed = 0;
                blend_.active = true;
            } else {
                blend_.active = false;
            }
        } else {
            // Stops a running blend too, which would otherwise carry on towards the new child.
            blend_.active = false;
        }
        live_ = wanted;
    }

    VirtualCameraBase* live = live_.get();
    // With no child to show, state_ keeps its last value.
    if (!live) return;
    live->UpdateForFrame(worldUp, deltaTime);
    if (!blend_.active) {
        state_ = live->State();
        return;
    }
    // The outgoing child goes on moving while it is usable; after that the blend starts from its
    // last known state.
    if (VirtualCameraBase* from = blend_.from.get(); from && from->isActiveAndEnabled()) {
        from->UpdateForFrame(worldUp, deltaTime);
        blend_.fromState = from->State();
    }
    // Negative time counts as zero, so progress cannot run backwards. With a blend time of 2, two
    // steps of 0.5 reach 0.5.
    blend_.elapsed += std::max(0.0f, deltaTime);
    const float progress = blendProgress();
    state_ = CameraState::Lerp(blend_.fromState, live->State(), blend_.definition.Evaluate(progress));
    if (progress >= 1) {
        blend_.active = false;
        state_ = live->State();
    }
}

}  // namespace engine
