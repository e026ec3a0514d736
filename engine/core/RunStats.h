#pragma once
#include <cstdint>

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
    // The moment the process started, for startup figures.
    static void MarkProcessStart();
    static double SecondsSinceProcessStart();
};

}  // namespace engine
