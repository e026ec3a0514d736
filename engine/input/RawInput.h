#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

// One thing a device (or a script) did, in the order it happened. Pointer positions are screen pixels with
// the origin at the bottom left.
struct RawInputEvent {
    enum class Kind { KeyDown, KeyUp, ButtonDown, ButtonUp, PointerDown, PointerMove, PointerUp, PointerCancel };
    Kind kind = Kind::KeyDown;
    KeyCode key = KeyCode::None;
    std::string button;  // named buttons
    int pointerId = 0;   // 0 is the mouse
    Vector2 position;
};

// Where the platform layer leaves input between frames; the input system takes it at the start of each frame.
class RawInput {
public:
    static void Push(RawInputEvent event);
    static std::vector<RawInputEvent> Take();
    // Device state that is read rather than queued.
    static void SetMousePosition(Vector2 pixels);
    static Vector2 mousePosition();
    static void SetGamepadStick(Vector2 value);  // left stick, -1..1, y up
    static Vector2 gamepadStick();
    static void Clear();
};

}  // namespace engine
