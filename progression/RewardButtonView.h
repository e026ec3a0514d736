#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine
class IRewardButtonHandler;

// A button that offers something for a rewarded advert. It is bound once: a second Initialize keeps the first
// handler and does not bind the click again.
class RewardButtonView : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Button> _button;

    void Initialize(IRewardButtonHandler* handler);
    // Plays the button's "Open" animation.
    void Show();
    void ButtonClicked();

private:
    IRewardButtonHandler* _handler = nullptr;
    bool _initialized = false;
};
