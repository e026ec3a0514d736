#pragma once
#include "engine/vcam/VirtualCameraBase.h"

namespace engine {

class CameraNoise;
class GroupFraming;
class LookAtAim;
class Transposer;

// A virtual camera with a lens and optional stages on the same object: a body that places it (Transposer, or
// GroupFraming for a group), an aim that turns it (LookAtAim) and noise (CameraNoise). Without a body it stays
// where its transform is; without an aim it keeps its transform's rotation. Its transform follows the body and
// aim (not the noise), so that what the game sees of it is where it looks from.
class VirtualCamera : public VirtualCameraBase {
public:
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 500;

    const CameraState& State() const override { return state_; }
    void UpdateCameraState(Vector3 worldUp, float deltaTime) override;
    void ForceCameraPosition(Vector3 position, Quaternion rotation) override;

    // The stages on its object, or nullptr.
    Transposer* transposer() const;
    GroupFraming* groupFraming() const;
    LookAtAim* aim() const;
    CameraNoise* noise() const;

private:
    CameraState state_;
};

}  // namespace engine
