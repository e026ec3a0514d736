/*
 * Turns one finger's hold into the press and release of a named input button. pointerId_ claims
 * the finger on a down, and the matching up or a disable clears it before releasing.
 */
#include "engine/ui/InputButton.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"

namespace engine {

REFLECT_COMPONENT(InputButton, "InputButton") {
    type.Field("buttonName", &InputButton::buttonName).Field("punchScale", &InputButton::punchScale);
}

InputButton::InputButton(const InputButton& other)
    : Component(other), buttonName(other.buttonName), punchScale(other.punchScale) {}

void InputButton::OnPointerDown(PointerEventData& eventData) {
    if (held() || buttonName.empty()) return;
    pointerId_ = eventData.pointerId;
    Input::PressButton(buttonName);
    if (punchScale > 0) {
        // The running punch is killed before the scale is read, since the new one is sized from
        // it: scale 1 with punchScale 0.12 punches by 0.12.
        punch_->Kill(true);
        const Vector3 s = transform().localScale();
        *punch_ = Tween::PunchScale(transform(), {s.x * punchScale, s.y * punchScale, 0}, 0.2f, 6, 0.6f).SetIgnoreTimeScale();
    }
}

void InputButton::OnPointerUp(PointerEventData& eventData) {
    if (eventData.pointerId != pointerId_) return;
    pointerId_ = -1;
    Input::ReleaseButton(buttonName);
}

void InputButton::OnDisable() {
    if (!held()) return;
    pointerId_ = -1;
    Input::ReleaseButton(buttonName);
}

}  // namespace engine
