/*
 * Runs the shared life of a tween component: Awake settles the host, Start has the subclass build
 * its tween through Init, and CommonStart then gives that tween its parameters, event calls and
 * first play state. The base controls pass straight to the handle in _myTween, so they act on
 * whatever Init stored last. Init must therefore fill that handle before CommonStart touches it.
 */
#include "screens/Animation/_tween.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/ActionRegistry.h"

using engine::FieldRange;

void _tween::Awake() {
    if (!_tweenParameters._host) _tweenParameters._host = &transform();
}

void _tween::Start() {
    Init();
    // A kind that answers false gets neither the event calls nor the autoplay choice from here,
    // and its Init has to apply the parameters itself.
    if (RunsCommonStart()) CommonStart();
}

void _tween::ApplyParameters(engine::TweenHandle& tween) const {
    const tweenParameter& p = _tweenParameters;
    // An empty identifier is not set at all, so tweens without a name do not end up sharing one.
    if (!p._id.empty()) tween.SetId(p._id);
    if (p._host) tween.SetLink(*p._host);
    tween.SetEase(p._easeType).SetDelay(p._delay).SetLoops(p._loopCycles, p._loopType);
}

void _tween::CommonStart() {
    engine::TweenHandle& tween = *_myTween;
    ApplyParameters(tween);
    // The component may go before its host: the calls check that it is still there.
    engine::Ref<_tween> self(this);
    // Each list is reached through the component when its event fires, not copied now, so entries
    // changed after the start still count.
    tween.OnStart([self] { if (self) self->_tweenParameters._OnTweenStarted.Invoke(); })
        .OnComplete([self] { if (self) self->_tweenParameters._OnTweenCompleted.Invoke(); })
        .OnStepComplete([self] { if (self) self->_tweenParameters._OnTweenCycleCompleted.Invoke(); })
        .OnUpdate([self] { if (self) self->_tweenParameters._OnTweenUpdate.Invoke(); });
    if (_tweenParameters._autoplay) {
        tween.Play();
    } else {
        tween.Pause();
    }
}

void _tween::Play() { _myTween->Play(); }
void _tween::Pause() { _myTween->Pause(); }
void _tween::Restart() { _myTween->Restart(true); }
void _tween::Stop() { _myTween->Kill(); }

void _tween::test(const std::string& message) { engine::Log::Debug(message); }

REFLECT_STRUCT(_tween::tweenParameter, "tweenParameter") {
    using P = _tween::tweenParameter;
    type.Field("_id", &P::_id)
        .Field("_host", &P::_host)
        .Field("_autoplay", &P::_autoplay)
        .Field("_easeType", &P::_easeType)
        .Field("_duration", &P::_duration, FieldRange::NotNegative())
        .Field("_delay", &P::_delay, FieldRange::NotNegative())
        .Field("_loopCycles", &P::_loopCycles)
        .Field("_loopType", &P::_loopType)
        .Field("_OnTweenStarted", &P::_OnTweenStarted)
        .Field("_OnTweenCompleted", &P::_OnTweenCompleted)
        .Field("_OnTweenCycleCompleted", &P::_OnTweenCycleCompleted)
        .Field("_OnTweenUpdate", &P::_OnTweenUpdate);
}
REFLECT_COMPONENT(_tween, "_tween") { type.Field("_tweenParameters", &_tween::_tweenParameters); }
REFLECT_ACTIONS(_tween, "_tween") {
    actions.Method("Play", &_tween::Play)
        .Method("Pause", &_tween::Pause)
        .Method("Restart", &_tween::Restart)
        .Method("Stop", &_tween::Stop);
}
