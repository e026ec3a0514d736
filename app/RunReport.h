#pragma once
#include <string>
#include <vector>

#include "app/FrameTimeHistogram.h"
#include "engine/core/Value.h"

namespace crushwell {

// Per-frame figures of a run, summarised for --report.
class RunReport {
public:
    void AddFrame(double simMs, double wallSeconds, bool inPlay, int drawCalls);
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
    int levelsSampled_ = 0;
    engine::Value rssMbByLevel_ = engine::Value::MakeObject();  // "10": megabytes, "20": ...
};

// The process's resident memory now, in megabytes (0 where it cannot be read).
double ResidentMb();


}  // namespace crushwell
