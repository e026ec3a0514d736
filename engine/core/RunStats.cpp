/*
 * Keeps the counters and timings of a run in one process-wide state that static calls write and
 * read. Some figures add up, some hold the latest value and one holds a maximum. Startup times are
 * measured from the process start mark, so that mark should be set before milestones are recorded.
 * Reset returns the figures to their defaults but keeps the mark.
 */
#include "engine/core/RunStats.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace engine {
namespace {
// Reset replaces the whole struct, so a new field is cleared there through its default value.
struct State {
    int levels = 0;
    bool inPlay = false;
    bool startupDone = false;
    double startupMs = 0;
    std::vector<std::pair<std::string, double>> milestones;
    double envLoadMsMax = 0;
    int drawCalls = 0;
    int explosions = 0;
    int shocks = 0;
    double explosionDamage = 0;
    double renderSeconds = 0;
    double botSeconds = 0;
    std::uint64_t fractures = 0;
    // Until MarkProcessStart is called, this is the moment the state was first used.
    std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();
};
State& state() {
    static State instance;
    return instance;
}
}  // namespace

void RunStats::Reset() {
    // Saved first, because the fresh State takes the current time as its start.
    auto start = state().processStart;
    state() = State{};
    state().processStart = start;
}
void RunStats::LevelCompleted() { ++state().levels; }
int RunStats::levelsCompleted() { return state().levels; }
void RunStats::PlayStarted() { state().inPlay = true; }
void RunStats::PlayEnded() { state().inPlay = false; }
bool RunStats::inPlay() { return state().inPlay; }
void RunStats::StartupFinished() {
    // The first call fixes the time; after a Reset the next call records again.
    if (state().startupDone) return;
    state().startupDone = true;
    state().startupMs = SecondsSinceProcessStart() * 1000.0;
}
bool RunStats::startupFinished() { return state().startupDone; }
double RunStats::startupMs() { return state().startupMs; }
void RunStats::StartupMilestone(const std::string& name) {
    auto& milestones = state().milestones;
    // The first time under a name stands. The linear search suits a short list.
    const bool seen = std::any_of(milestones.begin(), milestones.end(), [&](const auto& m) { return m.first == name; });
    if (!seen) milestones.emplace_back(name, SecondsSinceProcessStart() * 1000.0);
}
// Refers to the live list, so later milestones show up in it and Reset empties it.
const std::vector<std::pair<std::string, double>>& RunStats::startupMilestones() { return state().milestones; }
void RunStats::EnvironmentBuilt(double milliseconds) {
    // Keeps the slowest build: 12, 40 and 25 ms leave 40.
    state().envLoadMsMax = std::max(state().envLoadMsMax, milliseconds);
}
double RunStats::environmentLoadMsMax() { return state().envLoadMsMax; }
void RunStats::Exploded() { ++state().explosions; }
int RunStats::explosions() { return state().explosions; }
void RunStats::Shocked() { ++state().shocks; }
int RunStats::shocks() { return state().shocks; }
void RunStats::ExplosionDamage(double amount) { state().explosionDamage += amount; }
double RunStats::explosionDamage() { return state().explosionDamage; }
// Replaces the previous value, unlike the counters that add up.
void RunStats::SetDrawCalls(int drawCalls) { state().drawCalls = drawCalls; }
int RunStats::drawCalls() { return state().drawCalls; }
void RunStats::SetRenderSeconds(double seconds) { state().renderSeconds = seconds; }
double RunStats::renderSeconds() { return state().renderSeconds; }
void RunStats::AddBotSeconds(double seconds) { state().botSeconds += seconds; }
// Reads and clears in one step: after adding 0.002 and 0.003 it returns 0.005, and a second call
// returns 0.
double RunStats::TakeBotSeconds() { return std::exchange(state().botSeconds, 0.0); }
void RunStats::FractureHappened() { ++state().fractures; }
std::uint64_t RunStats::fractures() { return state().fractures; }
// Startup times already recorded keep their values; later ones count from here.
void RunStats::MarkProcessStart() { state().processStart = std::chrono::steady_clock::now(); }
double RunStats::SecondsSinceProcessStart() {
    // The steady clock is not moved by changes to the system time, so the result cannot jump back.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - state().processStart).count();
}

}  // namespace engine
