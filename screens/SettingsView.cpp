/*
 * Opens and closes the settings panel with two animations side by side: the panel slides while the
 * button turns. The container's active flag is the only record of whether the panel is open, so
 * Show sets it before the slide and Hide clears it only when the slide has ended.
 */
#include "screens/SettingsView.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "frame/Configurations/Configs.h"
#include "frame/Configurations/CrushwellViewConfig.h"
#include "screens/Animation/UIAnimation.h"

using engine::Tween;
using Keel::Configurations::Configs;

namespace {
constexpr float kPanelOffset = 400;  // where the panel slides from and to, above its open place
constexpr float kTurnTime = 0.15f;
// Read at each call rather than stored, so the configuration has to be loaded by the first Show or
// Hide, not earlier.
float SlideTime() { return Configs::CrushwellViewConfigs->SettingsTweenTime; }
float SlideDelay() { return Configs::CrushwellViewConfigs->SettingsTweenDelay; }
}  // namespace

SettingsView::SettingsView(engine::RectTransform& container, engine::RectTransform& buttonTransform)
    : _container(&container), _buttonTransform(&buttonTransform) {
    SetState(false);
}

void SettingsView::SetState(bool state) {
    if (_container) _container->gameObject().SetActive(state);
}

bool SettingsView::_isShowing() const { return _container && _container->gameObject().activeSelf(); }

void SettingsView::Show() {
    if (!_container) return;
    SetState(true);
    if (_buttonTransform) {
        // A quick second tap can come in mid-turn; the old turn is killed so that the two do not
        // fight over the rotation.
        _turn.Kill();
        _turn = Tween::DoLocalRotate(_buttonTransform->transform(), {0, 0, -90}, kTurnTime).SetEase(engine::Ease::OutQuad);
    }
    UIAnimation::SlideInY(*_container, _slideSeq, kPanelOffset, SlideTime(), SlideDelay(), engine::Ease::OutBack);
}

void SettingsView::Hide() {
    if (!_container) return;
    if (_buttonTransform) {
        _turn.Kill();
        _turn = Tween::DoLocalRotate(_buttonTransform->transform(), {0, 0, 0}, kTurnTime).SetEase(engine::Ease::InQuad);
    }
    // The callback holds its own reference to the container instead of this, so it does not depend
    // on the view still existing when the slide ends.
    engine::Ref<engine::RectTransform> container = _container;
    UIAnimation::SlideOutY(*_container, _slideSeq, kPanelOffset, SlideTime(), SlideDelay(), engine::Ease::InBack,
                           [container] {
                               if (container) container->gameObject().SetActive(false);
                           });
}

void SettingsView::Toggle() {
    // The panel counts as showing until the closing slide ends, so a toggle during that slide runs
    // Hide again.
    if (_isShowing()) {
        Hide();
    } else {
        Show();
    }
}
