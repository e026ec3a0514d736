#pragma once
#include <memory>

#include "engine/core/Subsystem.h"

namespace engine {

class World;
namespace detail {
class TweenPool;
}

// Drives the world's tweens in the frame's update phase, after the behaviours' updates and the routines:
// game-time tweens by the scaled frame time (so they stand still at time scale 0), tweens set to ignore the
// time scale by the unscaled one. The app adds it at start-up; the first tween of a world adds it if missing.
class TweenSystem final : public Subsystem {
public:
    explicit TweenSystem(World& world);
    ~TweenSystem() override;

    // The world's tween system, added when it has none yet.
    static TweenSystem& Of(World& world);

    void Update() override;
    // Ends every tween without calling anything: the objects they animate are going away.
    void Shutdown() override;

    const std::shared_ptr<detail::TweenPool>& pool() const { return pool_; }

private:
    World& world_;
    std::shared_ptr<detail::TweenPool> pool_;
    double lastTime_;
    double lastUnscaledTime_;
};

}  // namespace engine
