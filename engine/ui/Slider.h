#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/ActionList.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class RectTransform;

// A value between two limits shown by a fill and a handle along the element's width; dragging on it sets the
// value when it is interactable, and code may set it (a needle that swings). Every change runs onValueChanged.
class Slider final : public Component, public IPointerDownHandler, public IInitializePotentialDragHandler, public IDragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    // The fill grows from the left edge to the value; the handle sits at the value.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    ActionList onValueChanged;

    float value() const { return value_; }
    // Clamped to the limits (and rounded with wholeNumbers); runs onValueChanged when it changes.
    void SetValue(float v);
    // Sets it without running onValueChanged.
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    void FromPointer(Vector2 screenPoint);
    void Show();
    float value_ = 0;
};

}  // namespace engine
