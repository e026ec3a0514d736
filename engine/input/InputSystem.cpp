/*
 * Turns queued device events, the gamepad stick, scripted values and registered axis sources into
 * key, button, touch and axis state for the frame. PreFrame drives it: it clears the last edges,
 * plays one frame of script into the raw queue, drains that queue through Apply, then derives
 * buttons, pointers and smoothed axes. Queries read that state, though Axis also asks the stick,
 * the script and the sources when called. The static Input functions forward to the system in
 * activeInput and give neutral results without one.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/ContentError.h"
#include "engine/core/Resources.h"
#include "engine/core/Value.h"
#include "engine/input/AxisSource.h"
#include "engine/platform/Application.h"

namespace engine {
namespace {
// Does not own the system. The constructor points it at the newest one, and the destructor clears
// it only for the system it points at; an older system still alive is not put back.
InputSystem* activeInput = nullptr;

// Two keys can drive each end of an axis. Axis repeats these names to pick the stick's component,
// so a rename has to change both places.
struct AxisKeys {
    const char* name;
    KeyCode negative[2];
    KeyCode positive[2];
};
constexpr AxisKeys kAxes[] = {
    {"Horizontal", {KeyCode::LeftArrow, KeyCode::A}, {KeyCode::RightArrow, KeyCode::D}},
    {"Vertical", {KeyCode::DownArrow, KeyCode::S}, {KeyCode::UpArrow, KeyCode::W}},
};

// Picks the value further from zero and keeps its sign: 0.5 and -0.8 give -0.8. On a tie the first
// wins.
float Strongest(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

// The pointer's movement axes, in hundredths of the screen's width a frame: the same drag moves a camera
// as far on any screen. They are not limited to -1..1.
constexpr const char* kPointerX = "Mouse X";
constexpr const char* kPointerY = "Mouse Y";
}  // namespace

InputSystem::InputSystem() {
    activeInput = this;
    RawInput::Take();  // what was queued before this run is not this run's input
    BindButton("GearUp", KeyCode::E);
    BindButton("GearUp", KeyCode::JoystickButton5);
    BindButton("GearDown", KeyCode::Q);
    BindButton("GearDown", KeyCode::JoystickButton4);
}

InputSystem::~InputSystem() {
    if (activeInput == this) activeInput = nullptr;
}

InputSystem* InputSystem::active() { return activeInput; }

// Applies the file on top of the bindings already there: a button it names loses its earlier keys,
// others keep theirs. Buttons change as they are read, so an error in a later one leaves earlier
// ones replaced.
void InputSystem::LoadBindings() {
    auto file = Resources::FindFile("Settings/Input", {".json"});
    if (!file) return;
    auto text = Resources::ReadFile(*file);
    if (!text) throw ContentError(*file, "", "cannot be read");
    Value json = Value::Parse(*text, *file);
    if (!json.isObject()) throw ContentError(*file, "", "expected an object with \"buttons\"");
    for (std::size_t k = 0; k < json.keys().size(); ++k) {
        if (json.keys()[k] != "buttons") throw ContentError(*file, json.keys()[k], "unknown key (buttons)");
    }
    const Value* buttons = json.find("buttons");
    if (!buttons) return;
    if (!buttons->isObject()) throw ContentError(*file, "buttons", "expected an object of button names");
    for (std::size_t b = 0; b < buttons->size(); ++b) {
        const std::string& name = buttons->keys()[b];
        const Value& keys = (*buttons)[b];
        if (!keys.isArray()) throw ContentError(*file, "buttons." + name, "expected an array of key names");
        // Without this the file could only add keys to a default. An empty array leaves the button
        // with no keys.
        bindings_[name].clear();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::string where = "buttons." + name + "[" + std::to_string(i) + "]";
            if (!keys[i].isString()) throw ContentError(*file, where, "expected a key name");
            KeyCode key = KeyCodeFromName(keys[i].asString());
            if (key == KeyCode::None) throw ContentError(*file, where, "unknown key '" + keys[i].asString() + "'");
            BindButton(name, key);
        }
    }
}

void InputSystem::BindButton(std::string_view name, KeyCode key) {
    auto& keys = bindings_[std::string(name)];
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    // Creates the button's state if it has none: PreFrame walks buttons_, so a name found only in
    // bindings_ would never be updated.
    buttons_[std::string(name)];
}

// Takes effect when the next PreFrame drains the queue, in order with device events. The name need
// not be bound, since Apply creates the state.
void InputSystem::PressButton(std::string_view name) {
    RawInputEvent e;
    e.kind = RawInputEvent::Kind::ButtonDown;
    e.button = std::string(name);
    RawInput::Push(std::move(e));
}

void InputSystem::ReleaseButton(std::string_view name) {
    RawInputEvent e;
    e.kind = RawInputEvent::Kind::ButtonUp;
    e.button = std::string(name);
    RawInput::Push(std::move(e));
}

void InputSystem::PreFrame() {
    for (KeyState& key : keys_) key.down = key.up = false;
    for (auto& entry : buttons_) entry.second.down = entry.second.up = false;
    // Has to come before Take, or scripted events would show a frame late.
    scripted_.Advance();
    std::vector<RawInputEvent> events = RawInput::Take();
    for (const RawInputEvent& event : events) Apply(event);
    for (auto& [name, state] : buttons_) {
        bool bound = false;
        if (auto it = bindings_.find(name); it != bindings_.end()) {
            for (KeyCode key : it->second) bound = bound || keys_[Index(key)].held;
        }
        // Apply has already marked the edges of virtual presses; this adds those of bound keys.
        // With GearUp held on screen, pressing E gives no second down, and up comes only once both
        // are released.
        const bool wasHeld = state.held();
        state.boundHeld = bound;
        if (!wasHeld && state.held()) state.down = true;
        if (wasHeld && !state.held()) state.up = true;
    }
    // Saved before mouse_ is overwritten, as the motion is the difference. UpdatePointerMotion
    // must follow UpdatePointers because it reads touches_.
    const Vector2 previousMouse = mouse_;
    mouse_ = RawInput::mousePosition();
    UpdatePointers(events);
    UpdatePointerMotion(previousMouse);
    UpdateAxes(Time::unscaledDeltaTime());
}

// Edges are set only when the held state changes: a repeated KeyDown for a held key gives no new
// down, while a press and release of a key within one frame leave down and up both true and held
// false.
void InputSystem::Apply(const RawInputEvent& event) {
    using Kind = RawInputEvent::Kind;
    switch (event.kind) {
        case Kind::KeyDown: {
            KeyState& key = keys_[Index(event.key)];
            if (!key.held) key.down = true;
            key.held = true;
            break;
        }
        case Kind::KeyUp: {
            KeyState& key = keys_[Index(event.key)];
            if (key.held) key.up = true;
            key.held = false;
            break;
        }
        case Kind::ButtonDown: {
            ButtonState& button = buttons_[event.button];
            if (!button.held()) button.down = true;
            button.virtualHeld = true;
            break;
        }
        case Kind::ButtonUp: {
            ButtonState& button = buttons_[event.button];
            const bool was = button.held();
            button.virtualHeld = false;
            if (was && !button.held()) button.up = true;
            break;
        }
        default:
            break;  // pointers are handled together below
    }
    // Index sends out-of-range codes to slot 0, so it is wiped after each event to keep them from
    // reading as held.
    keys_[0] = KeyState{};
}

// Keeps one state per pointer id across frames. A finger that ends stays listed for that frame, so
// its Ended or Canceled phase can be read.
void InputSystem::UpdatePointers(const std::vector<RawInputEvent>& events) {
    using Kind = RawInputEvent::Kind;
    // Fingers that ended last frame are gone; the rest start the frame at rest.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (it->second.ended) {
            it = pointers_.erase(it);
            continue;
        }
        it->second.touch.phase = TouchPhase::Stationary;
        it->second.touch.deltaPosition = {};
        ++it;
    }
    for (const RawInputEvent& e : events) {
        switch (e.kind) {
            case Kind::PointerDown: {
                PointerState& p = pointers_[e.pointerId];
                p.touch = Touch{e.pointerId, e.position, {}, TouchPhase::Began};
                p.ended = false;
                break;
            }
            case Kind::PointerMove: {
                auto it = pointers_.find(e.pointerId);
                if (it == pointers_.end() || it->second.ended) break;
                Touch& t = it->second.touch;
                // Several moves in one frame add up: x going from 10 to 14 to 20 gives 4 + 6 = 10.
                t.deltaPosition += e.position - t.position;
                t.position = e.position;
                // Began outlasts moves in the same frame, so a reader does not miss the start of
                // the touch.
                if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
                break;
            }
            case Kind::PointerUp:
            case Kind::PointerCancel: {
                auto it = pointers_.find(e.pointerId);
                if (it == pointers_.end()) break;
                Touch& t = it->second.touch;
                t.deltaPosition += e.position - t.position;
                t.position = e.position;
                t.phase = e.kind == Kind::PointerUp ? TouchPhase::Ended : TouchPhase::Canceled;
                it->second.ended = true;
                break;
            }
            default:
                break;
        }
    }
    // Fingers still down come first, in ascending id as the map is ordered, then those that ended.
    // The front is thus a live finger whenever there is one.
    touches_.clear();
    for (const auto& entry : pointers_) {
        if (!entry.second.ended) touches_.push_back(entry.second.touch);
    }
    for (const auto& entry : pointers_) {
        if (entry.second.ended) touches_.push_back(entry.second.touch);
    }
}

void InputSystem::UpdatePointerMotion(Vector2 previousMouse) {
    // A finger that is down (or has just lifted) drags; otherwise the mouse moving over the window does.
    const Vector2 mouseMotion = mouseSeen_ ? mouse_ - previousMouse : Vector2{};
    mouseSeen_ = true;
    pointerMotion_ = touches_.empty() ? mouseMotion : touches_.front().deltaPosition;
}

// Both directions are divided by the width, so they share one scale: on a screen 2000 pixels wide,
// 40 pixels give 40 * 100 / 2000 = 2. The stick and the sources are not asked.
float InputSystem::PointerAxis(std::string_view name) const {
    const float perScreen = 100.0f / static_cast<float>(std::max(1, Screen::width()));
    const float motion = name == kPointerX ? pointerMotion_.x : pointerMotion_.y;
    return Strongest(motion * perScreen, scripted_.Axis(name));
}

// Opposite keys cancel, and two keys for the same end count once: A with the left arrow sums to
// -2, clamped to -1. Names outside kAxes give 0.
float InputSystem::KeyboardRaw(std::string_view name) const {
    for (const AxisKeys& axis : kAxes) {
        if (name != axis.name) continue;
        float value = 0;
        for (KeyCode key : axis.negative) value -= keys_[Index(key)].held ? 1.0f : 0.0f;
        for (KeyCode key : axis.positive) value += keys_[Index(key)].held ? 1.0f : 0.0f;
        return std::clamp(value, -1.0f, 1.0f);
    }
    return 0;
}

void InputSystem::UpdateAxes(float dt) {
    for (const AxisKeys& axis : kAxes) {
        float target = KeyboardRaw(axis.name);
        float& value = smoothed_[axis.name];
        // Reversing snaps through zero, so that a change of direction is felt at once.
        if (target != 0 && value * target < 0) value = 0;
        // With sensitivity 6 and a frame of 1/60 s the step is 0.1, so a full press takes ten
        // frames. Reversing from 0.7 ends this call at -0.1.
        value = Mathf::MoveTowards(value, target, sensitivity * std::max(dt, 0.0f));
    }
}

// The strongest of keyboard, stick, script and sources wins; they are not added up. The raw flag
// only swaps the smoothed keyboard value for the unsmoothed one.
float InputSystem::Axis(std::string_view name, bool raw) const {
    if (name == kPointerX || name == kPointerY) return PointerAxis(name);
    float value = 0;
    if (raw) {
        value = KeyboardRaw(name);
    } else if (auto it = smoothed_.find(name); it != smoothed_.end()) {
        value = it->second;
    }
    Vector2 stick = RawInput::gamepadStick();
    float pad = name == "Horizontal" ? stick.x : (name == "Vertical" ? stick.y : 0.0f);
    // Below the dead zone the stick counts as zero; from there on its value passes unscaled, so
    // with 0.15 it starts at 0.15.
    if (std::fabs(pad) < gamepadDeadZone) pad = 0;
    value = Strongest(value, pad);
    value = Strongest(value, scripted_.Axis(name));
    for (const AxisSource* source : sources_) value = Strongest(value, source->Axis(name));
    return std::clamp(value, -1.0f, 1.0f);
}

// Mouse and joystick buttons have key codes too, so they count.
bool InputSystem::anyKey() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const KeyState& k) { return k.held; });
}
bool InputSystem::anyKeyDown() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const KeyState& k) { return k.down; });
}

bool InputSystem::Button(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.held();
}
bool InputSystem::ButtonDown(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.down;
}
bool InputSystem::ButtonUp(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.up;
}

// Stores the bare pointer without taking ownership: it must not be null, since Axis calls through
// it, and must be removed before the source is destroyed.
void InputSystem::AddAxisSource(AxisSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}
void InputSystem::RemoveAxisSource(AxisSource* source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

// ---- The facade ----

namespace {
// Gives Input::scripted() something to refer to when no system is active. PreFrame advances only
// its own system's script, not this one.
ScriptedInput& fallbackScript() {
    static ScriptedInput script;
    return script;
}
}  // namespace

float Input::GetAxis(std::string_view name) { return activeInput ? activeInput->Axis(name, false) : 0.0f; }
float Input::GetAxisRaw(std::string_view name) { return activeInput ? activeInput->Axis(name, true) : 0.0f; }
bool Input::GetKey(KeyCode key) { return activeInput && activeInput->Key(key); }
bool Input::GetKeyDown(KeyCode key) { return activeInput && activeInput->KeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return activeInput && activeInput->KeyUp(key); }
bool Input::anyKey() { return activeInput && activeInput->anyKey(); }
bool Input::anyKeyDown() { return activeInput && activeInput->anyKeyDown(); }
bool Input::GetButton(std::string_view name) { return activeInput && activeInput->Button(name); }
bool Input::GetButtonDown(std::string_view name) { return activeInput && activeInput->ButtonDown(name); }
bool Input::GetButtonUp(std::string_view name) { return activeInput && activeInput->ButtonUp(name); }
void Input::PressButton(std::string_view name) {
    if (activeInput) activeInput->PressButton(name);
}
void Input::ReleaseButton(std::string_view name) {
    if (activeInput) activeInput->ReleaseButton(name);
}
void Input::BindButton(std::string_view name, KeyCode key) {
    if (activeInput) activeInput->BindButton(name, key);
}
Vector2 Input::mousePosition() { return activeInput ? activeInput->mousePosition() : Vector2{}; }
// Counts up from Mouse0, so the three mouse codes must stay consecutive in KeyCode. Other numbers
// give false.
bool Input::GetMouseButton(int button) {
    return button >= 0 && button < 3 && GetKey(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button));
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < 3 && GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button));
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < 3 && GetKeyUp(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button));
}
const std::vector<Touch>& Input::touches() {
    static const std::vector<Touch> none;
    return activeInput ? activeInput->touches() : none;
}
int Input::touchCount() { return static_cast<int>(touches().size()); }
Touch Input::GetTouch(int index) {
    const auto& all = touches();
    return index >= 0 && index < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(index)] : Touch{};
}
void Input::AddAxisSource(AxisSource* source) {
    if (activeInput) activeInput->AddAxisSource(source);
}
void Input::RemoveAxisSource(AxisSource* source) {
    if (activeInput) activeInput->RemoveAxisSource(source);
}
ScriptedInput& Input::scripted() { return activeInput ? activeInput->scripted() : fallbackScript(); }

}  // namespace engine
