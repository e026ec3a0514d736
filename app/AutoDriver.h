#pragma once
#include <memory>
#include <optional>

#include "app/AutoPlayer.h"
#include "app/HazardSteering.h"
#include "engine/core/Math.h"

namespace engine {
class World;
}
namespace Crushwell {
class PlayArea;
}

namespace crushwell {

// The autoplay bot's hands on the vehicle: it steers towards the nearest building that still stands, pushes
// through it, and when the machine is stuck it backs off turning and tries again. It moves the stick through
// the scripted input, as a player's thumb would. It drives only while the gameplay display is up (a level in
// play) and lets go of the stick otherwise.
class AutoDriver {
public:
    enum class Mode { Seek, BackOff, GoWide };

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
    // The machine turns faster the faster it rolls, so its turning circle has one radius at any speed: a target
    // inside it, off to the side, is circled for ever. It then drives straight on for about a radius first.
    static constexpr float kWideAngle = 60.0f;
    // Targets lower than this (metres) have fallen off the town.
    static constexpr float kBelowTheGround = -2.0f;
    // How far beyond the town's edge (metres) the blade still reaches from the machine held inside it.
    static constexpr float kReachBeyondTheEdge = 2.0f;

    // Whether the machine can get its blade to a point: not one thrown far beyond the town's edge (a piece
    // blown out of the town), which would pin it against the edge for good. Anything is, without an edge.
    static bool Reachable(const Crushwell::PlayArea* area, engine::Vector3 at);

    // The nearest building that still stands, or coin not yet picked up, inside the town's edge: the level is not
    // over while either is left.
    std::optional<engine::Vector3> NearestTarget(const engine::World& world, engine::Vector3 from) const;

    // The play policy of the autoplay player: the driver's hands during play.
    static std::unique_ptr<AutoPlayer::PlayPolicy> MakePlayPolicy(engine::World& world);

private:
    static bool InPlay();
    void Seek(engine::Vector3 position, engine::Vector3 forward, float speed, float turnRadius, float dt);
    void AvoidBoxAhead(engine::Vector3 position, engine::Vector3 forward);
    void BackOff(float dt);
    void GoWide(float dt);
    void SetStick(float horizontal, float vertical);

    HazardSteering hazards_;
    Mode mode_ = Mode::Seek;
    std::optional<engine::Vector3> target_;
    float stuckFor_ = 0;
    float backOffFor_ = 0;
    float wideFor_ = 0;
    float wideSeconds_ = 0;
    float turnSign_ = 1;
    bool holding_ = false;
};

}  // namespace crushwell
