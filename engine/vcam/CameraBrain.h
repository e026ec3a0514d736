#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/vcam/CameraBlend.h"
#include "engine/vcam/CameraState.h"

namespace engine {

class Camera;
class Transform;
class VirtualCameraBase;

// Drives a real camera from the virtual cameras: after all updates it takes the live virtual camera's pose and
// lens and blends when another virtual camera takes over. It moves its own object's transform and sets the
// lens of the Camera on it (or below it): put the Camera on a child to shake it locally on top.
class CameraBrain final : public Component {
public:
    CameraBrain() = default;
    CameraBrain(const CameraBrain& other);

    CameraBlendDefinition defaultBlend;
    std::vector<CustomCameraBlend> customBlends;
    // Blends and damping run in unscaled time.
    bool ignoreTimeScale = false;
    // The up direction cameras keep (default: the world's up).
    Ref<Transform> worldUpOverride;

    // One step (the camera system calls it after all updates).
    void ManualUpdate();
    VirtualCameraBase* ActiveVirtualCamera() const { return active_.get(); }
    // A blend between virtual cameras runs, here or inside the live state-driven camera.
    bool IsBlending() const;
    const CameraState& CurrentState() const { return output_; }
    Camera* OutputCamera() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Blend {
        bool active = false;
        Ref<VirtualCameraBase> from;
        CameraState fromState;
        CameraBlendDefinition definition;
        float elapsed = 0;
    };
    void Apply(const CameraState& state);
    Ref<VirtualCameraBase> active_;
    Blend blend_;
    CameraState output_;
};

}  // namespace engine
