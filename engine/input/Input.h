#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

class AxisSource;
class ScriptedInput;

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// A finger on the screen; the mouse's left button is finger 0. Positions are screen pixels from the bottom left.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// What the game reads of the player's input, sampled once at the start of each frame by the InputSystem.
// Axes "Horizontal" and "Vertical" come from the arrow keys and WASD (smoothed a little), the gamepad's left
// stick, scripted input and any added AxisSource (the on-screen joystick); the value of largest magnitude wins.
// Down and up are true in exactly one frame.
class Input {
public:
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // By name ("space", "a", "up"); an unknown name reads false.
    static bool GetKey(std::string_view name) { return GetKey(KeyCodeFromName(name)); }
    static bool GetKeyDown(std::string_view name) { return GetKeyDown(KeyCodeFromName(name)); }
    static bool GetKeyUp(std::string_view name) { return GetKeyUp(KeyCodeFromName(name)); }
    static bool anyKey();
    static bool anyKeyDown();

    // Named buttons ("GearUp", "GearDown"): pressed by on-screen buttons and scripts (PressButton) or by the
    // keys bound to them (BindButton, Settings/Input.json).
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static void PressButton(std::string_view name);
    static void ReleaseButton(std::string_view name);
    static void BindButton(std::string_view name, KeyCode key);

    // The mouse, as a pointer and as buttons 0 (left), 1 (right), 2 (middle).
    static Vector2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // Fingers this frame (the mouse's left button included), those that ended this frame last.
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    static void AddAxisSource(AxisSource* source);
    static void RemoveAxisSource(AxisSource* source);
    // The scripted input of the running input system (tests, autoplay).
    static ScriptedInput& scripted();
};

}  // namespace engine
