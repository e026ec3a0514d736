/*
 * Joins the catalogue's records with the player's progress: prices and unlock kinds are held in
 * memory, while bought and unlocked flags are read from the save under names built from Key.
 * Writers store the flag first and touch the record only through AfterCommit, so the two do not
 * drift apart when a save fails. BuildingDataset searches its own records and passes the work on
 * to the one that matches.
 */
#include "citybuilder/BuildingData.h"

#include "data/DatabaseManager.h"
#include "data/SaveTransaction.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"

using engine::FieldRange;

using Keel::Database::DatabaseManager;
using Keel::Database::SaveTransaction;

namespace {
// The city builder's models live together under this folder of the content.
const std::string kModels = "CityBuilder/";
}  // namespace

std::string BuildingData::Key() const { return ToString(Id) + "_" + ToString(VariationId); }

bool BuildingData::IsPurchased() const { return DatabaseManager::GetBool(Key() + "_Purchased", false); }

bool BuildingData::IsUnlocked() const {
    // A record of kind None counts as unlocked without a look at the save; for the other kinds the
    // stored flag decides.
    return UnlockType == Enums::BuildingUnlockType::None || DatabaseManager::GetBool(Key() + "_Unlocked", false);
}

bool BuildingData::IsLocked() const { return UnlockType == Enums::BuildingUnlockType::Locked && !IsUnlocked(); }

bool BuildingData::IsRvLocked() const { return UnlockType == Enums::BuildingUnlockType::RV && !IsUnlocked(); }

engine::Template* BuildingData::GetCardBuildingObject() const {
    return engine::Resources::LoadTemplate(kModels + Key() + "_CardObject");
}

engine::Template* BuildingData::GetBuildingObject() const {
    return engine::Resources::LoadTemplate(kModels + Key() + "_Normal");
}

engine::Template* BuildingData::GetBuildingDamagedObject() const {
    // Built from the building alone, so its variations share one ruin: Variation_2 of Building_3
    // loads CityBuilder/Building_3_Damaged, but CityBuilder/Building_3_Variation_2_Normal once
    // finished.
    return engine::Resources::LoadTemplate(kModels + ToString(Id) + "_Damaged");
}

// The record in memory follows the stored flag: once the save has it (inside a purchase, when the purchase
// commits).
void BuildingData::PurchaseBuilding(bool _Value) {
    if (!DatabaseManager::SetBool(Key() + "_Purchased", _Value)) return;
    // The callback keeps this pointer, so the record must stay where it is until the commit;
    // moving or destroying the catalogue's vectors in between would leave it dangling.
    SaveTransaction::AfterCommit([this] { UnlockType = Enums::BuildingUnlockType::None; });
}

void BuildingData::UnlockBuilding(bool _Value) {
    if (!DatabaseManager::SetBool(Key() + "_Unlocked", _Value) || !_Value) return;
    SaveTransaction::AfterCommit([this] { UnlockType = Enums::BuildingUnlockType::None; });
}

std::vector<BuildingData*> BuildingDataset::GetPurchasedBuildings() {
    std::vector<BuildingData*> found;
    for (BuildingData& building : Buildings) {
        // The results point into Buildings, so they hold only until that vector is resized or
        // replaced.
        if (building.IsPurchased()) found.push_back(&building);
    }
    return found;
}

std::vector<BuildingData*> BuildingDataset::GetLockedBuildings() {
    std::vector<BuildingData*> found;
    for (BuildingData& building : Buildings) {
        // Locked here means not bought, which is wider than IsLocked: an unlocked variation that
        // is still for sale is listed too.
        if (!building.IsPurchased()) found.push_back(&building);
    }
    return found;
}

BuildingData* BuildingDataset::GetBuildingData(Enums::VariationID _ID) {
    for (BuildingData& building : Buildings) {
        if (building.VariationId == _ID) return &building;
    }
    return nullptr;
}

void BuildingDataset::PurchaseBuilding(Enums::VariationID _ID) {
    if (BuildingData* building = GetBuildingData(_ID)) building->PurchaseBuilding(true);
}

void BuildingDataset::UnlockBuilding(Enums::VariationID _ID) {
    if (BuildingData* building = GetBuildingData(_ID)) building->UnlockBuilding(true);
}

REFLECT_STRUCT(BuildingData, "BuildingData") {
    type.Field("Name", &BuildingData::Name)
        .Field("Price", &BuildingData::Price, FieldRange::NotNegative())
        .Field("Id", &BuildingData::Id)
        .Field("VariationId", &BuildingData::VariationId)
        .Field("Level", &BuildingData::Level)
        .Field("Reward", &BuildingData::Reward, FieldRange::NotNegative())
        .Field("UnlockType", &BuildingData::UnlockType);
}

REFLECT_STRUCT(BuildingDataset, "BuildingDataset") {
    type.Field("Id", &BuildingDataset::Id).Field("Level", &BuildingDataset::Level).Field("Buildings", &BuildingDataset::Buildings);
}

REFLECT_STRUCT(CBUpgradeCostConfig, "CBUpgradeCostConfig") {
    type.Field("BaseCost", &CBUpgradeCostConfig::BaseCost, FieldRange::NotNegative())
        .Field("BaseReward", &CBUpgradeCostConfig::BaseReward, FieldRange::NotNegative())
        .Field("VariationID", &CBUpgradeCostConfig::VariationID)
        .Field("UnlockType", &CBUpgradeCostConfig::UnlockType);
}
