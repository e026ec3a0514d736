#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace CB {

// Pans the city view sideways: a drag on the card screen's trackpad pushes the camera pivot along its local x
// axis (dragging right moves it left, so the city follows the finger), a release lets the push die away, and a
// pivot outside the pan area eases back in. The pan area runs from local x = 0 to MaxPanArea.x along the row of
// plots; while panning the pivot may overshoot either end by Bounds.x. The camera state machine picks the
// view; this only moves the pivot the city camera rides on.
//
// Every easing step covers at most the whole remaining distance, so a long frame lands on the target rather
// than overshooting it (and a run of them cannot swing ever wider).
class CameraController : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> CameraPivot;
    // Share per second of the remaining distance covered when easing; also the push's decay rate.
    float PanSpeed = 5;
    // Push per unit of the pointer's horizontal movement axis ("Mouse X").
    float DragSensitivity = 5;
    engine::Vector2 Bounds{3.7f, 0};
    // The far end of the pan area (x), and the height the pivot returns to there (y).
    engine::Vector2 MaxPanArea{0, 0};
    // Current push, local x units per frame step before easing.
    float Horizontal = 0;
    bool Pan = false;
    bool OutOfBounds = false;
    bool Dragbegins = false;

    // One plot is 13 units along the row.
    static constexpr float kPlotSpacing = 13;

    void OnMouseDragBegins() { Dragbegins = true; }
    void OnMouseDragEnds() { Dragbegins = false; }
    void OnMouseDrageOverTrackpad() {}
    // Widens the pan area by one plot.
    void DebugBoundsUpdate() { MaxPanArea.x += kPlotSpacing; }

    void ProcessInput();
    void ProcessMovement();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { ProcessInput(); }
    void LateUpdate() override { ProcessMovement(); }

private:
    // The share of the way to cover this frame at a rate per second, at most all of it.
    static float StepShare(float ratePerSecond);
};

}  // namespace CB
