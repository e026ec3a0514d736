/*
 * Each step takes the live virtual camera from the scene's camera system, updates it and writes
 * its pose and lens to the real camera, easing over when the live camera changes. ManualUpdate
 * picks the camera and advances the blend, then Apply keeps the result in output_, from which an
 * interrupted blend starts again. Enabling registers the brain with the system; disabling takes it
 * off and forgets both the live camera and the blend.
 */
#include "engine/vcam/CameraBrain.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/vcam/StateDrivenCamera.h"
#include "engine/vcam/VcamSystem.h"
#include "engine/vcam/VirtualCameraBase.h"

namespace engine {

REFLECT_COMPONENT(CameraBrain, "CameraBrain") {
    type.Field("defaultBlend", &CameraBrain::defaultBlend)
        .Field("customBlends", &CameraBrain::customBlends)
        .Field("ignoreTimeScale", &CameraBrain::ignoreTimeScale)
        .Field("worldUpOverride", &CameraBrain::worldUpOverride);
}

// Copies the settings only: the live camera, the running blend and the last output start fresh in
// the copy.
CameraBrain::CameraBrain(const CameraBrain& other)
    : Component(other),
      defaultBlend(other.defaultBlend),
      customBlends(other.customBlends),
      ignoreTimeScale(other.ignoreTimeScale),
      worldUpOverride(other.worldUpOverride) {}

void CameraBrain::OnEnable() {
    if (World* world = gameObject().world()) VcamSystem::Of(*world).AddBrain(*this);
}

void CameraBrain::OnDisable() {
    if (World* world = gameObject().world()) {
        if (auto* system = world->GetSubsystem<VcamSystem>()) system->RemoveBrain(*this);
    }
    // With no active camera, the first one picked after enabling again is shown at once, without a
    // blend.
    active_.reset();
    blend_.active = false;
}

Camera* CameraBrain::OutputCamera() const {
    if (Camera* own = gameObject().GetComponent<Camera>()) return own;
    return gameObject().GetComponentInChildren<Camera>();
}

bool CameraBrain::IsBlending() const {
    if (blend_.active) return true;
    // The cast gives null for no camera as well as for other kinds, so both count as not blending.
    auto* stateDriven = dynamic_cast<StateDrivenCamera*>(active_.get());
    return stateDriven && stateDriven->IsBlending();
}

void CameraBrain::ManualUpdate() {
    World* world = gameObject().world();
    if (!world) return;
    const float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    const Vector3 up = worldUpOverride ? worldUpOverride->up() : Vector3::up();
    VirtualCameraBase* wanted = VcamSystem::Of(*world).LiveCamera();
    VirtualCameraBase* current = active_.get();

    if (wanted != current) {
        const bool wasBlending = blend_.active;
        blend_.active = false;
        if (current && wanted) {
            const CameraBlendDefinition& definition =
                FindBlend(customBlends, current->gameObject().name, wanted->gameObject().name, defaultBlend);
            if (!definition.isCut()) {
                // Mid-blend, the new blend starts from what is on screen now, held still.
                blend_.from = wasBlending ? Ref<VirtualCameraBase>() : Ref<VirtualCameraBase>(current);
                blend_.fromState = output_;
                blend_.definition = definition;
                blend_.elapsed = 0;
                blend_.active = true;
            }
        }
        // This also takes a null: the method then returns before Apply, and the real camera stays
        // where it was last put.
        active_ = wanted;
    }
    VirtualCameraBase* live = active_.get();
    if (!live) return;
    live->UpdateForFrame(up, dt);
    CameraState state = live->State();
    if (blend_.active) {
        // The outgoing camera keeps moving during the blend. Once it is gone or disabled,
        // fromState holds its last value.
        if (VirtualCameraBase* from = blend_.from.get(); from && from->isActiveAndEnabled()) {
            from->UpdateForFrame(up, dt);
            blend_.fromState = from->State();
        }
        blend_.elapsed += std::max(0.0f, dt);
        // A blend of 2 seconds with 0.5 elapsed gives 0.25, which Evaluate then shapes; a time of
        // zero finishes at once.
        const float progress = blend_.definition.time > 0 ? Mathf::Clamp01(blend_.elapsed / blend_.definition.time) : 1;
        state = CameraState::Lerp(blend_.fromState, live->State(), blend_.definition.Evaluate(progress));
        if (progress >= 1) {
            blend_.active = false;
            // The last frame takes the live state itself, so it ends exactly there whatever
            // Evaluate returns at 1.
            state = live->State();
        }
    }
    Apply(state);
}

void CameraBrain::Apply(const CameraState& state) {
    output_ = state;
    transform().SetPositionAndRotation(state.FinalPosition(), state.FinalOrientation());
    if (Camera* camera = OutputCamera()) {
        camera->fieldOfView = state.fieldOfView;
        camera->nearClipPlane = state.nearClipPlane;
        camera->farClipPlane = state.farClipPlane;
    }
}

}  // namespace engine
