#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/vcam/CameraBlend.h"
#include "engine/vcam/VirtualCameraBase.h"

namespace engine {

class Animator;

// Which child camera goes with an animator state.
struct StateCameraInstruction {
    std::string state;
    Ref<VirtualCameraBase> camera;
};

// A virtual camera that shows one of its child cameras: the one that goes with the current state of an
// animator's layer (the first child for states without an instruction), blending from the previous child over
// `defaultBlend` or a custom blend for the pair (by the cameras' object names). Its follow and look-at targets
// pass to the children that have none of their own.
class StateDrivenCamera : public VirtualCameraBase {
public:
    Ref<Animator> animatedTarget;
    int layerIndex = 0;
    std::vector<StateCameraInstruction> instructions;
    CameraBlendDefinition defaultBlend;
    std::vector<CustomCameraBlend> customBlends;

    const CameraState& State() const override { return state_; }
    void UpdateCameraState(Vector3 worldUp, float deltaTime) override;

    // The child on show (the one blended to during a blend), or nullptr.
    VirtualCameraBase* liveChild() const { return live_.get(); }
    bool IsBlending() const { return blend_.active; }
    // How far the running blend has gone (0..1), 1 when none runs.
    float blendProgress() const;
    // The child cameras, in sibling order.
    std::vector<VirtualCameraBase*> ChildCameras() const;
    // The child for an animator state.
    VirtualCameraBase* CameraForState(const std::string& state) const;

private:
    struct Blend {
        bool active = false;
        Ref<VirtualCameraBase> from;  // still updated while it exists and is not blending itself
        CameraState fromState;
        CameraBlendDefinition definition;
        float elapsed = 0;
    };
    Ref<VirtualCameraBase> live_;
    Blend blend_;
    CameraState state_;
};

}  // namespace engine
