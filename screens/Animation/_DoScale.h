#pragma once
#include "engine/core/Math.h"
#include "screens/Animation/_tween.h"

// Scales the element (local scale) to `_target`, keeping the current value on the flagged axes; `_isFrom`
// runs it from the target back to the current scale.
class _DoScale : public _tween {
public:
    engine::Vector3 _target{1, 1, 1};
    engine::Vector3 _initialScale{1, 1, 1};
    engine::Vector3 _targetScale{1, 1, 1};
    bool _isFrom = false;
    bool _X = false;
    bool _Y = false;
    bool _Z = false;

    // Plays the current scale, then builds a fresh one from the element's scale now.
    void Play() override;

protected:
    void Init() override;
};
