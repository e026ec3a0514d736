#pragma once
#include <optional>

#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace crushwell {

// The autoplay bot's hands on the vehicle: it steers towards the nearest building that still stands, pushes
// through it, and when the machine is stuck it backs off turning and tries again. It moves the stick through
// the scripted input, as a player's thumb would.
class AutoDriver {
public:
    enum class Mode { Seek, BackOff };

    // One frame: looks at the vehicle and the buildings, and sets the stick for the next frame.
    void Step(engine::World& world);
    // Lets go of the stick.
    void Release();

    Mode mode() const { return mode_; }
    // The point aimed at, when there is a building left.
    std::optional<engine::Vector3> target() const { return target_; }

    // Seconds of hard pushing without getting anywhere before backing off, and how long to back off.
    static constexpr float kStuckSeconds = 1.3f;
    static constexpr float kBackOffSeconds = 0.9f;

private:
    std::optional<engine::Vector3> NearestStanding(const engine::World& world, engine::Vector3 from) const;
    void Seek(engine::Vector3 position, engine::Vector3 forward, float speed, float dt);
    void BackOff(float dt);
    void SetStick(float horizontal, float vertical);

    Mode mode_ = Mode::Seek;
    std::optional<engine::Vector3> target_;
    float stuckFor_ = 0;
    float backOffFor_ = 0;
    float turnSign_ = 1;
    bool holding_ = false;
};

}  // namespace crushwell
