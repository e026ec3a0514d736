/*
 * Builds a local-scale tween from the element's scale at the time of the call and stores it in the
 * base's handle, where the inherited start and controls find it.
 */
#include "screens/Animation/_DoScale.h"

#include "engine/core/Reflection.h"
#include "engine/tween/Tween.h"
#include "screens/Animation/AxisKeeping.h"

void _DoScale::Init() {
    _initialScale = transform().localScale();
    // With only _Y flagged, a scale of (1, 2, 1) and a _target of (3, 3, 3) give (3, 2, 3).
    _targetScale = KeepAxes(_initialScale, _target, _X, _Y, _Z);
    engine::TweenHandle scale = engine::Tween::DoScale(transform(), _targetScale, _tweenParameters._duration);
    ApplyParameters(scale);
    if (_isFrom) scale.From();
    *_myTween = scale;
}

void _DoScale::Play() {
    _myTween->Play();
    Init();
}

REFLECT_COMPONENT(_DoScale, "_DoScale") {
    type.Base<_tween>()
        .Field("_target", &_DoScale::_target)
        .Field("_initialScale", &_DoScale::_initialScale)
        .Field("_targetScale", &_DoScale::_targetScale)
        .Field("_isFrom", &_DoScale::_isFrom)
        .Field("_X", &_DoScale::_X)
        .Field("_Y", &_DoScale::_Y)
        .Field("_Z", &_DoScale::_Z);
}
