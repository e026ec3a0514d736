/*
 * Moves a uniform scale up and down by frame time, turning at the bounds.
 */
#include "screens/Animation/Twinkle.h"

#include "engine/core/Clock.h"
#include "engine/core/Reflection.h"

void Twinkle::Awake() {
    if (!_transform) _transform = &transform();
}

void Twinkle::Update() {
    if (!_transform) return;
    float s = _transform->localScale().x;
    // Bounds are tested before the step, so a frame may overshoot slightly: 1.01 is shown once,
    // then shrinks.
    if (s >= 1) multiplier = -1;
    if (s <= 0) multiplier = 1;
    s += engine::Time::deltaTime() * multiplier;
    _transform->SetLocalScale({s, s, s});
}

REFLECT_COMPONENT(Twinkle, "Twinkle") {
    type.Field("_transform", &Twinkle::_transform).Field("multiplier", &Twinkle::multiplier);
}
