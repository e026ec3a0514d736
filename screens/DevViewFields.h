#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Keel::Configurations {
class GameConfig;
}

// The values the developer panel tunes, in the order of its lines. Each name is also the name of a float field
// of GameConfig.
enum class DevViewFields {
    VehicleMaxSpeed = 0,
    VehiclePower = 1,
    VehicleGrip = 2,
    VehicleTurnSpeed = 3,
    VehicleMaxSpeedToTurn = 4,
    VehicleTracksSpeedMultiplier = 5,
    CameraShakeDuration = 6,
    CameraShakeStrength = 7,
};

// Where a tuned value lives and what it may be.
struct DevTunable {
    DevViewFields field;
    std::string_view name;
    float Keel::Configurations::GameConfig::*member;
    // Read from the running vehicle's own tuning copy (its A/B copy), not from the shared configuration.
    bool vehicleCopy;
    // A speed, a power or a duration: only values above zero make sense.
    bool positive;

    // Whether a value may be written: finite, and above zero where it must be.
    bool Allows(float value) const;
};

namespace DevViewFieldTable {
// Every tunable, in value order.
const std::vector<DevTunable>& All();
// The tunable of that name, or none.
const DevTunable* Find(std::string_view name);
std::string Name(DevViewFields field);
}  // namespace DevViewFieldTable
