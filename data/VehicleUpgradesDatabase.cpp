/*
 * Sells upgrades whose level, price and reward grow with each purchase. The asset's rows supply
 * the type, the starting price and reward and the kind of reward; the current values live in the
 * save under keys built from the type's name, so two rows of one type would share them. Purchase
 * checks the top level and the cash, then pays, hands out the reward and calls Upgrade inside one
 * transaction, and announces the purchase only after the commit. The static growth functions serve
 * both Upgrade and the PriceAt and RewardAt forecasts, which keeps the two in step.
 */
#include "data/VehicleUpgradesDatabase.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/CurrencyManager.h"
#include "data/DatabaseManager.h"
#include "data/PowerUpDatabase.h"
#include "data/SaveLimits.h"
#include "data/SaveTransaction.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "frame/Configurations/Configs.h"
#include "frame/Events/VehicleUpgrade.h"

using engine::FieldRange;

using Keel::Currency::Currency;
using Keel::Currency::CurrencyManager;
using Keel::Database::DatabaseManager;
using Keel::Database::SaveLimits;
using Keel::Database::SaveTransaction;

VehicleUpgradesDatabase::VehicleUpgradesDatabase() { engine::Log::Info("Upgrades Database Initialised..."); }

// Levels count from 1, so a row that was never bought reads as level 1, and a stored value outside
// the range cannot get past the top level.
int VehicleUpgradesDatabase::UpgradeData::Level() const {
    return DatabaseManager::GetInt(ToString(Type) + "_Level", 1, 1, SaveLimits::kMaxUpgradeLevel);
}
void VehicleUpgradesDatabase::UpgradeData::SetLevel(int value) const {
    DatabaseManager::SetInt(ToString(Type) + "_Level", value);
}
// Until a purchase has stored a price, the asset's DefaultPrice applies, so a change to the asset
// reaches only rows not yet bought. Reward works the same way.
int VehicleUpgradesDatabase::UpgradeData::Price() const {
    return DatabaseManager::GetInt(ToString(Type) + "_Price", DefaultPrice, 0, std::numeric_limits<int>::max());
}
void VehicleUpgradesDatabase::UpgradeData::SetPrice(int value) const {
    DatabaseManager::SetInt(ToString(Type) + "_Price", value);
}
float VehicleUpgradesDatabase::UpgradeData::Reward() const {
    return DatabaseManager::GetFloat(ToString(Type) + "_Reward", DefaultReward, 0.0f,
                                     std::numeric_limits<float>::max());
}
void VehicleUpgradesDatabase::UpgradeData::SetReward(float value) const {
    DatabaseManager::SetFloat(ToString(Type) + "_Reward", value);
}

// The factorial growth of prices leaves the 32-bit range within about a dozen purchases: the price stops at the
// largest value it can hold.
int VehicleUpgradesDatabase::UpgradeData::NextPrice(int price, int nextLevel) {
    // Widened before multiplying: the product of two ints fits in 64 bits, so the clamp sees the
    // true value. In int the multiplication itself would already have overflowed.
    const std::int64_t product = static_cast<std::int64_t>(nextLevel) * price;
    return static_cast<int>(std::clamp<std::int64_t>(product, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
}

// A product too large for a float becomes infinity, which the clamp brings back to the largest
// finite value, so that no infinite reward is stored.
float VehicleUpgradesDatabase::UpgradeData::NextReward(float reward, int nextLevel) {
    const float largest = std::numeric_limits<float>::max();
    return std::clamp(reward * static_cast<float>(nextLevel), -largest, largest);
}

// Replays the purchases from level 1 rather than reading the save. With a DefaultPrice of 100,
// level 4 costs 100 * 2 * 3 * 4 = 2400; level 1 or below gives the default itself.
int VehicleUpgradesDatabase::UpgradeData::PriceAt(int level) const {
    int price = DefaultPrice;
    for (int next = 2; next <= level; ++next) price = NextPrice(price, next);
    return price;
}

float VehicleUpgradesDatabase::UpgradeData::RewardAt(int level) const {
    float reward = DefaultReward;
    for (int next = 2; next <= level; ++next) reward = NextReward(reward, next);
    return reward;
}

void VehicleUpgradesDatabase::UpgradeData::Upgrade() const {
    if (IsAtTop()) return;
    SaveTransaction upgrade;
    // All three new values are worked out from the old ones before the first write. From level 2
    // with price 200 and reward 100, the row goes to level 3 with price 600 and reward 300.
    const int next = Level() + 1;
    const int price = NextPrice(Price(), next);
    const float reward = NextReward(Reward(), next);
    SetLevel(next);
    SetPrice(price);
    SetReward(reward);
    if (!upgrade.Commit()) engine::Log::Error(ToString(Type) + ": the upgrade's new level could not be saved");
}

// Pays the reward stored at the time of the call, so it has to run before Upgrade multiplies it.
// For the Upgrade kind the amount plays no part: the power-up rises by one level.
void VehicleUpgradesDatabase::UpgradeData::GiveReward() const {
    switch (RewardType) {
    case Enums::RewardType::Cash:
        CurrencyManager::AddCurrency(Currency::Cash, Reward());
        break;
    case Enums::RewardType::Bricks:
        CurrencyManager::AddCurrency(Currency::Brick, Reward());
        break;
    case Enums::RewardType::Upgrade:
        RaisePowerUp();
        break;
    }
}

void VehicleUpgradesDatabase::UpgradeData::RaisePowerUp() const {
    // The power-up has a level of its own, apart from the row's, and may reach the top first; it
    // then stays there while the row can still be bought.
    auto raised = [](int level) { return std::min(level + 1, SaveLimits::kMaxUpgradeLevel); };
    switch (Type) {
    case Enums::UpgradeType::Speed:
        PowerUpDatabase::SetSpeedLevel(raised(PowerUpDatabase::SpeedLevel()));
        break;
    case Enums::UpgradeType::Power:
        PowerUpDatabase::SetPowerLevel(raised(PowerUpDatabase::PowerLevel()));
        break;
    case Enums::UpgradeType::BrickMultiplier:
        PowerUpDatabase::SetBrickMultiplierLevel(raised(PowerUpDatabase::BrickMultiplierLevel()));
        break;
    }
}

bool VehicleUpgradesDatabase::UpgradeData::IsAtTop() const { return Level() >= SaveLimits::kMaxUpgradeLevel; }

bool VehicleUpgradesDatabase::UpgradeData::Purchase(bool paidInCash) const {
    if (IsAtTop()) {
        engine::Log::Warning(ToString(Type) + ": the upgrade is at its top level; nothing more to buy");
        return false;
    }
    // Cash never goes below nothing: a balance short of the price (a second tap after the first purchase
    // spent it) buys nothing, rather than a level for what was left.
    if (paidInCash && !CurrencyManager::HasSufficientCurrency(Currency::Cash, Price())) {
        engine::Log::Warning(ToString(Type) + ": the cash does not cover the price " + std::to_string(Price()) +
                             "; nothing was bought");
        return false;
    }
    // Opened before the cash is touched, so that payment, reward and new level are saved together
    // or not at all. Upgrade opens its own transaction within this one.
    SaveTransaction purchase;
    if (paidInCash) CurrencyManager::DeductCurrency(Currency::Cash, Price());
    // The order matters: the payment and the reward both use the values of the level being left. A
    // row at level 1 with price 100 and reward 50 takes 100, gives 50, and only then stores 200
    // and 100 for level 2.
    GiveReward();
    Upgrade();
    if (!purchase.Commit()) {
        engine::Log::Error(ToString(Type) + ": the upgrade purchase could not be saved; nothing was bought");
        return false;
    }
    // Sent after the commit, so listeners never hear of a purchase that the save refused.
    VehicleUpgrade::DoPurchaseUpgrade(UpgradeInfo(Type));
    engine::Log::Info(ToString(Type) + " upgrade purchase completed.");
    return true;
}

// Gives the first row of the type, or null when the asset has none. The pointer leads into
// Upgrades, so it must not be kept across a change to that vector.
const VehicleUpgradesDatabase::UpgradeData* VehicleUpgradesDatabase::GetUpgradeData(Enums::UpgradeType _Type) const {
    for (const UpgradeData& row : Upgrades) {
        if (row.Type == _Type) return &row;
    }
    return nullptr;
}

bool VehicleUpgradesDatabase::CanShowUpgradeView() { return DatabaseManager::GetBool("CanShowUpgradeView", false); }
void VehicleUpgradesDatabase::SetCanShowUpgradeView(bool value) { DatabaseManager::SetBool("CanShowUpgradeView", value); }

using UpgradeData = VehicleUpgradesDatabase::UpgradeData;
REFLECT_STRUCT(UpgradeData, "UpgradeData") {
    type.Field("Type", &UpgradeData::Type)
        .Field("DefaultPrice", &UpgradeData::DefaultPrice, FieldRange::NotNegative())
        .Field("DefaultReward", &UpgradeData::DefaultReward, FieldRange::NotNegative())
        .Field("RewardType", &UpgradeData::RewardType)
        .Field("Icon", &UpgradeData::Icon);
}

REFLECT_ASSET(VehicleUpgradesDatabase, "VehicleUpgradesDatabase") {
    type.Field("JsonFile", &VehicleUpgradesDatabase::JsonFile).Field("Upgrades", &VehicleUpgradesDatabase::Upgrades);
}

namespace {
// Runs during static initialisation for its side effect of registering the asset's name; the
// variable exists only to hold the call's result.
[[maybe_unused]] const bool registered =
    Keel::Configurations::Configs::Register(Keel::Configurations::Configs::VehicleUpgradesDatabase, "VehicleUpgradesDatabase");
}  // namespace
