/*
 * Holds the upgrade rows and reads and writes their progress through DatabaseManager. A row
 * carries only its type and starting values; the current level, price and reward live under keys
 * built from the type's name, which is why its setters can be const. GetUpgradeData finds a row,
 * and Upgrade moves its three saved values on together. The asset registers itself with Configs
 * during static initialisation.
 */
#include "progression/VehicleUpgradesDatabase.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/DatabaseManager.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "frame/Configurations/Configs.h"

using Keel::Database::DatabaseManager;

VehicleUpgradesDatabase::VehicleUpgradesDatabase() { engine::Log::Info("Upgrades Database Initialised..."); }

// Without a saved value the level is 1, so the first upgrade leads to level 2.
int VehicleUpgradesDatabase::UpgradeData::Level() const { return DatabaseManager::GetInt(ToString(Type) + "_Level", 1); }
void VehicleUpgradesDatabase::UpgradeData::SetLevel(int value) const {
    DatabaseManager::SetInt(ToString(Type) + "_Level", value);
}
int VehicleUpgradesDatabase::UpgradeData::Price() const {
    // The row's default applies only until a price is saved; after that, editing the asset no
    // longer changes it for that player.
    return DatabaseManager::GetInt(ToString(Type) + "_Price", DefaultPrice);
}
void VehicleUpgradesDatabase::UpgradeData::SetPrice(int value) const {
    DatabaseManager::SetInt(ToString(Type) + "_Price", value);
}
float VehicleUpgradesDatabase::UpgradeData::Reward() const {
    return DatabaseManager::GetFloat(ToString(Type) + "_Reward", DefaultReward);
}
void VehicleUpgradesDatabase::UpgradeData::SetReward(float value) const {
    DatabaseManager::SetFloat(ToString(Type) + "_Reward", value);
}

namespace {
// The factorial growth of prices leaves the 32-bit range within about a dozen purchases.
int SaturatingProduct(std::int64_t a, std::int64_t b) {
    // Both factors come from the 32-bit range or one above it, so the product fits in 64 bits and
    // can be clamped before it is narrowed.
    const std::int64_t product = a * b;
    return static_cast<int>(std::clamp<std::int64_t>(product, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
}
}  // namespace

void VehicleUpgradesDatabase::UpgradeData::Upgrade() const {
    const int level = Level();
    const int price = Price();
    const float reward = Reward();
    // Widened before adding, because a level already at the int maximum would overflow.
    const std::int64_t next = static_cast<std::int64_t>(level) + 1;
    SetLevel(static_cast<int>(std::min<std::int64_t>(next, std::numeric_limits<int>::max())));
    // Multiplies by the new level, not the old one: a price of 100 at level 1 becomes 200, then
    // 600, then 2400.
    SetPrice(SaturatingProduct(next, price));
    const float grown = reward * static_cast<float>(next);
    const float largest = std::numeric_limits<float>::max();
    // A product too large for a float becomes infinity; the clamp brings it back to the largest
    // finite value before it is saved.
    SetReward(std::clamp(grown, -largest, largest));
}

const VehicleUpgradesDatabase::UpgradeData* VehicleUpgradesDatabase::GetUpgradeData(Enums::UpgradeType _Type) const {
    for (const UpgradeData& row : Upgrades) {
        // The first row of a type wins. The pointer refers into Upgrades, so it is valid only
        // while that vector is not resized or reassigned.
        if (row.Type == _Type) return &row;
    }
    return nullptr;
}

bool VehicleUpgradesDatabase::CanShowUpgradeView() { return DatabaseManager::GetBool("CanShowUpgradeView", false); }
void VehicleUpgradesDatabase::SetCanShowUpgradeView(bool value) { DatabaseManager::SetBool("CanShowUpgradeView", value); }

using UpgradeData = VehicleUpgradesDatabase::UpgradeData;
REFLECT_STRUCT(UpgradeData, "UpgradeData") {
    type.Field("Type", &UpgradeData::Type)
        .Field("DefaultPrice", &UpgradeData::DefaultPrice)
        .Field("DefaultReward", &UpgradeData::DefaultReward)
        .Field("RewardType", &UpgradeData::RewardType);
}

REFLECT_ASSET(VehicleUpgradesDatabase, "VehicleUpgradesDatabase") {
    type.Field("JsonFile", &VehicleUpgradesDatabase::JsonFile).Field("Upgrades", &VehicleUpgradesDatabase::Upgrades);
}

namespace {
// The variable exists only so that its initialiser runs the registration.
[[maybe_unused]] const bool registered =
    Keel::Configurations::Configs::Register(Keel::Configurations::Configs::VehicleUpgradesDatabase, "VehicleUpgradesDatabase");
}  // namespace
