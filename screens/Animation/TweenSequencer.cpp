/*
 * Starts the listed tweens at fixed intervals from a routine, which Start launches when autoplay
 * is on.
 */
#include "screens/Animation/TweenSequencer.h"

#include "engine/core/Reflection.h"
#include "engine/ui/ActionRegistry.h"
#include "screens/Animation/_tween.h"

using engine::FieldRange;

void TweenSequencer::Start() {
    if (_Autoplay) Play();
}

void TweenSequencer::Play() { StartRoutine(PlaySequence()); }

engine::Routine TweenSequencer::PlaySequence() {
    // A copy: the list may change while the routine waits.
    const std::vector<engine::Ref<_tween>> tweens = _Tweens;
    for (const engine::Ref<_tween>& entry : tweens) {
        // The wait comes before each entry, and counts from the previous start, not from the
        // previous tween's end. With a delay of 0.5, three entries start at about 0.5, 1 and 1.5
        // seconds.
        co_await engine::WaitForSeconds(_DelayBetweenTweens);
        // An empty entry is skipped but still uses up its delay.
        if (entry) entry->Play();
    }
}

void TweenSequencer::GetTweens() {
    _Tweens.clear();
    for (_tween* found : GetComponentsInChildren<_tween>(true)) _Tweens.emplace_back(found);
}

REFLECT_COMPONENT(TweenSequencer, "TweenSequencer") {
    type.Field("_Tweens", &TweenSequencer::_Tweens)
        .Field("_DelayBetweenTweens", &TweenSequencer::_DelayBetweenTweens, FieldRange::NotNegative())
        .Field("_Autoplay", &TweenSequencer::_Autoplay);
}
REFLECT_ACTIONS(TweenSequencer, "TweenSequencer") {
    actions.Method("Play", &TweenSequencer::Play).Method("GetTweens", &TweenSequencer::GetTweens);
}
