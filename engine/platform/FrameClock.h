#pragma once
#include <chrono>

namespace engine {

struct HostSettings;

// How long each frame is, and when it may begin. The simulated clock gives every frame one physics step of
// 0.02 s, so a run shows the same moment at the same game time on a fast and a slow machine (as fast as the
// machine goes, or paced to the wall clock); the wall clock paces frames to the target frame rate and gives
// them their real length. Where the display paces the frames (a browser's animation callback) the clock only
// measures them.
class FrameClock {
public:
    enum class Pace { Simulated, SimulatedRealtime, WallClock, Display };
    static constexpr double kSimulatedFrameSeconds = 0.02;

    explicit FrameClock(Pace pace) : pace_(pace) {}
    // Headless runs and windows asked for a fixed step are simulated; other windows follow the wall clock.
    static FrameClock For(const HostSettings& settings);

    // Waits as the pace requires and returns the duration of the coming frame.
    double BeginFrame();
    Pace pace() const { return pace_; }

private:
    using SteadyClock = std::chrono::steady_clock;
    double BeginSimulatedFrame();
    double BeginWallClockFrame();
    double MeasureFrame();

    Pace pace_;
    bool firstFrame_ = true;
    SteadyClock::time_point start_;      // the first frame's start: simulated time is paced from it
    SteadyClock::time_point lastFrame_;  // the previous frame's start on the wall clock
    double simulated_ = 0;
};

}  // namespace engine
