/*
 * Plays a shake followed by a settling move on one transform each time level progress is reported.
 * Awake creates the random generator, records the rest position and subscribes; Shake kills the
 * sequence held in _shakeSeq and stores its replacement there. Duration and strength are read from
 * the game config at the start of each shake.
 */
#include "cameras/CameraShake.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tween.h"
#include "frame/Configurations/Configs.h"
#include "frame/Configurations/GameConfig.h"
#include "frame/Events/CrushwellEventManager.h"
#include "frame/Events/Handler.h"

using Keel::Configurations::Configs;
using Keel::Events::Handler;

void CameraShake::Awake() {
    *_swings = std::make_shared<engine::RandomGenerator>();
    // Recorded before subscribing, so no progress report can move the camera first.
    if (engine::Transform* camera = _cameraTransform.get()) _originalPos = camera->localPosition();
    CrushwellEventManager::OnLevelProgressUpdate += Handler(this, &CameraShake::OnLevelProgressUpdate);
    _registered = true;
}

// The game never lets go of it while the component lives; a destroyed one leaves the hub tidy.
void CameraShake::OnDestroy() {
    if (_registered) CrushwellEventManager::OnLevelProgressUpdate -= Handler(this, &CameraShake::OnLevelProgressUpdate);
    _registered = false;
}

void CameraShake::OnLevelProgressUpdate(float v) {
    (void)v;
    Shake();
}

void CameraShake::Shake() {
    // The old sequence has to end before a new one starts, or two tweens would write the same
    // local position.
    _shakeSeq->Kill();
    engine::Transform* camera = _cameraTransform.get();
    if (!camera) return;
    const float duration = Configs::GameConfigs->CameraShakeDuration;
    const float strength = Configs::GameConfigs->CameraShakeStrength;
    engine::Ref<engine::Transform> lens(camera);
    // The local position swings round where the camera is now (a shake cut off goes on from its offset).
    engine::TweenHandle tremble = engine::Tween::ShakeVector(
        *_swings, [lens] { return lens ? lens->localPosition() : engine::Vector3{}; },
        [lens](engine::Vector3 at) {
            if (lens) lens->SetLocalPosition(at);
        },
        duration, engine::Vector3{strength, strength, strength}, kVibrato, kRandomness, false, true);
    engine::SequenceHandle sequence = engine::Tween::Sequence();
    sequence.Append(tremble)
        .Append(engine::Tween::DoLocalMove(*camera, _originalPos, kSettleTime).SetEase(engine::Ease::OutQuad));
    sequence.SetLink(*camera);
    *_shakeSeq = sequence;
}

REFLECT_COMPONENT(CameraShake, "CameraShake") {
    type.Field("_cameraTransform", &CameraShake::_cameraTransform);
}
