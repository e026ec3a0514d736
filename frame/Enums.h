#pragma once
#include <string>

// Holder of the game's shared enumerations, written as in content and code: Enums::CameraState::Gameplay.
struct Enums {
    Enums() = delete;

    // States of the camera state machine; the names are also the animator's trigger names.
    enum class CameraState : int {
        None = 0,
        Mainmenu = 1,
        UpgradeMenu = 2,
        Gameplay = 3,
        BuildingPlacement = 4,
        PostBuildingPlacement = 5,
        CityView = 6,
        TrenchView = 7,
        BirdsEyeView = 8,
    };

    // What a pick-up counts as.
    enum class Collectible : int { Coin = 0 };

    // What the vehicle suffered.
    enum class Interaction : int { None = 0, Electricity = 1 };

    enum class CityBuilderState : int { Idle = 0, Placement = 1, CityView = 2 };

    // How a building variation is obtained: at once, for bricks, or for watching a rewarded advert.
    enum class BuildingUnlockType : int { None = 0, Locked = 1, RV = 2 };

    enum class VariationID : int { Variation_1 = 1, Variation_2 = 2, Variation_3 = 3 };

    enum class BuildingID : int {
        Building_1 = 1,
        Building_2 = 2,
        Building_3 = 3,
        Building_4 = 4,
        Building_5 = 5,
        Building_6 = 6,
        Building_7 = 7,
        Building_8 = 8,
        Building_9 = 9,
        Building_10 = 10,
        Building_11 = 11,
        Building_12 = 12,
        Building_13 = 13,
        Building_14 = 14,
        Building_15 = 15,
        Building_16 = 16,
        Building_17 = 17,
        Building_18 = 18,
        Building_19 = 19,
        Building_20 = 20,
    };

    // The names are part of stored keys and analytics names.
    enum class UpgradeType : int { Speed = 0, Power = 1, BrickMultiplier = 2 };

    // What an upgrade purchase gives.
    enum class RewardType : int { Cash = 0, Bricks = 1, Upgrade = 2 };
};

// Enumerator names as the game writes them (a value without a name gives its number).
std::string ToString(Enums::CameraState value);
std::string ToString(Enums::Collectible value);
std::string ToString(Enums::Interaction value);
std::string ToString(Enums::CityBuilderState value);
std::string ToString(Enums::BuildingUnlockType value);
std::string ToString(Enums::VariationID value);
std::string ToString(Enums::BuildingID value);
std::string ToString(Enums::UpgradeType value);
std::string ToString(Enums::RewardType value);
