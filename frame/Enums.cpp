/*
 * Turns the game's shared enumerators into text and registers them with the engine's reflection,
 * both from the same tables. ToString scans a table from the top, and the REFLECT_ENUM blocks hand
 * the same rows to the type builder, so the two spellings can't drift apart. The tables are
 * compile-time constants in an unnamed namespace, so they are ready before any startup code runs
 * and stay private to this source. A new enumerator needs a row as well: without one the code
 * still compiles, but the value prints as its number and isn't registered by name.
 */
#include "frame/Enums.h"

#include "frame/EnumNames.h"

namespace {

using CameraState = Enums::CameraState;
// Rows are matched by value, not by position, so their order is free. For Gameplay (3) the scan
// passes None, Mainmenu and UpgradeMenu and returns the fourth row's name.
constexpr EnumName<CameraState> kCameraStates[] = {
    {CameraState::None, "None"},
    {CameraState::Mainmenu, "Mainmenu"},
    {CameraState::UpgradeMenu, "UpgradeMenu"},
    {CameraState::Gameplay, "Gameplay"},
    {CameraState::BuildingPlacement, "BuildingPlacement"},
    {CameraState::PostBuildingPlacement, "PostBuildingPlacement"},
    {CameraState::CityView, "CityView"},
    {CameraState::TrenchView, "TrenchView"},
    {CameraState::BirdsEyeView, "BirdsEyeView"},
};

// Coin is 0, so a value-initialised Collectible already reads as a coin; there is no None to stand
// for "nothing".
constexpr EnumName<Enums::Collectible> kCollectibles[] = {{Enums::Collectible::Coin, "Coin"}};

constexpr EnumName<Enums::Interaction> kInteractions[] = {
    {Enums::Interaction::None, "None"},
    {Enums::Interaction::Electricity, "Electricity"},
};

using CityBuilderState = Enums::CityBuilderState;
constexpr EnumName<CityBuilderState> kCityBuilderStates[] = {
    {CityBuilderState::Idle, "Idle"},
    {CityBuilderState::Placement, "Placement"},
    {CityBuilderState::CityView, "CityView"},
};

using BuildingUnlockType = Enums::BuildingUnlockType;
constexpr EnumName<BuildingUnlockType> kBuildingUnlockTypes[] = {
    {BuildingUnlockType::None, "None"},
    {BuildingUnlockType::Locked, "Locked"},
    {BuildingUnlockType::RV, "RV"},
};

using VariationID = Enums::VariationID;
// Values start at 1, so a zero-initialised VariationID matches no row and comes out as "0".
constexpr EnumName<VariationID> kVariationIds[] = {
    {VariationID::Variation_1, "Variation_1"},
    {VariationID::Variation_2, "Variation_2"},
    {VariationID::Variation_3, "Variation_3"},
};

using BuildingID = Enums::BuildingID;
// The numbers aren't zero-padded, so sorted as text Building_10 comes before Building_2. A value
// outside 1 to 20, such as 21, comes out as "21".
constexpr EnumName<BuildingID> kBuildingIds[] = {
    {BuildingID::Building_1, "Building_1"},   {BuildingID::Building_2, "Building_2"},
    {BuildingID::Building_3, "Building_3"},   {BuildingID::Building_4, "Building_4"},
    {BuildingID::Building_5, "Building_5"},   {BuildingID::Building_6, "Building_6"},
    {BuildingID::Building_7, "Building_7"},   {BuildingID::Building_8, "Building_8"},
    {BuildingID::Building_9, "Building_9"},   {BuildingID::Building_10, "Building_10"},
    {BuildingID::Building_11, "Building_11"}, {BuildingID::Building_12, "Building_12"},
    {BuildingID::Building_13, "Building_13"}, {BuildingID::Building_14, "Building_14"},
    {BuildingID::Building_15, "Building_15"}, {BuildingID::Building_16, "Building_16"},
    {BuildingID::Building_17, "Building_17"}, {BuildingID::Building_18, "Building_18"},
    {BuildingID::Building_19, "Building_19"}, {BuildingID::Building_20, "Building_20"},
};

using UpgradeType = Enums::UpgradeType;
// Because these spellings go into stored keys, renaming a row would look for saved data under a
// new key and miss the old entry.
constexpr EnumName<UpgradeType> kUpgradeTypes[] = {
    {UpgradeType::Speed, "Speed"},
    {UpgradeType::Power, "Power"},
    {UpgradeType::BrickMultiplier, "BrickMultiplier"},
};

using RewardType = Enums::RewardType;
constexpr EnumName<RewardType> kRewardTypes[] = {
    {RewardType::Cash, "Cash"},
    {RewardType::Bricks, "Bricks"},
    {RewardType::Upgrade, "Upgrade"},
};

}  // namespace

// The table and the value must have the same enumeration type, since NameFromTable deduces E from
// both; pairing a value with another enumeration's table doesn't compile.
std::string ToString(Enums::CameraState value) {
    return NameFromTable(kCameraStates, value);
}
std::string ToString(Enums::Collectible value) {
    return NameFromTable(kCollectibles, value);
}
std::string ToString(Enums::Interaction value) {
    return NameFromTable(kInteractions, value);
}
std::string ToString(Enums::CityBuilderState value) {
    return NameFromTable(kCityBuilderStates, value);
}
std::string ToString(Enums::BuildingUnlockType value) {
    return NameFromTable(kBuildingUnlockTypes, value);
}
std::string ToString(Enums::VariationID value) {
    return NameFromTable(kVariationIds, value);
}
std::string ToString(Enums::BuildingID value) {
    return NameFromTable(kBuildingIds, value);
}
std::string ToString(Enums::UpgradeType value) {
    return NameFromTable(kUpgradeTypes, value);
}
std::string ToString(Enums::RewardType value) {
    return NameFromTable(kRewardTypes, value);
}

// The quoted text is the registered type name and the rows supply its enumerator names, so
// changing either changes what content has to write.
REFLECT_ENUM(Enums::CameraState, "Enums.CameraState") {
    ReflectEnumerators(type, kCameraStates);
}
REFLECT_ENUM(Enums::Collectible, "Enums.Collectible") {
    ReflectEnumerators(type, kCollectibles);
}
REFLECT_ENUM(Enums::Interaction, "Enums.Interaction") {
    ReflectEnumerators(type, kInteractions);
}
REFLECT_ENUM(Enums::CityBuilderState, "Enums.CityBuilderState") {
    ReflectEnumerators(type, kCityBuilderStates);
}
REFLECT_ENUM(Enums::BuildingUnlockType, "Enums.BuildingUnlockType") {
    ReflectEnumerators(type, kBuildingUnlockTypes);
}
REFLECT_ENUM(Enums::VariationID, "Enums.VariationID") {
    ReflectEnumerators(type, kVariationIds);
}
REFLECT_ENUM(Enums::BuildingID, "Enums.BuildingID") {
    ReflectEnumerators(type, kBuildingIds);
}
REFLECT_ENUM(Enums::UpgradeType, "Enums.UpgradeType") {
    ReflectEnumerators(type, kUpgradeTypes);
}
REFLECT_ENUM(Enums::RewardType, "Enums.RewardType") {
    ReflectEnumerators(type, kRewardTypes);
}
