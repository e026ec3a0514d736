/*
 * Casts a ray from the blade's frame on each physics step and moves the frame between two local
 * positions fixed at Awake: it snaps back at once on a hit and eases out otherwise.
 */
#include "vehicle/BulldozerPushFrame.h"

#include "engine/core/Clock.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Physics.h"

void BulldozerPushFrame::Awake() {
    _pushFrameOriginalPosition = _pushFrame->localPosition();
    _pushFrameCompressedPosition = _pushFrameOriginalPosition - engine::Vector3{0, 0, kCompression};
}

void BulldozerPushFrame::FixedUpdate() {
    _pushing = engine::Physics::Raycast(_pushFrame->position(), _pushFrame->forward(), kRayLength, _layer);
    if (_pushing) {
        _pushFrame->SetLocalPosition(_pushFrameCompressedPosition);
        return;
    }
    // Back out towards the rest position a share of the way each step.
    const float share = engine::Mathf::Clamp(10 * engine::Time::deltaTime(), 0.0f, 1.0f);
    // At a step of 0.02 s the share is 0.2, so a gap of 0.55 shrinks to 0.44, then 0.352. The
    // clamp stops steps above 0.1 s from overshooting.
    _pushFrame->SetLocalPosition(engine::Vector3::Lerp(_pushFrame->localPosition(), _pushFrameOriginalPosition, share));
}

REFLECT_COMPONENT(BulldozerPushFrame, "BulldozerPushFrame") {
    type.Field("_pushFrame", &BulldozerPushFrame::_pushFrame).Required().Field("_layer", &BulldozerPushFrame::_layer);
}
