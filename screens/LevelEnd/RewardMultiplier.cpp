/*
 * Moves a slider to and fro as a needle and turns its position into a reward multiplier.
 * Initialize sets the range and the listeners and has to come before StartMovement, which
 * recentres the needle and starts the endless swing. A change of value refreshes the text; the
 * stop button freezes the needle and reports the multiplier to the handler.
 */
#include "screens/LevelEnd/RewardMultiplier.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "screens/LevelEnd/IRewardMultiplierHandler.h"

using engine::Ease;
using engine::Tween;

namespace {
constexpr float kSwing = 3;           // the needle swings between -3 and +3
constexpr float kStopButtonEntrance = 1.75f;
}  // namespace

void RewardMultiplier::Initialize(IRewardMultiplierHandler* rewardHandler) {
    *_rewardHandler = rewardHandler;
    _slider->minValue = -kSwing;
    _slider->maxValue = kSwing;
    // A repeated call takes the new handler but adds no second set of listeners, which would run
    // on each press and slide.
    if (*_bound) return;
    *_bound = true;
    _stopButton->onClick.AddListener([this] { StopButtonClicked(); });
    _slider->onValueChanged.AddListener([this] { SliderValueChanged(); });
}

float RewardMultiplier::_value() const { return _slider->value(); }

void RewardMultiplier::StartMovement() {
    _slider->SetValue(0);
    // Allows one stop per StartMovement; StopButtonClicked ignores presses after the first.
    _clicked = false;
    SetInteractivity(true);
    Animate();
    _openCall->Kill();
    engine::Ref<engine::Animator> animator = _stopButtonAnimator;
    *_openCall = Tween::DelayedCall(kStopButtonEntrance, [animator] {
                     if (animator) animator->SetTrigger("Open");
                 }).SetLink(*this);
}

void RewardMultiplier::Animate() {
    // Without this an earlier swing would fight the new one over the same slider.
    _moveSeq->Kill();
    engine::Slider* slider = _slider.get();
    auto swingTo = [slider](float end, float duration, Ease ease) {
        return Tween::To([slider] { return slider->value(); }, [slider](float v) { slider->SetValue(v); }, end,
                         duration)
            .SetEase(ease)
            .SetTarget(*slider);
    };
    *_moveSeq = Tween::Sequence();
    // One round lasts 4 seconds: 1 out to 3, 2 across to -3, 1 back to 0. It ends where it began,
    // so the restart shows no jump.
    _moveSeq->Append(swingTo(kSwing, 1, Ease::OutQuad))
        .Append(swingTo(-kSwing, 2, Ease::InOutQuad))
        .Append(swingTo(0, 1, Ease::InQuad))
        .SetLoops(-1, engine::LoopType::Restart)
        .SetTarget(*slider);
}

void RewardMultiplier::StopMovement() { _moveSeq->Kill(); }

void RewardMultiplier::SetInteractivity(bool interactable) {
    _stopButton->interactable = interactable;
}

int RewardMultiplier::MultiplierAt(float value) {
    // Rounded half to even: 0.5 still reads the middle, 2.5 still reads 4x.
    const int k = static_cast<int>(std::nearbyint(std::fabs(value)));
    // The sign is gone by now, so both sides match: -1.4 gives k = 1 and 6x, 2.6 gives k = 3 and
    // 2x.
    switch (k) {
        case 0: return 8;
        case 1: return 6;
        case 2: return 4;
        default: return 2;
    }
}

int RewardMultiplier::GetMultiplier() const { return MultiplierAt(_value()); }

void RewardMultiplier::SliderValueChanged() {
    _multiplierText->SetText(std::to_string(GetMultiplier()) + "x");
}

void RewardMultiplier::StopButtonClicked() {
    if (_clicked) return;
    _clicked = true;
    // Stopped before the multiplier is read, so the reported value is the one the needle rests on.
    _moveSeq->Kill();
    if (*_rewardHandler) (*_rewardHandler)->OnMultiplierSelected(GetMultiplier());
}

REFLECT_COMPONENT(RewardMultiplier, "RewardMultiplier") {
    type.Field("_slider", &RewardMultiplier::_slider).Required()
        .Field("_stopButton", &RewardMultiplier::_stopButton).Required()
        .Field("_multiplierText", &RewardMultiplier::_multiplierText).Required()
        .Field("_stopButtonAnimator", &RewardMultiplier::_stopButtonAnimator).Required();
}
