#include "app/RunReport.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/RunStats.h"
#include "engine/core/World.h"

namespace crushwell {

double Percentile(std::vector<float> samples, double fraction) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(samples.size())));
    rank = std::clamp<std::size_t>(rank, 1, samples.size());
    return samples[rank - 1];
}

namespace {
double Mean(const std::vector<float>& samples) {
    if (samples.empty()) return 0;
    return std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
}
double Round3(double v) { return std::round(v * 1000.0) / 1000.0; }
double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}
}  // namespace

void RunReport::AddFrame(const FrameSample& frame) {
    simMs_.push_back(static_cast<float>(frame.simMs));
    drawCallsTotal_ += frame.drawCalls;
    botMsTotal_ += frame.botMs;
    if (!frame.inPlay) return;
    playSimMs_.push_back(static_cast<float>(frame.simMs));
    playWallSeconds_ += frame.wallSeconds;
    // Allocations: steady play only, not the frame that starts a level (its screens and level are made then).
    if (!frame.wholeInPlay) return;
    if (frame.fracture) {
        ++fractureFrames_;
        fractureAllocations_ += frame.allocations;
    } else {
        ++steadyFrames_;
        steadyAllocations_ += frame.allocations;
    }
}

engine::Value RunReport::Build(const std::string& exitReason, const engine::Value& prefs) const {
    const engine::Clock& clock = engine::World::Current().clock();
    auto frames = static_cast<double>(simMs_.size());
    double playSimSeconds = static_cast<double>(playSimMs_.size()) * clock.fixedDeltaTime;
    engine::Value report = engine::Value::MakeObject();
    report.set("exit_reason", exitReason);
    report.set("levels_completed", engine::RunStats::levelsCompleted());
    report.set("frames", static_cast<std::int64_t>(simMs_.size()));
    report.set("physics_steps", static_cast<std::int64_t>(clock.physicsSteps));
    report.set("sim_seconds", Round3(clock.time));
    report.set("wall_seconds", Round3(engine::RunStats::SecondsSinceProcessStart()));
    report.set("sim_ms_mean", Round3(Mean(simMs_)));
    report.set("sim_ms_p99", Round3(Percentile(simMs_, 0.99)));
    report.set("sim_ms_max", Round3(simMs_.empty() ? 0 : *std::max_element(simMs_.begin(), simMs_.end())));
    report.set("draw_calls_mean", Round3(frames > 0 ? static_cast<double>(drawCallsTotal_) / frames : 0));
    report.set("peak_rss_mb", Round3(PeakRssMb()));
    report.set("startup_ms", Round3(engine::RunStats::startupMs()));
    report.set("env_load_ms_max", Round3(engine::RunStats::environmentLoadMsMax()));
    report.set("play_speedup", Round3(playWallSeconds_ > 0 ? playSimSeconds / playWallSeconds_ : 0));
    report.set("play_sim_ms_mean", Round3(Mean(playSimMs_)));
    report.set("play_sim_ms_p99", Round3(Percentile(playSimMs_, 0.99)));
    report.set("bot_ms_mean", Round3(frames > 0 ? botMsTotal_ / frames : 0));
    auto perFrame = [](std::uint64_t allocations, std::uint64_t count) {
        return Round3(count > 0 ? static_cast<double>(allocations) / static_cast<double>(count) : 0);
    };
    report.set("allocs_per_frame", perFrame(steadyAllocations_, steadyFrames_));
    report.set("fracture_frames", static_cast<std::int64_t>(fractureFrames_));
    report.set("allocs_per_fracture_frame", perFrame(fractureAllocations_, fractureFrames_));
    report.set("prefs", prefs);
    return report;
}

}  // namespace crushwell
