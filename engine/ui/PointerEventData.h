#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;

// One finger (or the mouse) as the UI sees it, handed to the pointer handlers. Positions are screen pixels,
// origin bottom left.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;          // movement since the last event
    Vector2 pressPosition;  // where the press began
    // The object the press went to (its down or click handler), the object first hit, and the drag handler.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    // The object under the pointer now (the topmost raycast target).
    Ref<GameObject> pointerCurrentRaycast;
    bool dragging = false;
    bool eligibleForClick = false;
    // Set to false in OnInitializePotentialDrag to receive drags from the first movement (joysticks).
    bool useDragThreshold = true;
    // The camera of the canvas that was hit (world-space canvases), or nullptr.
    const Camera* pressEventCamera = nullptr;
    double clickTime = 0;
};

}  // namespace engine
