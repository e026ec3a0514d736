#pragma once
#include <vector>

#include "citybuilder/BuildingData.h"
#include "data/DatabaseObject.h"

// The city builder's catalogue: for every level slot the variations of one building with their prices, rewards
// and unlock kinds.
class BuildingsDatabase : public DatabaseObject {
public:
    BuildingsDatabase();

    std::vector<BuildingDataset> Buildings;
    std::vector<CBUpgradeCostConfig> CostConfigs;
    std::vector<BuildingDataset> DefaultBuildingsData;  // a working copy, never read by the game

    CBUpgradeCostConfig* GetCostConfig(Enums::VariationID _VariationID);
    BuildingData* GetBuildingData(Enums::BuildingID _ID, Enums::VariationID _VariationId);
    std::vector<BuildingData>* GetBuildings(int _LevelCount);
    // The set of the level's slot: the level modulo the number of sets.
    std::vector<BuildingData>* GetBuildingsByLevel(int _LevelCount);
    std::vector<BuildingData*> GetPurchasedBuildings(Enums::BuildingID _ID);
    std::vector<BuildingData*> GetLockedBuildings(Enums::BuildingID _ID);
    void PurchaseBuilding(Enums::BuildingID _ID, Enums::VariationID _VariationId);
    void UnlockBuilding(Enums::BuildingID _ID, Enums::VariationID _VariationId);
    // Rebuilds the eleven sets from the cost rows, clearing every stored purchase of them, as one change of the
    // save (when the save does not take it, nothing changes).
    void ResetDB();
    // One cost row of the meta data file; the rows in force are the asset's own CostConfigs.
    void AddConfigsData(const CBUpgradeCostConfig& _Data);

    void ToJson() override;
    void FromJson() override;

    // The editor's validation, run when the asset loads: every set and record takes its identity from its place
    // in the list and its price, reward and unlock kind from the cost rows, so content only writes the cost
    // rows and the sets. Rows or sets that cannot be priced stop the load naming the asset.
    void OnAfterLoad() override;
    // The validation itself, without the checks of the load.
    void Validate();

private:
    BuildingDataset* FindSet(Enums::BuildingID _ID);
    void PopulateBuildings();
    // The working copy of the sets, each record's stored purchase cleared.
    static std::vector<BuildingDataset> DefaultsOf(const std::vector<BuildingDataset>& sets);
};
