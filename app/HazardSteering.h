#pragma once
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class World;
}
class ExplosiveObject;
class ElectricityBoxObject;
class BuildingController;

namespace crushwell {

// The bot's sense for the street's hazards, laid over the driver's choice of target: it drives at an armed
// barrel when a building still standing is within the barrel's blast, and otherwise gives electricity boxes a
// wide berth, unless the box stands by what is left to knock down.
class HazardSteering {
public:
    // How close the bot lets itself come to an electricity box.
    static constexpr float kBoxBerth = 3.0f;
    // How often it looks for the level's hazards again (seconds of game time).
    static constexpr float kRefreshSeconds = 1.0f;

    // The point to drive at instead of `target`, seen from `from`.
    std::optional<engine::Vector3> Steer(const engine::World& world, engine::Vector3 from,
                                         std::optional<engine::Vector3> target);

    // The signed angle (degrees, about up) to an electricity box that the front of the machine is about to
    // come within the berth of, driving forwards; none when the way ahead is clear or the box stands by
    // `target`, what is left to knock down.
    std::optional<float> BoxAhead(engine::Vector3 from, engine::Vector3 forward,
                                  std::optional<engine::Vector3> target) const;

    // From the machine's middle to its blade, roughly.
    static constexpr float kFrontReach = 2.5f;

private:
    bool ByTarget(engine::Vector3 box, engine::Vector3 target) const;
    void Refresh(const engine::World& world);
    std::optional<engine::Vector3> BarrelWorthHitting(engine::Vector3 from) const;
    engine::Vector3 AroundBoxes(engine::Vector3 from, engine::Vector3 target) const;

    std::vector<engine::Ref<ExplosiveObject>> barrels_;
    std::vector<engine::Ref<ElectricityBoxObject>> boxes_;
    std::vector<engine::Ref<BuildingController>> buildings_;
    double refreshedAt_ = -1e9;
};

}  // namespace crushwell
