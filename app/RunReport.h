#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/FrameTimeHistogram.h"
#include "engine/core/Value.h"

namespace crushwell {

// What one frame cost.
struct FrameSample {
    double simMs = 0;        // the frame's wall time without rendering and without the bot
    double wallSeconds = 0;  // the whole frame
    bool inPlay = false;
    bool wholeInPlay = false;  // in play before and after the frame (not the frame a level starts or ends)
    int drawCalls = 0;
    double botMs = 0;        // the autoplay bot's share, apart
    std::uint64_t allocations = 0;  // heap allocations of the game and the engine (the bot's not counted)
    bool fracture = false;   // a body broke in the frame
};

// Per-frame figures of a run, summarised for --report.
class RunReport {
public:
    void AddFrame(const FrameSample& frame);
    // Called after each frame with the run's completed levels: every tenth level samples the resident memory,
    // so a long run shows whether it grows level by level.
    void LevelsCompleted(int levels);
    // The JSON object of the report; `prefs` is the save's content.
    engine::Value Build(const std::string& exitReason, const engine::Value& prefs) const;

private:
    // Histograms, not every sample: a run of hundreds of levels would otherwise grow by each of its frames.
    FrameTimeHistogram simMs_;
    FrameTimeHistogram playSimMs_;
    double playWallSeconds_ = 0;
    long long drawCallsTotal_ = 0;
    double botMsTotal_ = 0;
    // Play frames: allocations in frames without a fracture event, and in frames with one.
    std::uint64_t steadyFrames_ = 0, steadyAllocations_ = 0;
    std::uint64_t fractureFrames_ = 0, fractureAllocations_ = 0;
    int levelsSampled_ = 0;
    engine::Value rssMbByLevel_ = engine::Value::MakeObject();  // "10": megabytes, "20": ...
};

// The process's resident memory now, in megabytes (0 where it cannot be read).
double ResidentMb();


}  // namespace crushwell
