/*
 * Ties each value the developer panel can tune to its printed name, its float member in GameConfig
 * and the limits on what may be written, all in one static table. Lookups by name and by enum
 * value scan that same table, so a new row is found by both without further code.
 */
#include "screens/DevViewFields.h"

#include <cmath>

#include "frame/Configurations/GameConfig.h"

using Keel::Configurations::GameConfig;

// NaN and both infinities are refused first. With positive set 0 is refused too, so 0 passes for
// VehicleGrip but not for VehiclePower.
bool DevTunable::Allows(float value) const { return std::isfinite(value) && (!positive || value > 0); }

namespace DevViewFieldTable {

// The vehicle drives by its own copy; the tread scroll and the camera shake read the shared configuration,
// so their lines change that one.
const std::vector<DevTunable>& All() {
    // Built on the first call and kept until the program ends, so the pointers Find hands out stay
    // valid.
    static const std::vector<DevTunable> table = {
        {DevViewFields::VehicleMaxSpeed, "VehicleMaxSpeed", &GameConfig::VehicleMaxSpeed, true, true},
        {DevViewFields::VehiclePower, "VehiclePower", &GameConfig::VehiclePower, true, true},
        {DevViewFields::VehicleGrip, "VehicleGrip", &GameConfig::VehicleGrip, true, false},
        {DevViewFields::VehicleTurnSpeed, "VehicleTurnSpeed", &GameConfig::VehicleTurnSpeed, true, true},
        {DevViewFields::VehicleMaxSpeedToTurn, "VehicleMaxSpeedToTurn", &GameConfig::VehicleMaxSpeedToTurn, true, true},
        {DevViewFields::VehicleTracksSpeedMultiplier, "VehicleTracksSpeedMultiplier",
         &GameConfig::VehicleTracksSpeedMultiplier, false, false},
        {DevViewFields::CameraShakeDuration, "CameraShakeDuration", &GameConfig::CameraShakeDuration, false, true},
        {DevViewFields::CameraShakeStrength, "CameraShakeStrength", &GameConfig::CameraShakeStrength, false, false},
    };
    return table;
}

const DevTunable* Find(std::string_view name) {
    for (const DevTunable& tunable : All()) {
        if (tunable.name == name) return &tunable;
    }
    return nullptr;
}

std::string Name(DevViewFields field) {
    for (const DevTunable& tunable : All()) {
        if (tunable.field == field) return std::string(tunable.name);
    }
    // A value without a row is shown as its number: 8 cast to the enum reads "8".
    return std::to_string(static_cast<int>(field));
}

}  // namespace DevViewFieldTable
