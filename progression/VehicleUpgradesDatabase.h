#pragma once
#include <vector>

#include "data/DatabaseObject.h"
#include "frame/Enums.h"

// The upgrades sold on the main menu's cards. Each row keeps its level, price and reward in the save.
class VehicleUpgradesDatabase : public DatabaseObject {
public:
    struct UpgradeData : DatabaseObject::Data {
        Enums::UpgradeType Type = Enums::UpgradeType::Speed;
        int DefaultPrice = 0;
        float DefaultReward = 0;
        Enums::RewardType RewardType = Enums::RewardType::Upgrade;

        // Stored under the type's name followed by "_Level", "_Price" and "_Reward".
        int Level() const;
        void SetLevel(int value) const;
        int Price() const;
        void SetPrice(int value) const;
        float Reward() const;
        void SetReward(float value) const;

        // After a purchase: the level goes up by one, the price and the reward are multiplied by the new
        // level. The price stops at the largest value it can hold rather than wrapping round.
        void Upgrade() const;
    };

    VehicleUpgradesDatabase();
    std::vector<UpgradeData> Upgrades;

    const UpgradeData* GetUpgradeData(Enums::UpgradeType _Type) const;
    static bool CanShowUpgradeView();
    static void SetCanShowUpgradeView(bool value);
    // The rows live only in the asset.
    void ToJson() override {}
    void FromJson() override {}
};
