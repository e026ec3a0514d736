#pragma once
#include <cstdint>

namespace engine {

// The clocks of one world. Headless and fixed-step windowed runs advance them by a simulated frame time; other
// windowed runs by the wall clock.
struct Clock {
    double time = 0;                  // game time: scaled, advanced per frame (per step inside a physics step)
    double unscaledTime = 0;          // unscaled game time
    double realtimeSinceStartup = 0;  // the run's clock: simulated when the frames are
    double fixedTime = 0;             // game time of the latest physics step
    float deltaTime = 0;              // scaled frame time (the step's time inside a physics step)
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;  // a long frame runs at most this much game time
    std::int64_t frameCount = 0;
    std::int64_t physicsSteps = 0;
    bool inFixedStep = false;
    double accumulator = 0;
    double frameTime = 0;  // scaled frame time kept while a physics step overrides deltaTime
};

// What the game reads: the current world's clocks.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static float timeScale();
    static void SetTimeScale(float scale);
    static std::int64_t frameCount();
    static bool inFixedTimeStep();
};

}  // namespace engine
