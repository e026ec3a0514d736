/*
 * Builds a local-position tween from wherever the element stands when Init runs and stores it in
 * the base's handle, applying the shared parameters itself because this kind switches the common
 * start off.
 */
#include "screens/Animation/_DoMove.h"

#include "engine/core/Reflection.h"
#include "engine/tween/Tween.h"
#include "screens/Animation/AxisKeeping.h"

void _DoMove::Init() {
    _initialPos = transform().localPosition();
    // With only _X flagged, a start of (5, 2, 0) and a _target of (9, 8, 0) give (5, 8, 0).
    _targetPos = KeepAxes(_initialPos, _target, _X, _Y, _Z);
    engine::TweenHandle move = engine::Tween::DoLocalMove(transform(), _targetPos, _tweenParameters._duration);
    ApplyParameters(move);
    if (_isFrom) move.From();
    *_myTween = move;
}

void _DoMove::Play() {
    _myTween->Play();
    Init();
}

void _DoMove::Stop() { _myTween->Kill(); }

REFLECT_COMPONENT(_DoMove, "_DoMove") {
    type.Base<_tween>()
        .Field("_target", &_DoMove::_target)
        .Field("_initialPos", &_DoMove::_initialPos)
        .Field("_targetPos", &_DoMove::_targetPos)
        .Field("_isFrom", &_DoMove::_isFrom)
        .Field("_X", &_DoMove::_X)
        .Field("_Y", &_DoMove::_Y)
        .Field("_Z", &_DoMove::_Z);
}
