#pragma once
#include "engine/core/Math.h"

namespace engine {

class Camera;

// How an element's own coordinates reach the screen: through its world matrix (screen canvases, where the world
// is in screen pixels) or through its world matrix and a camera (world-space canvases).
struct UiSpace {
    Matrix4x4 localToWorld;
    const Camera* camera = nullptr;  // world space only
    // Screen pixels per local unit, for painting shapes and text at the size they are seen at (quantised, so
    // that a running scale tween does not paint a new image every frame).
    float pixelsPerUnit = 1;
    // Unrotated, unprojected: corners land on whole pixels.
    bool pixelAligned = false;

    // Screen pixels of a local point; false when a camera sees it from behind.
    bool ToScreen(Vector2 local, Vector2& screen) const;
    // The local point under a screen point; false when there is none (behind the camera, edge-on).
    bool ToLocal(Vector2 screen, Vector2& local) const;
};

}  // namespace engine
