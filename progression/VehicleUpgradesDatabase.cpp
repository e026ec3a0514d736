#include "progression/VehicleUpgradesDatabase.h"

#include "data/DatabaseManager.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

using Keel::Database::DatabaseManager;

VehicleUpgradesDatabase::VehicleUpgradesDatabase() { engine::Log::Info("Upgrades Database Initialised..."); }

int VehicleUpgradesDatabase::UpgradeData::Level() const { return DatabaseManager::GetInt(ToString(Type) + "_Level", 1); }
void VehicleUpgradesDatabase::UpgradeData::SetLevel(int value) const {
    DatabaseManager::SetInt(ToString(Type) + "_Level", value);
}
int VehicleUpgradesDatabase::UpgradeData::Price() const {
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
        .Field("DefaultPrice", &UpgradeData::DefaultPrice)
        .Field("DefaultReward", &UpgradeData::DefaultReward)
        .Field("RewardType", &UpgradeData::RewardType);
}

REFLECT_ASSET(VehicleUpgradesDatabase, "VehicleUpgradesDatabase") {
    type.Field("JsonFile", &VehicleUpgradesDatabase::JsonFile).Field("Upgrades", &VehicleUpgradesDatabase::Upgrades);
}
