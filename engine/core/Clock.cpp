/*
 * Answers time queries from the current world's Clock, fetched anew on each call. During a physics
 * step both deltas give the fixed step and game time gives the step's time, while the unscaled and
 * real-time clocks read the same as outside it.
 */
#include "engine/core/Clock.h"

#include "engine/core/World.h"

namespace engine {
namespace {
const Clock& clock() { return World::Current().clock(); }
}  // namespace

float Time::deltaTime() { return clock().inFixedStep ? clock().fixedDeltaTime : clock().deltaTime; }
float Time::unscaledDeltaTime() { return clock().inFixedStep ? clock().fixedDeltaTime : clock().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return clock().fixedDeltaTime; }
// Narrowing costs precision in long runs: past 262144 seconds neighbouring floats are 1/32 s
// apart.
float Time::time() { return static_cast<float>(timeAsDouble()); }
double Time::timeAsDouble() { return clock().inFixedStep ? clock().fixedTime : clock().time; }
float Time::unscaledTime() { return static_cast<float>(clock().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(clock().realtimeSinceStartup); }
double Time::realtimeSinceStartupAsDouble() { return clock().realtimeSinceStartup; }
float Time::timeScale() { return clock().timeScale; }
// A negative scale is stored as 0.
void Time::SetTimeScale(float scale) { World::Current().clock().timeScale = scale < 0 ? 0 : scale; }
std::int64_t Time::frameCount() { return clock().frameCount; }
bool Time::inFixedTimeStep() { return clock().inFixedStep; }

}  // namespace engine
