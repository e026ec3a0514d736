#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Transposer;
class VirtualCamera;
}  // namespace engine
struct VantageOverrideTargetInfo;

// Beside a virtual camera: while enabled, the camera follows and looks at what a camera zone asks for (the
// zone's group, for the bird's-eye view). The targets stay until the next request.
class OverrideTargetListener : public engine::Behaviour {
public:
    void OnCameraTargetOverride(const VantageOverrideTargetInfo& _Info);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::VirtualCamera> _virtualCamera;
    engine::Ref<engine::Transposer> _Transposer;  // found with the camera; kept for the camera's body
};
