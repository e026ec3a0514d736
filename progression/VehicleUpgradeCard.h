#pragma once
#include <functional>

#include "data/VehicleUpgradesDatabase.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "frame/Enums.h"
#include "frame/Shared/IRewardAdHandler.h"
#include "frame/Shared/UpgradeInfo.h"

namespace engine {
class Animator;
class Button;
class Image;
class Label;
}  // namespace engine

// One card of the main menu's upgrade panel: the upgrade's icon, level and price, and a buy button that pays in
// cash when the player has enough, or else offers the level for a rewarded advert.
class VehicleUpgradeCard : public engine::Behaviour, public IRewardAdHandler {
public:
    // What the menu does for a card: refresh its currency displays after cash was spent, and replay its notice
    // that no advert is available.
    struct MenuHooks {
        std::function<void()> UpdateCurrency;
        std::function<void()> ShowNoAdvertNotice;
    };

    static constexpr float kIdleInterval = 4;  // seconds between the card's idle nudges

    engine::Ref<engine::Animator> Animator;
    Enums::UpgradeType Type = Enums::UpgradeType::Speed;
    engine::Ref<engine::Label> TextName;
    engine::Ref<engine::Label> TextPrice;
    engine::Ref<engine::Label> TextLevel;
    engine::Ref<engine::Label> TextReward;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Button> UpgradeButton;
    engine::Ref<engine::GameObject> RvGroup;
    engine::Ref<engine::GameObject> CashGroup;
    const VehicleUpgradesDatabase::UpgradeData* Data = nullptr;

    void SetMenuHooks(MenuHooks hooks) { _menu = std::move(hooks); }

    void Initialize();
    void Upgrade();
    void ProcessReward();
    // The analytics event of a bought upgrade: its type's name and "_Upgrade".
    void LogUpgradeBought() const;
    void Boop();
    void PlayIdle();
    void OnRewardAdSuccess(const std::string& placement) override;
    // A failed advert, or one closed before its end, gives nothing: the menu replays its no-advert notice.
    void OnRewardAdFail(const std::string& placement) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void RegisterEvents();
    void UnregisterEvents();
    void OnUpradePurchaseCompleted(const UpgradeInfo& _Info);
    void ShowAffordability(int price);

    MenuHooks _menu;
    float _idleClock = 0;
    engine::NotCopied<engine::SequenceHandle> _boopSeq;
    engine::Vector3 _originalScale{1, 1, 1};
};
