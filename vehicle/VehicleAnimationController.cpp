/*
 * Bobs the body between its rest height, recorded in Awake, and a tuned amplitude above it, with a
 * looping tween sequence started from Start.
 */
#include "vehicle/VehicleAnimationController.h"

#include "engine/core/Reflection.h"
#include "engine/tween/Tween.h"
#include "vehicle/SharedTuning.h"

void VehicleAnimationController::Awake() {
    _originalMainBodyPosition = _mainBody->localPosition();
}

void VehicleAnimationController::PlayIdleAnimation() {
    const float amplitude = VehicleTuning::Shared().VehicleBodyVibrationAmplitude;
    const float step = VehicleTuning::Shared().VehicleBodyVibrationFrequency;  // seconds per move
    const float rest = _originalMainBodyPosition.y;
    // Ends the previous sequence first, so a repeated call does not leave two of them moving the
    // same height.
    _idleSeq->Kill();
    engine::Transform& body = *_mainBody;
    *_idleSeq = engine::Tween::Sequence();
    // The heights are absolute and built from the recorded rest, so a replay in mid-bob does not
    // shift them. Three moves of 0.1 s make a 0.3 s round.
    _idleSeq->Append(engine::Tween::DoLocalMoveY(body, rest + amplitude, step))
        .Append(engine::Tween::DoLocalMoveY(body, rest, step))
        .Append(engine::Tween::DoLocalMoveY(body, rest + amplitude, step))
        .SetLoops(-1, engine::LoopType::Restart)
        .SetLink(body);
}

REFLECT_COMPONENT(VehicleAnimationController, "VehicleAnimationController") {
    type.Field("_mainBody", &VehicleAnimationController::_mainBody).Required();
}
