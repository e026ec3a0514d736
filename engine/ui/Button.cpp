/*
 * Turns pointer events into a button's look and action. Down and up events set pressed_, from
 * which RefreshTint picks a tint, while a click goes through Press, which punches the scale and
 * runs onClick. Both paths ask IsInteractable, which joins the button's own flag with the canvas
 * groups.
 */
#include "engine/ui/Button.h"

#include "engine/core/ComponentKind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

REFLECT_COMPONENT(Button, "Button") {
    type.Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("punchScale", &Button::punchScale)
        .Field("punchDuration", &Button::punchDuration)
        .Field("pressedTint", &Button::pressedTint)
        .Field("disabledTint", &Button::disabledTint);
}

// pressed_ and punch_ are left out, so a copy starts unpressed and without the original's tween.
Button::Button(const Button& other)
    : Component(other),
      interactable(other.interactable),
      onClick(other.onClick),
      targetGraphic(other.targetGraphic),
      punchScale(other.punchScale),
      punchDuration(other.punchDuration),
      pressedTint(other.pressedTint),
      disabledTint(other.disabledTint) {}

bool Button::IsInteractable() const { return interactable && CanvasGroup::AllowInteraction(gameObject()); }

Graphic* Button::graphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return ComponentOfKind<Graphic>(gameObject());
}

void Button::RefreshTint() {
    if (Graphic* g = graphic()) {
        // Disabled wins over pressed: a button switched off while held shows disabledTint.
        g->SetStateTint(!IsInteractable() ? disabledTint : pressed_ ? pressedTint : Color{1, 1, 1, 1});
    }
}

void Button::Punch() {
    if (punchScale <= 0 || punchDuration <= 0) return;
    // The last punch ends first, so that the scale always settles back where it was.
    punch_->Kill(true);
    Transform& t = transform();
    // Each axis moves by a share of its own scale: 0.12 on a scale of 2 gives 0.24.
    const Vector3 s = t.localScale();
    *punch_ = Tween::PunchScale(t, {s.x * punchScale, s.y * punchScale, 0}, punchDuration, 6, 0.6f).SetIgnoreTimeScale();
}

void Button::Press() {
    if (!IsInteractable()) return;
    Punch();
    onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData&) {
    pressed_ = IsInteractable();
    RefreshTint();
}

void Button::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    RefreshTint();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::OnDisable() {
    pressed_ = false;
    // White is set directly, since RefreshTint would leave disabledTint on a button that is not
    // interactable.
    if (Graphic* g = graphic()) g->SetStateTint({1, 1, 1, 1});
}

}  // namespace engine
