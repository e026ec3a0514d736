#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

// An on-screen button that presses a named input button ("GearUp", "GearDown") while a finger holds it: the
// game reads it with Input::GetButtonDown, true in exactly one frame per press.
class InputButton final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    InputButton() = default;
    InputButton(const InputButton& other);

    std::string buttonName;
    float punchScale = 0.12f;

    bool held() const { return pointerId_ >= 0; }
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    void OnDisable() override;

private:
    int pointerId_ = -1;
    NotCopied<TweenHandle> punch_;
};

}  // namespace engine
