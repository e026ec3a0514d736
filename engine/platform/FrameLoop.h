#pragma once
#include "engine/platform/FrameClock.h"

namespace engine {

class Host;
class World;

// What one frame took.
struct FrameTiming {
    double frameSeconds = 0;  // how far the world's clocks were advanced
    double workSeconds = 0;   // wall time of the world's frame, drawing included
};

// The run a loop drives: it decides when the run is over.
class FrameListener {
public:
    virtual ~FrameListener() = default;
    // A quit was asked for (the window closed, a signal, the game itself) before a frame began; none runs.
    virtual void QuitBeforeFrame() = 0;
    // Just before the world's frame, for the figures the run takes around it.
    virtual void FrameStarting() {}
    // After each frame; false ends the run.
    virtual bool FrameDone(const FrameTiming& timing) = 0;
};

// One frame of the app, written once for every host: the host's events, a pending quit, the frame's duration
// from the clock, the world's frame, the picture shown, then the run's verdict. A desktop host calls it in a
// loop (Host::Run); a host that is called back by its platform once a frame calls it from there.
class FrameLoop {
public:
    FrameLoop(Host& host, World& world, FrameClock clock, FrameListener& listener);

    // Runs one frame; false once the run is over, and from then on without running one.
    bool RunFrame();
    bool over() const { return over_; }
    const FrameClock& clock() const { return clock_; }

private:
    Host& host_;
    World& world_;
    FrameClock clock_;
    FrameListener& listener_;
    bool over_ = false;
};

}  // namespace engine
