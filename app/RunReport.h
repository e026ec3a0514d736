#pragma once
#include <cstdint>
#include <string>
#include <vector>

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
    // The JSON object of the report; `prefs` is the save's content.
    engine::Value Build(const std::string& exitReason, const engine::Value& prefs) const;

private:
    std::vector<float> simMs_;
    std::vector<float> playSimMs_;
    double playWallSeconds_ = 0;
    long long drawCallsTotal_ = 0;
    double botMsTotal_ = 0;
    // Play frames: allocations in frames without a fracture event, and in frames with one.
    std::uint64_t steadyFrames_ = 0, steadyAllocations_ = 0;
    std::uint64_t fractureFrames_ = 0, fractureAllocations_ = 0;
};

// The value below which `fraction` of the samples lie (nearest rank); 0 for none.
double Percentile(std::vector<float> samples, double fraction);

}  // namespace crushwell
