#pragma once
#include <any>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

// The gameplay display over a level: what the demolition mode and the coins ask of it. The display itself (its
// bar, brick payments, buttons) is still to come; until then the mode's scene has none and every caller skips it.
class GameplayView : public engine::Behaviour {
public:
    // The camera that draws the display (set by the mode when it starts).
    engine::Ref<engine::Camera> _uiCamera;

    void Show(const std::any& model) { (void)model; }
    void Hide() {}
    // The display's camera, or none while there is no display.
    static engine::Camera* GetUICamera() { return _View ? _View->_uiCamera.get() : nullptr; }

    static inline engine::Ref<GameplayView> _View;
};
