#pragma once
#include <vector>

#include "data/DatabaseObject.h"
#include "engine/ui/Sprite.h"
#include "frame/Enums.h"

// The upgrades sold on the main menu's cards. Each row keeps its level, price and reward in the save.
class VehicleUpgradesDatabase : public DatabaseObject {
public:
    struct UpgradeData : DatabaseObject::Data {
        Enums::UpgradeType Type = Enums::UpgradeType::Speed;
        int DefaultPrice = 0;
        float DefaultReward = 0;
        Enums::RewardType RewardType = Enums::RewardType::Upgrade;
        // The picture on the row's card.
        engine::Sprite Icon;

        // Stored under the type's name followed by "_Level", "_Price" and "_Reward".
        int Level() const;
        void SetLevel(int value) const;
        int Price() const;
        void SetPrice(int value) const;
        float Reward() const;
        void SetReward(float value) const;

        // After a purchase: the level goes up by one, the price and the reward are multiplied by the new
        // level, as one change of the save. The price stops at the largest value it can hold rather than
        // wrapping round; at SaveLimits::kMaxUpgradeLevel nothing changes any more.
        void Upgrade() const;
        bool IsAtTop() const;
        // A purchase of the next level, as one change of the save: the price in cash (unless an advert paid
        // for it), the reward (cash, bricks, or one more level of the vehicle's power-up) and the row's new
        // level. Once the save has it the game hears of it (VehicleUpgrade::OnUpgradePurchased). False when
        // the cash does not cover the price, or the save did not take it; nothing changed then.
        bool Purchase(bool paidInCash) const;

        // What the row's price and reward are at a level, bought up from level 1.
        int PriceAt(int level) const;
        float RewardAt(int level) const;
        // One purchase's growth: the price and reward at `nextLevel` from those of the level before.
        static int NextPrice(int price, int nextLevel);
        static float NextReward(float reward, int nextLevel);

    private:
        void GiveReward() const;
        void RaisePowerUp() const;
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
