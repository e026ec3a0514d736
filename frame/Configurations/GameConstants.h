#pragma once

namespace Keel::Configurations {

// Fixed names the game's parts share: the on-screen gear buttons' input names (the gear input keeps the same
// names in its own fields).
class GameConstants {
public:
    GameConstants() = delete;

    static constexpr const char* GEAR_UP_BUTTON_NAME = "GearUp";
    static constexpr const char* GEAR_DOWN_BUTTON_NAME = "GearDown";
};

}  // namespace Keel::Configurations
