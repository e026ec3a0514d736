#include "engine/tween/TweenSystem.h"

#include "engine/core/World.h"
#include "engine/tween/TweenPool.h"

namespace engine {

TweenSystem::TweenSystem(World& world)
    : world_(world),
      pool_(std::make_shared<detail::TweenPool>(world.clock())),
      lastTime_(world.clock().time),
      lastUnscaledTime_(world.clock().unscaledTime) {}

TweenSystem::~TweenSystem() {
    pool_->KillAllSilently();
}

TweenSystem& TweenSystem::Of(World& world) {
    if (auto* system = world.GetSubsystem<TweenSystem>()) return *system;
    return world.AddSubsystem<TweenSystem>(world);
}

void TweenSystem::Update() {
    // The deltas from the double clocks, as routines read them, so that 50 frames of 0.02 s make one second.
    const Clock& clock = world_.clock();
    const double scaled = clock.time - lastTime_;
    const double unscaled = clock.unscaledTime - lastUnscaledTime_;
    lastTime_ = clock.time;
    lastUnscaledTime_ = clock.unscaledTime;
    pool_->Update(scaled > 0 ? scaled : 0.0, unscaled > 0 ? unscaled : 0.0);
}

void TweenSystem::Shutdown() {
    pool_->KillAllSilently();
}

}  // namespace engine
