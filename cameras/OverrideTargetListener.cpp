/*
 * Applies target override events to the virtual camera on the same object while the component is
 * enabled. Awake looks the camera up, and the handler writes to it directly.
 */
#include "cameras/OverrideTargetListener.h"

#include "engine/core/Reflection.h"
#include "engine/vcam/Transposer.h"
#include "engine/vcam/VirtualCamera.h"
#include "frame/Events/CameraEvents.h"
#include "frame/Events/Handler.h"

using Keel::Events::Handler;

void OverrideTargetListener::Awake() {
    _virtualCamera = GetComponent<engine::VirtualCamera>();
    _Transposer = GetComponent<engine::Transposer>();
}

void OverrideTargetListener::OnEnable() {
    CameraEvents::OnCameraTargetOverride += Handler(this, &OverrideTargetListener::OnCameraTargetOverride);
}

void OverrideTargetListener::OnDisable() {
    CameraEvents::OnCameraTargetOverride -= Handler(this, &OverrideTargetListener::OnCameraTargetOverride);
}

void OverrideTargetListener::OnCameraTargetOverride(const VantageOverrideTargetInfo& _Info) {
    engine::VirtualCamera* camera = _virtualCamera.get();
    if (!camera) return;
    // Each target is applied on its own: an empty look-at or follow in the request leaves the
    // camera's present one in place.
    if (_Info.LookAtOverride) camera->lookAt = _Info.LookAtOverride;
    if (_Info.FollowOverride) camera->follow = _Info.FollowOverride;
}

REFLECT_COMPONENT(OverrideTargetListener, "OverrideTargetListener") {}
