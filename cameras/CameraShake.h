#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class RandomGenerator;
}

// Makes the camera tremble while the level breaks: every progress report starts a shake of the camera's
// transform (cutting off the one under way), which settles back to where the camera sat.
//
// The transform is the real camera's lens, below the object the camera brain moves: the shake swings its
// local position, so the camera keeps travelling with the brain while it trembles. The swings take their
// directions from a generator of their own: the game's random numbers decide where debris flies, and a
// camera's tremble must not change that.
class CameraShake : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> _cameraTransform;

    // Seconds the camera takes to settle once the shake is over.
    static constexpr float kSettleTime = 0.5f;
    static constexpr int kVibrato = 10;
    static constexpr float kRandomness = 90;

    void Shake();
    void OnLevelProgressUpdate(float v);

    engine::Vector3 originalPosition() const { return _originalPos; }
    bool shaking() const { return _shakeSeq->IsActive(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Vector3 _originalPos;
    engine::NotCopied<engine::TweenHandle> _shakeSeq;
    engine::NotCopied<std::shared_ptr<engine::RandomGenerator>> _swings;
    bool _registered = false;
};
