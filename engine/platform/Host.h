#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {

class FrameLoop;

struct HostSettings {
    bool headless = true;
    bool realtime = false;   // headless only: pace the simulated clock to the wall clock
    bool fixedStep = false;  // windowed only: the simulated clock, one physics step a frame, no pacing
    int width = 540;
    int height = 960;
    std::string title = "Crushwell";
};

// Where the app's frames run: a window with a GL context, or no window at all. The host drives the frame loop
// and gives it events and a place to show the picture; how long a frame is comes from the loop's clock.
class Host {
public:
    virtual ~Host() = default;
    // False with a message when the host cannot start (no display, no GL context).
    virtual bool Open(const HostSettings& settings, std::string& error) = 0;
    // Delivers window, input and system events; a quit request goes to Application::Quit.
    virtual void PumpEvents() = 0;
    // Shows what was drawn.
    virtual void EndFrame() = 0;
    virtual bool hasRenderer() const { return false; }
    // Runs frames until the loop says the run is over, then `finish` (which ends the run and gives its exit
    // code). A desktop host loops and returns that code. A platform that calls back once a frame (a browser's
    // animation callback) runs the same loop from there instead: Run hands control to it and never returns, and
    // `finish` runs after the last frame.
    virtual int Run(FrameLoop& loop, std::function<int()> finish);
    // Writes the last drawn frame as PNG.
    virtual bool WriteScreenshot(const std::string& file, std::string& error) {
        (void)file;
        error = "screenshots need a renderer (run without --headless)";
        return false;
    }
};

// The host for these settings: headless, or a window when the platform has one.
std::unique_ptr<Host> CreateHost(const HostSettings& settings, std::string& error);

// SIGTERM and SIGINT become a quit request that the hosts pass on.
void InstallQuitSignals();
bool QuitSignalReceived();

}  // namespace engine
