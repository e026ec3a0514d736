/*
 * Runs one frame in a fixed order and latches over_ when a quit request or the listener ends the
 * run.
 */
#include "engine/platform/FrameLoop.h"

#include <chrono>

#include "engine/core/ContentError.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Host.h"

namespace engine {

FrameLoop::FrameLoop(Host& host, World& world, FrameClock clock, FrameListener& listener)
    : host_(host), world_(world), clock_(clock), listener_(listener) {}

bool FrameLoop::RunFrame() {
    if (over_) return false;
    host_.PumpEvents();
    // Checked right after the pump, so a quit delivered just now stops the run before the clock
    // waits or the world advances.
    if (Application::quitRequested()) {
        over_ = true;
        listener_.QuitBeforeFrame();
        return false;
    }
    FrameTiming timing;
    timing.frameSeconds = clock_.BeginFrame();
    listener_.FrameStarting();
    // Taken after BeginFrame, so the pacing wait stays out of workSeconds; EndFrame's time is left
    // out too.
    const auto start = std::chrono::steady_clock::now();
    try {
        world_.Frame(timing.frameSeconds);
    } catch (const ContentError& contentError) {
        // The last net for bad content read outside any guarded call: the run ends naming the file.
        world_.SetFatalError(contentError.what());
    }
    timing.workSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    host_.EndFrame();
    over_ = !listener_.FrameDone(timing);
    return !over_;
}

}  // namespace engine
