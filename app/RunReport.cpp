/*
 * Gathers a run's figures and turns them into the report object. AddFrame feeds running totals and
 * histograms after each frame, and LevelsCompleted adds a memory sample now and then. Build
 * changes none of these: it joins them with readings taken at that moment from the engine's
 * counters, the clock of the current world, the SDKs and the operating system. A current world
 * must therefore still exist when it is called.
 */
#include "app/RunReport.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <fstream>

#include "engine/core/RunStats.h"
#include "engine/core/World.h"
#include "engine/prefs/SaveWriteFailures.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/RemoteConfigSdk.h"

namespace crushwell {

double ResidentMb() {
    // The second field of statm is the resident set in pages.
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    // Pages times page size: 25600 pages of 4096 bytes come to 100 MB.
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

namespace {
// Keeps three decimals, so 1.23456 becomes 1.235.
double Round3(double v) { return std::round(v * 1000.0) / 1000.0; }
double PeakRssMb() {
    // This is the highest resident size the process has reached, so it never falls, unlike the
    // current figure from ResidentMb.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}
}  // namespace

// Each frame passes through narrowing filters: every frame counts towards the overall figures,
// frames in play also towards the play figures, and only frames in play from start to end towards
// the allocation averages.
void RunReport::AddFrame(const FrameSample& frame) {
    simMs_.Add(static_cast<float>(frame.simMs));
    drawCallsTotal_ += frame.drawCalls;
    botMsTotal_ += frame.botMs;
    if (!frame.inPlay) return;
    playSimMs_.Add(static_cast<float>(frame.simMs));
    // Must cover the same frames as playSimMs_, since Build divides the simulated time of those
    // frames by this sum.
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

void RunReport::LevelsCompleted(int levels) {
    constexpr int kEvery = 10;
    // Integer division finds a newly crossed ten: 9 gives 0 and 10 gives 1, so 10 is sampled,
    // while 11 to 19 are not. A jump from 9 to 23 leaves a single sample, under "20".
    if (levels / kEvery <= levelsSampled_ / kEvery) return;
    levelsSampled_ = levels;
    rssMbByLevel_.set(std::to_string(levels / kEvery * kEvery), Round3(ResidentMb()));
}

namespace {
constexpr engine::sdk::AdFormat kFormats[] = {engine::sdk::AdFormat::Banner, engine::sdk::AdFormat::Interstitial,
                                              engine::sdk::AdFormat::Rewarded, engine::sdk::AdFormat::AppOpen};

// Adverts that went on screen this run (a banner each time its strip appeared), all formats together.
std::int64_t AdvertsShown() {
    engine::sdk::AdNetwork* network = engine::sdk::AdNetwork::Current();
    std::int64_t shown = 0;
    for (engine::sdk::AdFormat format : kFormats) shown += network ? network->shownCount(format) : 0;
    return shown;
}

engine::Value AdvertsShownByFormat() {
    engine::sdk::AdNetwork* network = engine::sdk::AdNetwork::Current();
    engine::Value byFormat = engine::Value::MakeObject();
    for (engine::sdk::AdFormat format : kFormats) {
        // Without an ad network each format is still listed, with 0, so the report keeps the same
        // keys.
        byFormat.set(engine::sdk::ToString(format), network ? network->shownCount(format) : 0);
    }
    return byFormat;
}
}  // namespace

engine::Value RunReport::Build(const std::string& exitReason, const engine::Value& prefs) const {
    const engine::Clock& clock = engine::World::Current().clock();
    auto frames = static_cast<double>(simMs_.count());
    // Counts each play frame as one fixed step: 3000 frames at 0.02 s are 60 s of play, and if
    // they took 15 s of wall time, play_speedup is 4.
    double playSimSeconds = static_cast<double>(playSimMs_.count()) * clock.fixedDeltaTime;
    engine::Value report = engine::Value::MakeObject();
    report.set("exit_reason", exitReason);
    report.set("levels_completed", engine::RunStats::levelsCompleted());
    report.set("frames", simMs_.count());
    report.set("physics_steps", static_cast<std::int64_t>(clock.physicsSteps));
    report.set("sim_seconds", Round3(clock.time));
    report.set("wall_seconds", Round3(engine::RunStats::SecondsSinceProcessStart()));
    report.set("sim_ms_mean", Round3(simMs_.mean()));
    report.set("sim_ms_p99", Round3(simMs_.Percentile(0.99)));
    report.set("sim_ms_max", Round3(simMs_.max()));
    // A run that ends before its first frame reports 0 here instead of dividing by zero.
    report.set("draw_calls_mean", Round3(frames > 0 ? static_cast<double>(drawCallsTotal_) / frames : 0));
    report.set("peak_rss_mb", Round3(PeakRssMb()));
    report.set("rss_mb", Round3(ResidentMb()));
    report.set("rss_mb_by_level", rssMbByLevel_);
    report.set("save_write_failures", engine::SaveWriteFailures::count());
    report.set("startup_ms", Round3(engine::RunStats::startupMs()));
    engine::Value milestones = engine::Value::MakeObject();
    for (const auto& [name, ms] : engine::RunStats::startupMilestones()) milestones.set(name, Round3(ms));
    report.set("startup_milestones_ms", milestones);
    report.set("env_load_ms_max", Round3(engine::RunStats::environmentLoadMsMax()));
    report.set("play_speedup", Round3(playWallSeconds_ > 0 ? playSimSeconds / playWallSeconds_ : 0));
    report.set("play_sim_ms_mean", Round3(playSimMs_.mean()));
    report.set("play_sim_ms_p99", Round3(playSimMs_.Percentile(0.99)));
    report.set("adverts_shown", AdvertsShown());
    report.set("adverts_shown_by_format", AdvertsShownByFormat());
    report.set("bot_ms_mean", Round3(frames > 0 ? botMsTotal_ / frames : 0));
    // Gives 0 when no frame of the kind was seen, such as a run without a fracture.
    auto perFrame = [](std::uint64_t allocations, std::uint64_t count) {
        return Round3(count > 0 ? static_cast<double>(allocations) / static_cast<double>(count) : 0);
    };
    report.set("allocs_per_frame", perFrame(steadyAllocations_, steadyFrames_));
    report.set("fracture_frames", static_cast<std::int64_t>(fractureFrames_));
    report.set("allocs_per_fracture_frame", perFrame(fractureAllocations_, fractureFrames_));
    report.set("explosions", engine::RunStats::explosions());
    report.set("shocks", engine::RunStats::shocks());
    report.set("explosion_damage", Round3(engine::RunStats::explosionDamage()));
    // Read once, so the three event counts below come from the same set of figures.
    const engine::sdk::AnalyticsSdk::Figures analytics = engine::sdk::AnalyticsSdk::Instance().figures();
    engine::Value events = engine::Value::MakeObject();
    events.set("queued", analytics.queued);
    events.set("dropped", analytics.dropped);
    events.set("sent", analytics.sent);
    report.set("analytics", events);
    report.set("remote_config", engine::sdk::RemoteConfigSdk::Instance().ActiveValues());
    report.set("prefs", prefs);
    return report;
}

}  // namespace crushwell
