#pragma once
#include <string>
#include <vector>

#include "data/DatabaseObject.h"
#include "frame/Enums.h"

namespace engine {
class Template;
}

// One building variation of the catalogue: its price, reward and unlock kind. Whether the player bought or
// unlocked it lives in the save, under its Key.
struct BuildingData : DatabaseObject::Data {
    std::string Name;
    int Price = 0;
    Enums::BuildingID Id = Enums::BuildingID::Building_1;
    Enums::VariationID VariationId = Enums::VariationID::Variation_1;
    int Level = 1;
    int Reward = 0;
    Enums::BuildingUnlockType UnlockType = Enums::BuildingUnlockType::None;

    // "Building_3_Variation_2".
    std::string Key() const;
    bool IsPurchased() const;
    bool IsUnlocked() const;
    bool IsLocked() const;
    bool IsRvLocked() const;
    engine::Template* GetCardBuildingObject() const;
    engine::Template* GetBuildingObject() const;
    engine::Template* GetBuildingDamagedObject() const;

    // Marks it bought (or not); in memory it no longer needs unlocking either way.
    void PurchaseBuilding(bool _Value);
    void UnlockBuilding(bool _Value);
};

// The variations of one building, for one level slot of the catalogue.
struct BuildingDataset : DatabaseObject::Data {
    int Id = 0;
    int Level = 1;
    std::vector<BuildingData> Buildings;

    std::vector<BuildingData*> GetPurchasedBuildings();
    std::vector<BuildingData*> GetLockedBuildings();
    BuildingData* GetBuildingData(Enums::VariationID _ID);
    void PurchaseBuilding(Enums::VariationID _ID);
    void UnlockBuilding(Enums::VariationID _ID);
};

// The price and reward of a variation at the first level slot, and how it is unlocked.
struct CBUpgradeCostConfig {
    int BaseCost = 400;
    int BaseReward = 300;
    int VariationID = 0;
    int UnlockType = 0;
};
