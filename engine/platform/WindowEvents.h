#pragma once
#include <string>

namespace engine {

// What the window tells the app, in the platform's terms stripped of the platform.
struct WindowEvent {
    enum class Kind { Quit, FocusLost, FocusGained, Resized };
    Kind kind = Kind::Quit;
    int width = 0, height = 0;  // Resized: the drawable size in pixels
};

// Turns window events into the app's calls: quit requests Application::Quit, focus loss raises the pause call
// (true) and focus return raises it again (false) only when paused, a resize sets Screen's size.
class WindowEventHandler {
public:
    void Handle(const WindowEvent& event);
    bool paused() const { return paused_; }

private:
    bool paused_ = false;
};

// The SDL event pump of a window (or of the events subsystem alone, in tests): window events go to the
// handler, keys, mouse, touches and the gamepad to RawInput. The window host owns one.
class SdlEventPump {
public:
    // `window` is the SDL window (opaque here), or null for an events-only pump.
    explicit SdlEventPump(void* window);
    ~SdlEventPump();
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;

    void Pump();
    WindowEventHandler& handler() { return handler_; }

    // Starts SDL's event queue without a window (tests); false with SDL's message.
    static bool StartEventsOnly(std::string& error);
    static void StopEventsOnly();
    // Posts the SDL event that stands for `event` (tests drive the real translation with it).
    static bool Post(const WindowEvent& event);
    // Posts a key press or release by key name ("a", "space", "up").
    static bool PostKey(const std::string& keyName, bool down);

private:
    struct Impl;
    Impl* impl_;
    WindowEventHandler handler_;
};

}  // namespace engine
