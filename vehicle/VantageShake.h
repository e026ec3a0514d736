#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "frame/Shared/UpgradeInfo.h"

namespace engine {
class CameraNoise;
class VirtualCamera;
}  // namespace engine

// Shakes the gameplay camera: raises its noise and fades it back to still. Impacts give a medium shake, and so
// does an upgrade purchase.
class VantageShake : public engine::Behaviour {
public:
    static inline VantageShake* Instance = nullptr;

    void ShakeCamera(float intensity, float timer);
    void ShakeMedium() { ShakeCamera(1, 0.35f); }
    void OnUpgrade(const UpgradeInfo& info);

    float shakeTimer() const { return _shakeTimer; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void SetGain(float gain);

    engine::Ref<engine::VirtualCamera> _vantageVirtualCamera;
    std::vector<engine::Ref<engine::CameraNoise>> _vantageBasicMultiChannelPerlin;
    float _shakeTimer = 0;
    float _shakeTimerTotal = 0;
    float _startIntensity = 0;
    bool _subscribed = false;
};
