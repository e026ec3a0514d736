/*
 * Turns the chosen pace into a wait and a frame length. BeginFrame hands each pace to its own
 * method, and the two simulated paces share one. All of them use firstFrame_ to set their time
 * base on the first call, when no earlier frame exists to measure from.
 */
#include "engine/platform/FrameClock.h"

#include <thread>

#include "engine/platform/Application.h"
#include "engine/platform/Host.h"

namespace engine {
namespace {
std::chrono::steady_clock::time_point After(std::chrono::steady_clock::time_point from, double seconds) {
    return from + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                      std::chrono::duration<double>(seconds));
}
}  // namespace

FrameClock FrameClock::For(const HostSettings& settings) {
    if (settings.headless) return FrameClock(settings.realtime ? Pace::SimulatedRealtime : Pace::Simulated);
    if (settings.fixedStep) return FrameClock(Pace::Simulated);
#ifdef __EMSCRIPTEN__
    // A page may not wait: the browser calls each frame when the display is ready for it.
    return FrameClock(Pace::Display);
#else
    return FrameClock(Pace::WallClock);
#endif
}

double FrameClock::BeginFrame() {
    switch (pace_) {
        case Pace::WallClock: return BeginWallClockFrame();
        case Pace::Display: return MeasureFrame();
        default: return BeginSimulatedFrame();
    }
}

double FrameClock::MeasureFrame() {
    const auto now = SteadyClock::now();
    // With no earlier frame to measure from, the first is given a nominal 1/60 s.
    const double elapsed = firstFrame_ ? 1.0 / 60.0 : std::chrono::duration<double>(now - lastFrame_).count();
    firstFrame_ = false;
    lastFrame_ = now;
    return elapsed;
}

double FrameClock::BeginSimulatedFrame() {
    if (firstFrame_) {
        firstFrame_ = false;
        start_ = SteadyClock::now();
    }
    simulated_ += kSimulatedFrameSeconds;
    // The due time counts from the first frame, not the last wake-up, so late wake-ups don't add
    // up: frame 3 is due at start_ + 0.06 s.
    if (pace_ == Pace::SimulatedRealtime) std::this_thread::sleep_until(After(start_, simulated_));
    return kSimulatedFrameSeconds;
}

double FrameClock::BeginWallClockFrame() {
    const int rate = Application::targetFrameRate();
    // A rate of zero or less means no cap, so the wait below is skipped.
    const double target = rate > 0 ? 1.0 / rate : 0.0;
    if (firstFrame_) {
        firstFrame_ = false;
        lastFrame_ = SteadyClock::now();
        return target > 0 ? target : 1.0 / 60.0;
    }
    if (target > 0) {
        const auto due = After(lastFrame_, target);
        // Sleep most of the wait, then spin the last moment for an even pace.
        if (due - SteadyClock::now() > std::chrono::milliseconds(2))
            std::this_thread::sleep_until(due - std::chrono::milliseconds(1));
        while (SteadyClock::now() < due) {
        }
    }
    // Read again after the wait, so a late frame reports its real length: at 60 a second, one
    // begun 25 ms after the last returns 0.025 without waiting.
    const auto now = SteadyClock::now();
    const double elapsed = std::chrono::duration<double>(now - lastFrame_).count();
    lastFrame_ = now;
    return elapsed;
}

}  // namespace engine
