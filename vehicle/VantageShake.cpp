/*
 * Drives camera noise from game events with a gain that jumps up and then fades in a straight
 * line. Awake finds the noise component and subscribes; ShakeCamera sets the gain and the timer,
 * and Update lowers both until the timer runs out. OnDestroy undoes the subscriptions.
 */
#include "vehicle/VantageShake.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/vcam/CameraNoise.h"
#include "engine/vcam/VirtualCamera.h"
#include "frame/Events/EventManager.h"
#include "frame/Events/Handler.h"
#include "frame/Events/VehicleUpgrade.h"

using Keel::Events::EventManager;
using Keel::Events::Handler;

void VantageShake::Awake() {
    Instance = this;
    _vantageVirtualCamera = GetComponent<engine::VirtualCamera>();
    engine::CameraNoise* noise = GetComponent<engine::CameraNoise>();
    // Returning here leaves _subscribed false, so OnDestroy does not remove handlers that were not
    // added.
    if (!noise) {
        engine::Log::Error("VantageShake: the camera noise component was not found on '" + gameObject().name + "'");
        return;
    }
    _vantageBasicMultiChannelPerlin.emplace_back(noise);
    EventManager::OnVehicleImpact += Handler(this, &VantageShake::ShakeMedium);
    VehicleUpgrade::OnUpgradePurchased += Handler(this, &VantageShake::OnUpgrade);
    _subscribed = true;
}

void VantageShake::OnDestroy() {
    if (_subscribed) {
        EventManager::OnVehicleImpact -= Handler(this, &VantageShake::ShakeMedium);
        VehicleUpgrade::OnUpgradePurchased -= Handler(this, &VantageShake::OnUpgrade);
        _subscribed = false;
    }
    // The test keeps a later instance registered when an older one is destroyed after it.
    if (Instance == this) Instance = nullptr;
}

void VantageShake::OnUpgrade(const UpgradeInfo& info) {
    (void)info;
    ShakeCamera(1, 0.35f);
    engine::Log::Info("Camera Shake");
}

// A new shake replaces the running one and does not add to it. The timer must be above 0 for the
// fade to run.
void VantageShake::ShakeCamera(float intensity, float timer) {
    SetGain(intensity);
    _startIntensity = intensity;
    _shakeTimerTotal = _shakeTimer = timer;
}

void VantageShake::Update() {
    if (_shakeTimer <= 0) return;
    _shakeTimer -= engine::Time::deltaTime();
    // A straight fade to still over the shake's time; the last value stays once it has run out.
    const float progress = _shakeTimerTotal > 0 ? engine::Mathf::Clamp01(1 - _shakeTimer / _shakeTimerTotal) : 1.0f;
    // For intensity 1 over 0.35 s the gain is 0.5 after 0.175 s. On the last step the timer drops
    // to 0 or below and the progress is 1, so the gain ends at exactly 0.
    SetGain(_startIntensity + (0 - _startIntensity) * progress);
}

void VantageShake::SetGain(float gain) {
    for (const auto& noise : _vantageBasicMultiChannelPerlin) {
        if (noise) noise->amplitudeGain = gain;
    }
}

REFLECT_COMPONENT(VantageShake, "VantageShake") {}
