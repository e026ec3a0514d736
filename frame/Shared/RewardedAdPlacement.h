#pragma once
#include <cstdint>
#include <string>

// Where a rewarded advert was asked for. The name travels to the reward handler and into analytics names.
enum class RewardedAdPlacement : std::int32_t {
    BrickMultiplierLevelComplete = 0,
    VehicleUnlock = 1,
    VehicleUpgrade = 2,
    BuildingPurchase = 3,
};

std::string ToString(RewardedAdPlacement placement);
