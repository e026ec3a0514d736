#include "app/RunReport.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numeric>

#include "engine/core/RunStats.h"
#include "engine/core/World.h"
#include "engine/prefs/SaveWriteFailures.h"

namespace crushwell {

double Percentile(std::vector<float> samples, double fraction) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(samples.size())));
    rank = std::clamp<std::size_t>(rank, 1, samples.size());
    return samples[rank - 1];
}

double ResidentMb() {
    // The second field of statm is the resident set in pages.
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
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

void RunReport::AddFrame(double simMs, double wallSeconds, bool inPlay, int drawCalls) {
    simMs_.push_back(static_cast<float>(simMs));
    drawCallsTotal_ += drawCalls;
    if (inPlay) {
        playSimMs_.push_back(static_cast<float>(simMs));
        playWallSeconds_ += wallSeconds;
    }
}

void RunReport::LevelsCompleted(int levels) {
    constexpr int kEvery = 10;
    if (levels / kEvery <= levelsSampled_ / kEvery) return;
    levelsSampled_ = levels;
    rssMbByLevel_.set(std::to_string(levels / kEvery * kEvery), Round3(ResidentMb()));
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
    report.set("rss_mb", Round3(ResidentMb()));
    report.set("rss_mb_by_level", rssMbByLevel_);
    report.set("save_write_failures", engine::SaveWriteFailures::count());
    report.set("startup_ms", Round3(engine::RunStats::startupMs()));
    report.set("env_load_ms_max", Round3(engine::RunStats::environmentLoadMsMax()));
    report.set("play_speedup", Round3(playWallSeconds_ > 0 ? playSimSeconds / playWallSeconds_ : 0));
    report.set("play_sim_ms_mean", Round3(Mean(playSimMs_)));
    report.set("play_sim_ms_p99", Round3(Percentile(playSimMs_, 0.99)));
    report.set("prefs", prefs);
    return report;
}

}  // namespace crushwell
