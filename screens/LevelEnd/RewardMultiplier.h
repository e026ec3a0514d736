#pragma once
#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Animator;
class Button;
class Label;
class Slider;
}  // namespace engine
class IRewardMultiplierHandler;

// The level-complete screen's reward needle: it swings over a scale of multipliers (8x in the middle, then 6x,
// 4x and 2x towards the ends) until the player stops it, once per showing.
class RewardMultiplier : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> _slider;  // the needle, from -3 to +3
    engine::Ref<engine::Button> _stopButton;
    engine::Ref<engine::Label> _multiplierText;
    engine::Ref<engine::Animator> _stopButtonAnimator;

    void Initialize(IRewardMultiplierHandler* rewardHandler);
    // Back to the middle and swinging; the stop button makes its entrance 1.75 s later.
    void StartMovement();
    void StopMovement();
    void SetInteractivity(bool interactable);
    // The multiplier under the needle: 8, 6, 4 or 2.
    int GetMultiplier() const;
    // The multiplier for a needle position.
    static int MultiplierAt(float value);
    float _value() const;

    void StopButtonClicked();
    bool isSwinging() const { return _moveSeq->IsActive(); }

private:
    void Animate();
    void SliderValueChanged();

    engine::NotCopied<IRewardMultiplierHandler*> _rewardHandler;
    engine::NotCopied<engine::SequenceHandle> _moveSeq;
    engine::NotCopied<engine::TweenHandle> _openCall;
    bool _clicked = false;
    engine::NotCopied<bool> _bound;
};
