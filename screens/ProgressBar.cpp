/*
 * Shows a share, such as 0.25 for a quarter full, on a fill image, a label and an icon. SetValue
 * changes the text at once but tweens the fill, so the number runs ahead of the bar, and the
 * tween's updates carry the icon along. Reset puts the initial share in without a tween.
 */
#include "screens/ProgressBar.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "frame/Configurations/Configs.h"
#include "frame/Configurations/CrushwellViewConfig.h"

using Keel::Configurations::Configs;

ProgressBar::ProgressBar(engine::Ref<engine::Image> fillImage, engine::Ref<engine::RectTransform> iconTransform,
                         engine::Ref<engine::Label> percentageText, float initialValue)
    : _fillImage(std::move(fillImage)),
      _iconTransform(std::move(iconTransform)),
      _percentageText(std::move(percentageText)),
      _initialValue(initialValue) {
    Reset();
}

void ProgressBar::Reset() {
    // Killed first, since a tween still running would write its own fill over the initial share.
    _fillSeq.Kill();
    _value = _initialValue;
    _iconShown = false;
    SetFillAmountForced(_initialValue);
    SetPercentageText(_initialValue * 100);
}

void ProgressBar::SetValue(float value) {
    _value = value;
    OnValueChange();
}

void ProgressBar::OnValueChange() {
    SetFillAmount(_value);
    SetPercentageText(_value * 100);
}

void ProgressBar::SetFillAmount(float value) {
    // The old tween goes even when there is no image, so two tweens never compete for one fill.
    _fillSeq.Kill();
    engine::Image* image = _fillImage.get();
    if (!image) return;
    const float time = Configs::CrushwellViewConfigs->LevelProgressBarTweenTime;
    const engine::Ease ease = Configs::CrushwellViewConfigs->LevelProgressBarFillEase;
    _fillSeq = engine::Tween::Sequence();
    // The callback holds a bare this: the bar must stay alive at the same address while the tween
    // runs.
    _fillSeq.Append(engine::Tween::ToField(*image, &engine::Image::fillAmount, value, time).SetEase(ease))
        .OnUpdate([this] { UpdateIconImagePosition(); })
        .SetLink(*image);
}

void ProgressBar::SetFillAmountForced(float value) {
    if (_fillImage) _fillImage->fillAmount = value;
    UpdateIconImagePosition();
}

std::string ProgressBar::PercentageText(float share) {
    // Halves go to the even neighbour (12.5 shows 12, 37.5 shows 38).
    const double percent = std::nearbyint(static_cast<double>(share) * 100.0);
    return std::to_string(static_cast<long long>(percent)) + "%";
}

// Takes a percentage, not a share: 25 is turned back into 0.25 and shown as "25%".
void ProgressBar::SetPercentageText(float percentage) {
    if (_percentageText) _percentageText->SetText(PercentageText(percentage / 100));
}

void ProgressBar::UpdateIconImagePosition() {
    engine::RectTransform* icon = _iconTransform.get();
    if (!icon || !_fillImage) return;
    const float fill = _fillImage->fillAmount;
    const engine::Vector2 min = icon->anchorMin;
    const engine::Vector2 max = icon->anchorMax;
    // Equal x anchors pin the icon to one point of its parent's width, a quarter along at fill
    // 0.25; the zero x offset below removes any distance from it.
    icon->SetAnchors({fill, min.y}, {fill, max.y});
    const engine::Vector2 at = icon->anchoredPosition();
    icon->SetAnchoredPosition({0, at.y});
}

void ProgressBar::SetIconState(bool state) {
    if (_iconTransform) _iconTransform->gameObject().SetActive(state);
}
