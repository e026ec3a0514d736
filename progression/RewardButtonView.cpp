/*
 * Passes taps on a button to one handler and triggers its opening animation. Taps reach the
 * handler only after Initialize, which adds the click listener.
 */
#include "progression/RewardButtonView.h"

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "progression/IRewardButtonHandler.h"

void RewardButtonView::Initialize(IRewardButtonHandler* handler) {
    if (_initialized) return;
    _initialized = true;
    _handler = handler;
    _button->onClick.AddListener([this] { ButtonClicked(); });
}

void RewardButtonView::Show() {
    // Without an animator, or without that parameter, the call does nothing.
    if (_animator && _animator->HasParameter("Open")) _animator->SetTrigger("Open");
}

void RewardButtonView::ButtonClicked() {
    if (_handler) _handler->RewardButtonClicked();
}

REFLECT_COMPONENT(RewardButtonView, "RewardButtonView") {
    type.Field("_animator", &RewardButtonView::_animator).Field("_button", &RewardButtonView::_button).Required();
}
