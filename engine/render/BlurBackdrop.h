#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ComponentList.h"

namespace engine {

// A blurred still of the game behind a screen. Capture() takes the next drawn frame's 3D scene, blurs it and
// shows it over the whole screen (under the UI) until Release(); the scene behind is then not drawn.
class BlurBackdrop : public Component {
public:
    float blurRadius = 10;  // pixels at 1080 x 1920, scaled with the screen
    Color tint{0.92f, 0.92f, 0.95f, 1};

    void Capture();
    void Release();
    // A capture was asked for and not released (headless too).
    bool isCaptured() const { return captured_; }
    // The renderer has the still (always false headless).
    bool hasStill() const { return still_; }

    // For the renderer.
    bool captureRequested() const { return requested_; }
    void MarkCaptured() {
        requested_ = false;
        still_ = true;
    }

    ListSlot listSlot;
    BlurBackdrop() = default;
    BlurBackdrop(const BlurBackdrop& other);
    ~BlurBackdrop() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool captured_ = false;
    bool requested_ = false;
    bool still_ = false;
};

}  // namespace engine
