/*
 * Gives the advert placements their text names. One table per enum serves both ToString and the
 * reflected enumerators, so the two cannot drift apart.
 */
#include "frame/EnumNames.h"
#include "frame/Shared/InterstitialAdPlacement.h"
#include "frame/Shared/RewardedAdPlacement.h"

namespace {

// A new placement needs a row here. The name must not be empty: AdsController takes an empty name
// to mean that no request is waiting.
constexpr EnumName<RewardedAdPlacement> kRewardedPlacements[] = {
    {RewardedAdPlacement::BrickMultiplierLevelComplete, "BrickMultiplierLevelComplete"},
    {RewardedAdPlacement::VehicleUnlock, "VehicleUnlock"},
    {RewardedAdPlacement::VehicleUpgrade, "VehicleUpgrade"},
    {RewardedAdPlacement::BuildingPurchase, "BuildingPurchase"},
};

constexpr EnumName<InterstitialAdPlacement> kInterstitialPlacements[] = {
    {InterstitialAdPlacement::LevelComplete, "LevelComplete"},
};

}  // namespace

std::string ToString(RewardedAdPlacement placement) {
    return NameFromTable(kRewardedPlacements, placement);
}
std::string ToString(InterstitialAdPlacement placement) {
    return NameFromTable(kInterstitialPlacements, placement);
}

REFLECT_ENUM(RewardedAdPlacement, "RewardedAdPlacement") {
    ReflectEnumerators(type, kRewardedPlacements);
}
REFLECT_ENUM(InterstitialAdPlacement, "InterstitialAdPlacement") {
    ReflectEnumerators(type, kInterstitialPlacements);
}
