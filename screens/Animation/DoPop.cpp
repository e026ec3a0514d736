/*
 * Builds a scale tween and a move tween over the same element and joins them into one sequence.
 * Init prepares everything once and leaves it paused, after which Play, Restart and Stop act on
 * that stored sequence.
 */
#include "screens/Animation/DoPop.h"

#include "engine/core/Reflection.h"
#include "engine/tween/Tween.h"
#include "screens/Animation/AxisKeeping.h"

using engine::FieldRange;

using engine::Tween;

// One half of the pop with the common settings and its own delay.
engine::TweenHandle DoPop::Part(engine::TweenHandle tween, float delay) const {
    ApplyParameters(tween);
    tween.SetDelay(delay);
    if (_isFrom) tween.From();
    return tween;
}

void DoPop::Init() {
    engine::Transform& t = transform();
    _initialScale = t.localScale();
    _tweenTargetScale = _targetScale;
    _initialPos = t.localPosition();
    // With _X set, an element at x = 40 and a target at x = 300 stays at 40.
    _targetTweenPos = KeepAxes(_initialPos, _targetPos, _X, _Y, _Z);
    const float duration = _tweenParameters._duration;
    const float delay = _tweenParameters._delay;
    engine::TweenHandle scale = Part(Tween::DoScale(t, _tweenTargetScale, duration), delay);
    // The position settings are added to the common ones. With a duration of 0.5, no common delay
    // and the default extras of 2 and 1, scaling ends at 0.5 seconds while the move runs from 1 to
    // 3.5.
    engine::TweenHandle move =
        Part(Tween::DoLocalMove(t, _targetTweenPos, duration + _posTweenDuration), delay + _posTweenDelay);
    *_seq = Tween::Sequence();
    _seq->Append(scale).Join(move).SetTarget(t);
    // Paused first so that nothing moves before Play; the base class then receives the same
    // sequence as its tween.
    _seq->Pause();
    *_myTween = *_seq;
    if (_tweenParameters._autoplay) _seq->Play();
}

void DoPop::Play() { _seq->Play(); }
void DoPop::Restart() { _seq->Restart(true); }
void DoPop::Stop() {
    _seq->Kill();
    _seq->Pause();
}

REFLECT_COMPONENT(DoPop, "DoPop") {
    type.Base<_tween>()
        .Field("_targetScale", &DoPop::_targetScale)
        .Field("_initialScale", &DoPop::_initialScale)
        .Field("_tweenTargetScale", &DoPop::_tweenTargetScale)
        .Field("_targetPos", &DoPop::_targetPos)
        .Field("_initialPos", &DoPop::_initialPos)
        .Field("_targetTweenPos", &DoPop::_targetTweenPos)
        .Field("_posTweenDelay", &DoPop::_posTweenDelay, FieldRange::NotNegative())
        .Field("_posTweenDuration", &DoPop::_posTweenDuration, FieldRange::NotNegative())
        .Field("_isFrom", &DoPop::_isFrom)
        .Field("_X", &DoPop::_X)
        .Field("_Y", &DoPop::_Y)
        .Field("_Z", &DoPop::_Z);
}
