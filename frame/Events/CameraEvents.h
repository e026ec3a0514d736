#pragma once
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "frame/Enums.h"
#include "frame/Events/MulticastEvent.h"
#include "frame/Shared/VantageConfigInfo.h"
#include "frame/Shared/VantageOverrideTargetInfo.h"

// Requests to the camera state machine and its cameras from anywhere in the game. Raising an event without
// handlers does nothing (for example before the demolition mode has set up its cameras).
class CameraEvents {
public:
    CameraEvents() = delete;

    static inline constinit Keel::Events::MulticastEvent<Enums::CameraState> OnStateChanged;
    static inline constinit Keel::Events::MulticastEvent<engine::Ref<engine::Transform>>
        OnCameraTargetChanged;
    static inline constinit Keel::Events::MulticastEvent<VantageOverrideTargetInfo> OnCameraTargetOverride;
    static inline constinit Keel::Events::MulticastEvent<VantageConfigInfo> OnCameraConfigReceived;

    static void DoChangeCameraState(Enums::CameraState _State) { OnStateChanged.Invoke(_State); }
    static void DoChangeCameraTarget(const engine::Ref<engine::Transform>& _Target) {
        OnCameraTargetChanged.Invoke(_Target);
    }
    static void DoFireCameraTargetOverrideEvent(const VantageOverrideTargetInfo& _OverrideInfo) {
        OnCameraTargetOverride.Invoke(_OverrideInfo);
    }
    static void DoFireVantageConfigEvent(const VantageConfigInfo& _Info) {
        OnCameraConfigReceived.Invoke(_Info);
    }
};
