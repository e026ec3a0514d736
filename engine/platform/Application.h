#pragma once
#include <string>

#include "engine/core/Event.h"

namespace engine {

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

// The app as the game sees it: frame rate, platform, network, pause, resume and quit.
class Application {
public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    // This desktop build is not a phone; tests may pretend otherwise.
    static bool isMobilePlatform();
    static void SetMobilePlatform(bool mobile);
    static bool isHeadless();
    static void SetHeadless(bool headless);
    static NetworkReachability internetReachability();
    static void SetOffline(bool offline);
    static std::string version();

    // Asks the app to quit at the end of this frame.
    static void Quit();
    static bool quitRequested();
    static void ResetQuit();

    // The app lost (true) or regained (false) the foreground: focus loss on desktop.
    static Event<bool>& paused();
    // Raised once as the app quits, whatever the reason.
    static Event<>& quitting();
    static void RaisePause(bool isPaused);
    // Between a pause call (true) and the next (false).
    static bool inBackground();
    static void RaiseQuitting();
};

// The drawable surface, in pixels.
class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
    static float dpi();
};

// Vibration: gamepad rumble where one is present, otherwise a logged no-op. The window host installs the backend.
class Vibration {
public:
    using Backend = void (*)(int milliseconds, float strength);
    static void Vibrate(int milliseconds, float strength = 1.0f);
    static void SetBackend(Backend backend);
    static int count();  // how many vibrations were asked for (tests)
};

}  // namespace engine
