#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Figures of one run that the game reports and the app's --report writes out.
class RunStats {
public:
    static void Reset();
    // A level of the game was completed.
    static void LevelCompleted();
    static int levelsCompleted();
    // Frames between these two calls count as play (from a level's start to its completion).
    static void PlayStarted();
    static void PlayEnded();
    static bool inPlay();
    // The first level is ready to play (its menu is up); later calls change nothing.
    static void StartupFinished();
    static bool startupFinished();
    static double startupMs();
    // Milestones of the start, each with the time since the process started (ms), the first call of a name
    // counting: where a windowed start spends its time.
    static void StartupMilestone(const std::string& name);
    static const std::vector<std::pair<std::string, double>>& startupMilestones();
    static void EnvironmentBuilt(double milliseconds);
    static double environmentLoadMsMax();
    // Hazards set off during the run, and the damage that explosions did to the level's buildings.
    static void Exploded();
    static int explosions();
    static void Shocked();
    static int shocks();
    static void ExplosionDamage(double amount);
    static double explosionDamage();
    // Filled by the renderer each frame.
    static void SetDrawCalls(int drawCalls);
    static int drawCalls();
    // Wall time spent rendering in the last frame, excluded from the simulation figures.
    static void SetRenderSeconds(double seconds);
    static double renderSeconds();
    // Wall time the autoplay bot spent this frame (no part of the game: kept out of the simulation figures).
    static void AddBotSeconds(double seconds);
    // The bot's time since the last call, which starts it again from zero.
    static double TakeBotSeconds();
    // A body broke (a fracture event); frames with one are counted apart in the allocation figures.
    static void FractureHappened();
    static std::uint64_t fractures();
    // The moment the process started, for startup figures.
    static void MarkProcessStart();
    static double SecondsSinceProcessStart();
};

}  // namespace engine
