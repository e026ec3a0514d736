/*
 * Keeps the app-wide settings, screen size, pause and quit flags and vibration hook in one shared
 * State, which the static methods read and write. Set and Raise calls bring in what the platform
 * knows; the game reads it back or listens to the events. Quit merely sets a flag for
 * quitRequested to report, while RaiseQuitting calls the listeners.
 */
#include "engine/platform/Application.h"

#include <atomic>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct State {
    int targetFrameRate = 60;
    bool mobile = false;
    bool headless = true;
    bool offline = false;
    // Atomic, so one thread may ask to quit while another polls; the plain fields need callers to
    // stay on one thread.
    std::atomic<bool> quit{false};
    Event<bool> paused;
    bool inBackground = false;
    Event<> quitting;
    bool quittingRaised = false;
    int width = 540, height = 960;
    Vibration::Backend vibration = nullptr;
    int vibrations = 0;
};
// Built on first use, so it also works from the constructors of other static objects.
State& state() {
    static State instance;
    return instance;
}
}  // namespace

int Application::targetFrameRate() { return state().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { state().targetFrameRate = framesPerSecond; }
bool Application::isMobilePlatform() { return state().mobile; }
void Application::SetMobilePlatform(bool mobile) { state().mobile = mobile; }
bool Application::isHeadless() { return state().headless; }
void Application::SetHeadless(bool headless) { state().headless = headless; }
NetworkReachability Application::internetReachability() {
    return state().offline ? NetworkReachability::NotReachable : NetworkReachability::ReachableViaLocalAreaNetwork;
}
void Application::SetOffline(bool offline) { state().offline = offline; }
std::string Application::version() { return CRUSHWELL_VERSION; }
void Application::Quit() { state().quit = true; }
bool Application::quitRequested() { return state().quit; }
// Clears both flags, so that a later run in the same process can raise quitting again.
void Application::ResetQuit() {
    state().quit = false;
    state().quittingRaised = false;
}
Event<bool>& Application::paused() { return state().paused; }
Event<>& Application::quitting() { return state().quitting; }
void Application::RaisePause(bool isPaused) {
    // Set before the listeners run, so inBackground() already agrees with the event they receive.
    state().inBackground = isPaused;
    state().paused.Invoke(isPaused);
}
bool Application::inBackground() { return state().inBackground; }
void Application::RaiseQuitting() {
    if (state().quittingRaised) return;
    // Set before Invoke: a listener that calls RaiseQuitting again returns at once instead of
    // recursing.
    state().quittingRaised = true;
    state().quitting.Invoke();
}

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }
void Screen::SetSize(int width, int height) {
    state().width = width;
    state().height = height;
}
float Screen::dpi() { return 160.0f; }

void Vibration::Vibrate(int milliseconds, float strength) {
    // Counted even when no backend is installed.
    ++state().vibrations;
    if (state().vibration) {
        state().vibration(milliseconds, strength);
    } else if (Log::Enabled(LogLevel::Debug)) {  // the text only when someone reads it: pulses come often
        Log::Debug(Str("vibrate ", milliseconds, " ms (no vibration device)"));
    }
}
void Vibration::SetBackend(Backend backend) { state().vibration = backend; }
int Vibration::count() { return state().vibrations; }

}  // namespace engine
