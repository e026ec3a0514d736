#pragma once
#include <memory>
#include <string>

namespace engine {

struct HostSettings {
    bool headless = true;
    bool realtime = false;  // headless only: pace the simulated clock to the wall clock
    int width = 540;
    int height = 960;
    std::string title = "Crushwell";
};

// Drives the frames of the app: a window with a GL context, or the headless simulated clock.
class Host {
public:
    virtual ~Host() = default;
    // False with a message when the host cannot start (no display, no GL context).
    virtual bool Open(const HostSettings& settings, std::string& error) = 0;
    // Delivers window, input and system events; a quit request goes to Application::Quit.
    virtual void PumpEvents() = 0;
    // Waits as the host's pace requires and returns the real duration of the coming frame.
    virtual double BeginFrame() = 0;
    // Shows what was drawn.
    virtual void EndFrame() = 0;
    virtual bool hasRenderer() const { return false; }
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
