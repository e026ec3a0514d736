#pragma once
#include "engine/core/Math.h"
#include "screens/Animation/_tween.h"

// Moves the element (local position) to `_target`, keeping the current value on the flagged axes; `_isFrom`
// runs it the other way, from the target back to where it is. It plays as soon as it is built.
class _DoMove : public _tween {
public:
    engine::Vector3 _target{};
    engine::Vector3 _initialPos{};
    engine::Vector3 _targetPos{};
    bool _isFrom = false;
    bool _X = false;
    bool _Y = false;
    bool _Z = false;

    // Plays the current move, then builds a fresh one from where the element is now.
    void Play() override;
    void Stop() override;

protected:
    void Init() override;
    bool RunsCommonStart() const override { return false; }
};
