#pragma once
#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/ActionList.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Graphic;

// A tappable element. A click (press and release on it) runs `onClick` when the button is interactable: its
// own flag and every canvas group above it. A press gives a quick scale punch and darkens its graphic while
// held; a button that is not interactable is drawn faded and takes no clicks (it still catches the pointer,
// so what lies behind it gets nothing either).
class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    Button() = default;
    Button(const Button& other);

    bool interactable = true;
    ActionList onClick;
    // The graphic that shows the press (default: the Graphic on the same object).
    Ref<Graphic> targetGraphic;
    // The punch on a click, as a share of the scale (0: none), and its length.
    float punchScale = 0.12f;
    float punchDuration = 0.25f;
    Color pressedTint{0.85f, 0.85f, 0.85f, 1};
    Color disabledTint{0.75f, 0.75f, 0.75f, 0.55f};

    // Interactable here and in every canvas group above.
    bool IsInteractable() const;
    // What a tap does, as if clicked: nothing when not interactable.
    void Press();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

    // Keeps the target graphic's tint in step with the state (the UI calls it while drawing).
    void RefreshTint();

protected:
    void OnDisable() override;

private:
    Graphic* graphic() const;
    void Punch();
    bool pressed_ = false;
    NotCopied<TweenHandle> punch_;
};

}  // namespace engine
