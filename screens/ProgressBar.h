#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Image;
class Label;
class RectTransform;
}  // namespace engine

// The level's progress bar: a filled image that tweens to its value, the percentage beside it, and an icon that
// rides the fill's edge.
class ProgressBar {
public:
    ProgressBar() = default;
    ProgressBar(engine::Ref<engine::Image> fillImage, engine::Ref<engine::RectTransform> iconTransform,
                engine::Ref<engine::Label> percentageText, float initialValue);

    void Reset();
    void SetValue(float value);
    void OnValueChange();
    void SetFillAmount(float value);
    void SetFillAmountForced(float value);
    void SetPercentageText(float percentage);
    void UpdateIconImagePosition();
    void SetIconState(bool state);

    float value() const { return _value; }
    // "{n}%", the share rounded to a whole percent, halves to the even neighbour.
    static std::string PercentageText(float share);

private:
    engine::Ref<engine::Image> _fillImage;
    engine::Ref<engine::RectTransform> _iconTransform;
    engine::Ref<engine::Label> _percentageText;
    float _value = 0;
    float _initialValue = 0;
    engine::SequenceHandle _fillSeq;
    bool _iconShown = false;
};
