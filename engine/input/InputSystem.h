#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/input/RawInput.h"
#include "engine/input/ScriptedInput.h"

namespace engine {

class AxisSource;

// Samples input at the start of each frame (the PreFrame hook): the platform's queued events, the scripted
// input, the sources' axes; the Input facade reads the result. The one made last is the one Input reads.
class InputSystem : public Subsystem {
public:
    InputSystem();
    ~InputSystem() override;
    static InputSystem* active();

    void PreFrame() override;

    // Reads button bindings from Settings/Input.json when it exists: {"buttons": {"GearUp": ["e", ...]}}.
    // Throws ContentError naming the file on bad content.
    void LoadBindings();
    void BindButton(std::string_view name, KeyCode key);

    float Axis(std::string_view name, bool raw) const;
    // The pointer's movement this frame, in screen pixels: the first finger's (the mouse's left button is
    // finger 0), or with no finger down the mouse's.
    Vector2 pointerMotion() const { return pointerMotion_; }
    bool Key(KeyCode key) const { return keys_[Index(key)].held; }
    bool KeyDown(KeyCode key) const { return keys_[Index(key)].down; }
    bool KeyUp(KeyCode key) const { return keys_[Index(key)].up; }
    bool anyKey() const;
    bool anyKeyDown() const;
    bool Button(std::string_view name) const;
    bool ButtonDown(std::string_view name) const;
    bool ButtonUp(std::string_view name) const;
    Vector2 mousePosition() const { return mouse_; }
    const std::vector<Touch>& touches() const { return touches_; }

    void AddAxisSource(AxisSource* source);
    void RemoveAxisSource(AxisSource* source);
    ScriptedInput& scripted() { return scripted_; }

    // Named button presses from on-screen buttons: queued like device events.
    void PressButton(std::string_view name);
    void ReleaseButton(std::string_view name);

    // Key smoothing, in axis units per second.
    float sensitivity = 6.0f;
    float gamepadDeadZone = 0.15f;

private:
    struct KeyState {
        bool held = false, down = false, up = false;
    };
    struct ButtonState {
        bool virtualHeld = false, boundHeld = false, down = false, up = false;
        bool held() const { return virtualHeld || boundHeld; }
    };
    static std::size_t Index(KeyCode key) {
        auto i = static_cast<std::size_t>(key);
        return i < static_cast<std::size_t>(KeyCode::Count) ? i : 0;
    }
    void Apply(const RawInputEvent& event);
    void UpdateAxes(float dt);
    void UpdatePointers(const std::vector<RawInputEvent>& events);
    void UpdatePointerMotion(Vector2 previousMouse);
    float PointerAxis(std::string_view name) const;
    float KeyboardRaw(std::string_view name) const;

    std::array<KeyState, static_cast<std::size_t>(KeyCode::Count)> keys_{};
    std::map<std::string, ButtonState, std::less<>> buttons_;
    std::map<std::string, std::vector<KeyCode>, std::less<>> bindings_;
    std::map<std::string, float, std::less<>> smoothed_;
    std::vector<AxisSource*> sources_;
    ScriptedInput scripted_;
    Vector2 mouse_;
    Vector2 pointerMotion_;
    bool mouseSeen_ = false;  // the first frame's mouse position is where it is, not a movement
    struct PointerState {
        Touch touch;
        bool ended = false;
    };
    std::map<int, PointerState> pointers_;
    std::vector<Touch> touches_;
};

}  // namespace engine
