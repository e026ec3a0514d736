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
    // Rebuilds the eleven sets from the cost rows, clearing every stored purchase of them.
    void ResetDB();
    // One cost row of the meta data file; the rows in force are the asset's own CostConfigs.
    void AddConfigsData(const CBUpgradeCostConfig& _Data);

    void ToJson() override;
    void FromJson() override;

private:
    BuildingDataset* FindSet(Enums::BuildingID _ID);
    void PopulateBuildings();
    void PopulateDefault();
};
