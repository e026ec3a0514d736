/*
 * Keeps a value within two limits and shows it by moving the anchors of the fill and the handle.
 * Presses and drags turn the pointer's place along the width into a value and go through SetValue,
 * which runs the actions only on a real change. Loading and silent changes use
 * SetValueWithoutNotify, which also refreshes the display.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

REFLECT_COMPONENT(Slider, "Slider") {
    type.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("interactable", &Slider::interactable)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Property<float>(
            "value", [](const Slider& s) { return s.value(); }, [](Slider& s, float v) { s.SetValueWithoutNotify(v); });
}

float Slider::normalizedValue() const {
    // Equal limits give 0 instead of a division by zero. Reversed limits work too: from 10 to 0, a
    // value of 10 gives 0.
    return maxValue != minValue ? Mathf::Clamp01((value_ - minValue) / (maxValue - minValue)) : 0.0f;
}

void Slider::SetValueWithoutNotify(float v) {
    // Sorted because the limits may be given in reverse.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    value_ = v;
    // Without an owner the value is only stored; OnEnable shows it later.
    if (ownerOrNull()) Show();
}

void Slider::SetValue(float v) {
    const float before = value_;
    SetValueWithoutNotify(v);
    // Compared after clamping and rounding, so dragging past an end or within one whole step runs
    // nothing.
    if (value_ != before) onValueChanged.Invoke();
}

void Slider::Show() {
    const float t = normalizedValue();
    // Only the x anchors follow the value; the y anchors keep what content gave them.
    if (RectTransform* fill = fillRect.get()) fill->SetAnchors(fill->anchorMin, {t, fill->anchorMax.y});
    if (RectTransform* handle = handleRect.get()) handle->SetAnchors({t, handle->anchorMin.y}, {t, handle->anchorMax.y});
}

void Slider::OnEnable() { Show(); }

void Slider::FromPointer(Vector2 screenPoint) {
    if (!interactable || !CanvasGroup::AllowInteraction(gameObject())) return;
    RectTransform* self = RectOf(transform());
    Vector2 local;
    if (!self || !UISystem::ScreenPointToLocalPoint(*self, screenPoint, local)) return;
    const Rect r = self->rect();
    // r.x is the left edge relative to the pivot. With width 200 and pivot 0.5, a local x of 50
    // gives (50 + 100) / 200 = 0.75.
    const float t = r.width > 0 ? Mathf::Clamp01((local.x - r.x) / r.width) : 0.0f;
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(PointerEventData& eventData) { FromPointer(eventData.position); }
void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }
void Slider::OnDrag(PointerEventData& eventData) { FromPointer(eventData.position); }

}  // namespace engine
