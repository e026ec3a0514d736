/*
 * Translates SDL events into the app's own calls. Pump drains SDL's queue: quit and window events
 * go through WindowEventHandler to Application and Screen, while keys, mouse, touches and gamepads
 * become RawInput events or state. Positions are turned into drawable pixels with y counted from
 * the bottom, so mouse and touch agree. Post and PostKey go the other way, putting SDL events on
 * the same queue for a later Pump to translate. The open controllers belong to the pump, and
 * vibration borrows one of them through a file-wide pointer.
 */
#include <SDL2/SDL.h>

#include <map>

#include "engine/core/Log.h"
#include "engine/input/KeyCode.h"
#include "engine/input/RawInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/WindowEvents.h"

namespace engine {
namespace {

// Borrowed from the pump's controllers map, never closed through this pointer; null when no
// gamepad is open.
SDL_GameController* rumbleTarget = nullptr;

void Rumble(int milliseconds, float strength) {
    if (!rumbleTarget) {
        Log::Debug(Str("vibrate ", milliseconds, " ms (no vibration device)"));
        return;
    }
    // Strength is clamped before scaling to SDL's 16-bit range, so 0.5 gives 32767 and 2.0 gives
    // 65535. Both motors get the same level.
    auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
    // A negative duration becomes 0; cast to unsigned as it is, it would turn into a very long
    // rumble.
    SDL_GameControllerRumble(rumbleTarget, level, level, static_cast<Uint32>(std::max(0, milliseconds)));
}

// Letters, digits 1 to 9 and function keys are mapped by offset, so those KeyCode runs must stay
// contiguous and in SDL's order: SDL_SCANCODE_C is two past A and gives KeyCode::A + 2. SDL places
// 0 after 9, which is why 0 has its own case. Keys without a mapping give None.
KeyCode FromScancode(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (code - SDL_SCANCODE_A));
    }
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (code - SDL_SCANCODE_1));
    }
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (code - SDL_SCANCODE_F1));
    }
    switch (code) {
        case SDL_SCANCODE_0: return KeyCode::Alpha0;
        case SDL_SCANCODE_SPACE: return KeyCode::Space;
        case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
        case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
        case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
        case SDL_SCANCODE_TAB: return KeyCode::Tab;
        case SDL_SCANCODE_DELETE: return KeyCode::Delete;
        case SDL_SCANCODE_INSERT: return KeyCode::Insert;
        case SDL_SCANCODE_HOME: return KeyCode::Home;
        case SDL_SCANCODE_END: return KeyCode::End;
        case SDL_SCANCODE_PAGEUP: return KeyCode::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return KeyCode::PageDown;
        case SDL_SCANCODE_UP: return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
        case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
        case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
        case SDL_SCANCODE_MINUS: return KeyCode::Minus;
        case SDL_SCANCODE_EQUALS: return KeyCode::Equals;
        case SDL_SCANCODE_COMMA: return KeyCode::Comma;
        case SDL_SCANCODE_PERIOD: return KeyCode::Period;
        case SDL_SCANCODE_SLASH: return KeyCode::Slash;
        case SDL_SCANCODE_BACKSLASH: return KeyCode::Backslash;
        case SDL_SCANCODE_SEMICOLON: return KeyCode::Semicolon;
        case SDL_SCANCODE_APOSTROPHE: return KeyCode::Quote;
        case SDL_SCANCODE_LEFTBRACKET: return KeyCode::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET: return KeyCode::RightBracket;
        case SDL_SCANCODE_GRAVE: return KeyCode::BackQuote;
        default: return KeyCode::None;
    }
}

// Inverts FromScancode by trying each scancode, so the two can't drift apart. Where two scancodes
// share a key the lower one wins: Return gives the main key, not the keypad's Enter. None gives
// SDL_SCANCODE_UNKNOWN, because scancode 0 itself maps to None.
SDL_Scancode ToScancode(KeyCode key) {
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
        if (FromScancode(static_cast<SDL_Scancode>(code)) == key) return static_cast<SDL_Scancode>(code);
    }
    return SDL_SCANCODE_UNKNOWN;
}

RawInputEvent MakeEvent(RawInputEvent::Kind kind, KeyCode key = KeyCode::None) {
    RawInputEvent e;
    e.kind = kind;
    e.key = key;
    return e;
}

}  // namespace

void WindowEventHandler::Handle(const WindowEvent& event) {
    switch (event.kind) {
        case WindowEvent::Kind::Quit:
            Application::Quit();
            break;
        case WindowEvent::Kind::FocusLost:
            // A second focus loss in a row raises nothing, so each pause is matched by at most one
            // resume.
            if (!paused_) {
                paused_ = true;
                Application::RaisePause(true);
            }
            break;
        case WindowEvent::Kind::FocusGained:
            if (paused_) {
                paused_ = false;
                Application::RaisePause(false);
            }
            break;
        case WindowEvent::Kind::Resized:
            // An empty size is ignored and Screen keeps its last one, so code that divides by the
            // size doesn't meet a zero from here.
            if (event.width > 0 && event.height > 0) Screen::SetSize(event.width, event.height);
            break;
    }
}

struct SdlEventPump::Impl {
    SDL_Window* window = nullptr;
    // Opened controllers by joystick instance id, the id that SDL's removal and input events
    // carry.
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
    std::map<SDL_FingerID, int> fingers;
    // Starts at 1 because 0 marks a finger just inserted into the map. Numbers are not reused, so
    // a new touch is not mistaken for an earlier one.
    int nextFinger = 1;
    float scaleX = 1, scaleY = 1;  // window points to drawable pixels
    int pixelWidth = 0, pixelHeight = 0;

    // Refreshes the ratio of drawable pixels to window points, which differ on high-density
    // displays: a 540-point width with 1080 pixels gives scaleX 2. It must run again whenever the
    // window's size changes, or mouse positions drift from the picture. Without a window the scale
    // stays 1 and the size comes from Screen.
    void UpdateScale() {
        if (!window) {
            pixelWidth = Screen::width();
            pixelHeight = Screen::height();
            return;
        }
        int w = 0, h = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        scaleX = w > 0 ? static_cast<float>(dw) / static_cast<float>(w) : 1.0f;
        scaleY = h > 0 ? static_cast<float>(dh) / static_cast<float>(h) : 1.0f;
        pixelWidth = dw;
        pixelHeight = dh;
    }
    Vector2 MousePixels(int x, int y) const {
        // SDL counts y down from the top, so it is scaled and then subtracted from the height:
        // with 1920 pixels and a scale of 2, y = 100 becomes 1720.
        return {static_cast<float>(x) * scaleX, static_cast<float>(pixelHeight) - static_cast<float>(y) * scaleY};
    }
    // Picks the controller with the lowest instance id. Call it after each change to the map, or
    // the pointer could be left on a closed controller.
    void UpdateRumbleTarget() { rumbleTarget = controllers.empty() ? nullptr : controllers.begin()->second; }
};

SdlEventPump::SdlEventPump(void* window) : impl_(new Impl) {
    impl_->window = static_cast<SDL_Window*>(window);
    // Needs the window set above, as it reads the sizes from it.
    impl_->UpdateScale();
    Vibration::SetBackend(&Rumble);
}

SdlEventPump::~SdlEventPump() {
    for (auto& entry : impl_->controllers) SDL_GameControllerClose(entry.second);
    // The controllers are closed now, so both the pointer and the backend are cleared to keep
    // later vibration calls away from them.
    rumbleTarget = nullptr;
    Vibration::SetBackend(nullptr);
    delete impl_;
}

void SdlEventPump::Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                handler_.Handle({WindowEvent::Kind::Quit});
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        handler_.Handle({WindowEvent::Kind::Quit});
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        handler_.Handle({WindowEvent::Kind::FocusLost});
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        handler_.Handle({WindowEvent::Kind::FocusGained});
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        // The event gives the size in window points, so with a window the drawable
                        // size is read afresh; without one the event's own numbers are taken as
                        // pixels.
                        if (impl_->window) {
                            impl_->UpdateScale();
                            handler_.Handle({WindowEvent::Kind::Resized, impl_->pixelWidth, impl_->pixelHeight});
                        } else {
                            handler_.Handle({WindowEvent::Kind::Resized, e.window.data1, e.window.data2});
                        }
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // A held key sends repeats; dropping them leaves one KeyDown per press.
                if (e.key.repeat) break;
                KeyCode key = FromScancode(e.key.keysym.scancode);
                if (key == KeyCode::None) break;
                RawInput::Push(MakeEvent(e.type == SDL_KEYDOWN ? RawInputEvent::Kind::KeyDown : RawInputEvent::Kind::KeyUp, key));
                break;
            }
            case SDL_MOUSEMOTION: {
                // SDL also makes mouse events out of touches. They are dropped here and in the
                // button case, since the finger events below already report the touch.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Vector2 at = impl_->MousePixels(e.motion.x, e.motion.y);
                RawInput::SetMousePosition(at);
                // Moves count as pointer input only while the left button is held; plain hovering
                // just updates the mouse position.
                if (e.motion.state & SDL_BUTTON_LMASK) {
                    RawInputEvent move = MakeEvent(RawInputEvent::Kind::PointerMove);
                    move.position = at;
                    RawInput::Push(move);
                }
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                const int index = e.button.button == SDL_BUTTON_LEFT ? 0 : (e.button.button == SDL_BUTTON_RIGHT ? 1 : 2);
                Vector2 at = impl_->MousePixels(e.button.x, e.button.y);
                RawInput::SetMousePosition(at);
                RawInput::Push(MakeEvent(down ? RawInputEvent::Kind::KeyDown : RawInputEvent::Kind::KeyUp,
                                     static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + index)));
                // The left button also acts as a pointer, so one click yields both a Mouse0 key
                // event and a pointer event.
                if (index == 0) {
                    RawInputEvent pointer = MakeEvent(down ? RawInputEvent::Kind::PointerDown : RawInputEvent::Kind::PointerUp);
                    pointer.position = at;
                    RawInput::Push(pointer);
                }
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Looking up an unknown finger inserts 0, which the next line replaces with a
                // fresh number.
                int& id = impl_->fingers[e.tfinger.fingerId];
                if (id == 0) id = impl_->nextFinger++;
                RawInputEvent finger = MakeEvent(e.type == SDL_FINGERDOWN   ? RawInputEvent::Kind::PointerDown
                                             : e.type == SDL_FINGERUP ? RawInputEvent::Kind::PointerUp
                                                                      : RawInputEvent::Kind::PointerMove);
                finger.pointerId = id;
                // Touch positions are fractions of the window from its top left: y = 0.25 on a
                // 960-pixel screen becomes 720 from the bottom.
                finger.position = {e.tfinger.x * static_cast<float>(Screen::width()),
                                   (1.0f - e.tfinger.y) * static_cast<float>(Screen::height())};
                RawInput::Push(finger);
                // Forgotten only after the release was pushed with its id; the reference above is
                // invalid from here on.
                if (e.type == SDL_FINGERUP) impl_->fingers.erase(e.tfinger.fingerId);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED: {
                if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                    // On arrival the event's which is a device index, but on removal it is an
                    // instance id, so the key is asked from the opened joystick.
                    impl_->controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
                    impl_->UpdateRumbleTarget();
                    Log::Info(Str("gamepad connected: ", SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?"));
                }
                break;
            }
            case SDL_CONTROLLERDEVICEREMOVED: {
                auto it = impl_->controllers.find(e.cdevice.which);
                if (it != impl_->controllers.end()) {
                    SDL_GameControllerClose(it->second);
                    impl_->controllers.erase(it);
                    impl_->UpdateRumbleTarget();
                    // Centres the stick, since an unplugged gamepad can't send the motion that
                    // would release it.
                    RawInput::SetGamepadStick({});
                }
                break;
            }
            case SDL_CONTROLLERAXISMOTION: {
                // Each event carries one axis, so the stored stick is the starting point and the
                // other axis keeps its value.
                Vector2 stick = RawInput::gamepadStick();
                const float value = static_cast<float>(e.caxis.value) / 32767.0f;
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick.x = std::clamp(value, -1.0f, 1.0f);
                // Negated because SDL's y grows downwards. The clamp matters at the end of the
                // range, where -32768 / 32767 lies just beyond -1.
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick.y = std::clamp(-value, -1.0f, 1.0f);
                RawInput::SetGamepadStick(stick);
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                if (e.cbutton.button > 11) break;
                KeyCode key = static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + e.cbutton.button);
                RawInput::Push(MakeEvent(e.type == SDL_CONTROLLERBUTTONDOWN ? RawInputEvent::Kind::KeyDown : RawInputEvent::Kind::KeyUp, key));
                break;
            }
            default:
                break;
        }
    }
}

bool SdlEventPump::StartEventsOnly(std::string& error) {
    // Must be set before the subsystem starts; it keeps SDL from installing its own SIGINT and
    // SIGTERM handlers.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

void SdlEventPump::StopEventsOnly() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

bool SdlEventPump::Post(const WindowEvent& event) {
    SDL_Event e{};
    if (event.kind == WindowEvent::Kind::Quit) {
        e.type = SDL_QUIT;
    } else {
        e.type = SDL_WINDOWEVENT;
        e.window.event = event.kind == WindowEvent::Kind::FocusLost     ? SDL_WINDOWEVENT_FOCUS_LOST
                         : event.kind == WindowEvent::Kind::FocusGained ? SDL_WINDOWEVENT_FOCUS_GAINED
                                                                        : SDL_WINDOWEVENT_SIZE_CHANGED;
        e.window.data1 = event.width;
        e.window.data2 = event.height;
    }
    // SDL returns 1 only when the event was queued; 0 means an event filter dropped it and a
    // negative value is an error.
    return SDL_PushEvent(&e) == 1;
}

bool SdlEventPump::PostKey(const std::string& keyName, bool down) {
    // Zeroed, so repeat is 0 and Pump doesn't discard the key as a repeat.
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = ToScancode(KeyCodeFromName(keyName));
    // A key without a scancode is refused here, because Pump would drop it as None.
    if (e.key.keysym.scancode == SDL_SCANCODE_UNKNOWN) return false;
    return SDL_PushEvent(&e) == 1;
}

}  // namespace engine
