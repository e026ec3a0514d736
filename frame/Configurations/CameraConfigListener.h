#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Transposer;
class VirtualCamera;
}  // namespace engine
struct VantageConfigInfo;

namespace Keel::Configurations {

// Beside a virtual camera: while enabled, takes the poses a CameraConfig sends. The camera is put at the pose
// at once, its follow offset becomes the position and it looks at the given target.
class CameraConfigListener : public engine::Behaviour {
public:
    // Editor notes about the camera; nothing reads them.
    engine::Vector3 _Pos;
    engine::Vector3 _Euler;
    bool _Allow = false;

    void OnCameraConfigReceived(const VantageConfigInfo& _Info);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::VirtualCamera> _virtualCamera;
    engine::Ref<engine::Transposer> _Transposer;
};

}  // namespace Keel::Configurations
