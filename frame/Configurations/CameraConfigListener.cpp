/*
 * Hands poses from CameraEvents to the virtual camera and transposer beside it, both looked up
 * once in Awake. It is subscribed from OnEnable to OnDisable.
 */
#include "frame/Configurations/CameraConfigListener.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/vcam/Transposer.h"
#include "engine/vcam/VirtualCamera.h"
#include "frame/Events/CameraEvents.h"
#include "frame/Events/Handler.h"

using Keel::Events::Handler;

namespace Keel::Configurations {

void CameraConfigListener::Awake() {
    _virtualCamera = GetComponent<engine::VirtualCamera>();
    _Transposer = GetComponent<engine::Transposer>();
}

void CameraConfigListener::OnEnable() {
    CameraEvents::OnCameraConfigReceived += Handler(this, &CameraConfigListener::OnCameraConfigReceived);
}

void CameraConfigListener::OnDisable() {
    // Names the same object and method as OnEnable, since the handler added there is not kept.
    CameraEvents::OnCameraConfigReceived -= Handler(this, &CameraConfigListener::OnCameraConfigReceived);
}

void CameraConfigListener::OnCameraConfigReceived(const VantageConfigInfo& _Info) {
    engine::VirtualCamera* camera = _virtualCamera.get();
    if (!camera) return;
    // Without an override the camera keeps its present look-at target.
    if (_Info.LookAtOverride) camera->lookAt = _Info.LookAtOverride;
    camera->ForceCameraPosition(_Info.Pos, engine::Quaternion::Euler(_Info.Euler));
    // With a follow target, the transposer works out the position afresh at the next update, so
    // the forced position alone would not last.
    if (engine::Transposer* body = _Transposer.get()) body->followOffset = _Info.Pos;
}

}  // namespace Keel::Configurations

REFLECT_COMPONENT(Keel::Configurations::CameraConfigListener, "CameraConfigListener") {
    type.Field("_Pos", &Keel::Configurations::CameraConfigListener::_Pos)
        .Field("_Euler", &Keel::Configurations::CameraConfigListener::_Euler)
        .Field("_Allow", &Keel::Configurations::CameraConfigListener::_Allow);
}
