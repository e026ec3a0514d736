#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;
class RectTransform;

// Where a canvas draws.
enum class CanvasRenderMode {
    ScreenSpaceOverlay,  // over everything, in screen pixels
    ScreenSpaceCamera,   // the same, with `worldCamera` as the camera that goes with it (HUD conversions)
    WorldSpace,          // a rectangle placed in the 3D world and projected by `worldCamera` (or the main camera)
};

// How a screen canvas scales its reference resolution to the screen.
enum class CanvasScaleMode {
    Expand,              // the whole reference fits: scale = min of the width and height ratios (default)
    Shrink,              // the reference covers the screen: scale = max of the two ratios
    MatchWidthOrHeight,  // between width (0) and height (1) ratios by `matchWidthOrHeight`, in log space
    ConstantPixelSize,   // one reference unit is `scaleFactor` pixels
};

// The root of a UI tree. A screen canvas sizes its root rectangle to the screen divided by its scale, so that
// layouts authored at 1080 x 1920 fit any portrait screen (540 x 960: scale 0.5). A canvas inside another
// canvas is part of it. Drawing: world-space canvases first, then screen canvases by `sortingOrder` (ties in
// the order they were enabled); within a canvas, its objects depth first in sibling order (back to front).
class Canvas final : public Component {
public:
    Canvas() = default;
    Canvas(const Canvas& other);
    ~Canvas() override;

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    // Camera mode: the camera of the HUD; world space: the camera that projects it and takes its clicks.
    Ref<Camera> worldCamera;
    Vector2 referenceResolution{1080, 1920};
    CanvasScaleMode scaleMode = CanvasScaleMode::Expand;
    float matchWidthOrHeight = 0.5f;
    // ConstantPixelSize: pixels per reference unit. World space: pixels per unit for rasterising text and
    // shapes (0: from the projected size).
    float scaleFactorSetting = 1;

    // Screen pixels per reference unit for the current screen (1 for world-space canvases).
    float scaleFactor() const;
    float ScaleFactorFor(Vector2 screenSize) const;
    bool isRootCanvas() const;
    bool isScreenSpace() const { return renderMode != CanvasRenderMode::WorldSpace; }
    // The camera a world-space canvas is seen through: `worldCamera`, else the main camera.
    Camera* eventCamera() const;
    // Order among canvases enabled at the same sorting order.
    std::uint64_t enableSequence() const { return sequence_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t sequence_ = 0;
    bool registered_ = false;
};

}  // namespace engine
