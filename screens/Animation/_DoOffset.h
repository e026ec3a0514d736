#pragma once
#include "engine/core/Math.h"
#include "screens/Animation/_tween.h"

// Tweens an offset from `_startOffset` to `_target`; wire OnTweenUpdate to the update event to push the
// element along by the offset each step.
class _DoOffset : public _tween {
public:
    engine::Vector3 _startOffset{};
    engine::Vector3 _target{};

    // Adds the current offset to the element's world position.
    void OnTweenUpdate();

protected:
    void Init() override;
};
