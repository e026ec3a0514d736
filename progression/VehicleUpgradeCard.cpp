/*
 * Drives one upgrade card from its database row: it shows the row's icon, price and level and
 * turns a tap into a purchase or an advert request. Enabling the card and hearing
 * OnUpgradePurchased both lead to Initialize, which redraws the card and wires its button to
 * Upgrade. A tap pays in cash when there is enough; otherwise the advert's result comes back
 * through OnRewardAdSuccess or OnRewardAdFail. The row pointer in Data is shared by these paths,
 * and the menu hooks are optional.
 */
#include "progression/VehicleUpgradeCard.h"

#include <string>

#include "data/CurrencyManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "frame/Configurations/Configs.h"
#include "frame/Events/EventManager.h"
#include "frame/Events/Handler.h"
#include "frame/Events/VehicleUpgrade.h"
#include "frame/Shared/RewardAdData.h"
#include "progression/RewardedAdvert.h"
#include "services/pylon/Pylon.h"

using engine::Ease;
using engine::Tween;
using Keel::Currency::Currency;
using Keel::Currency::CurrencyManager;
using Keel::Events::EventManager;
using Keel::Events::Handler;

// Boop scales from this stored size, so it has to be taken before the first boop changes the
// transform.
void VehicleUpgradeCard::Awake() { _originalScale = transform().localScale(); }

void VehicleUpgradeCard::OnEnable() {
    Initialize();
    RegisterEvents();
    _idleClock = 0;
}

// Pairs with the registration in OnEnable, so a disabled card gets no purchase events; it catches
// up through Initialize when enabled again.
void VehicleUpgradeCard::OnDisable() { UnregisterEvents(); }

void VehicleUpgradeCard::RegisterEvents() {
    VehicleUpgrade::OnUpgradePurchased += Handler(this, &VehicleUpgradeCard::OnUpradePurchaseCompleted);
}

void VehicleUpgradeCard::UnregisterEvents() {
    VehicleUpgrade::OnUpgradePurchased -= Handler(this, &VehicleUpgradeCard::OnUpradePurchaseCompleted);
}

// Every card refreshes after any purchase: what the player can afford has changed.
void VehicleUpgradeCard::OnUpradePurchaseCompleted(const UpgradeInfo& _Info) {
    (void)_Info;
    Initialize();
}

void VehicleUpgradeCard::Update() {
    _idleClock += engine::Time::deltaTime();
    if (_idleClock < kIdleInterval) return;
    // The clock restarts from zero and drops the excess: a frame that reaches 4.02 seconds does
    // not shorten the next wait.
    _idleClock = 0;
    PlayIdle();
}

// The idle nudge: the card's own "Idle" animation when it has one, else the tap boop.
void VehicleUpgradeCard::PlayIdle() {
    if (Animator && Animator->HasParameter("Idle")) {
        Animator->SetTrigger("Idle");
    } else {
        Boop();
    }
}

void VehicleUpgradeCard::Initialize() {
    // The row is looked up only while Data is empty, so a lookup that failed, or a database not
    // yet set, is tried again at the next refresh.
    if (!Data && Keel::Configurations::Configs::VehicleUpgradesDatabase) {
        Data = Keel::Configurations::Configs::VehicleUpgradesDatabase->GetUpgradeData(Type);
    }
    if (!Data) {
        engine::Log::Error("the " + ToString(Type) + " upgrade card has no row in the upgrades database");
        return;
    }
    const int price = Data->Price();
    Icon->SetSprite(Data->Icon);
    TextPrice->SetText(std::to_string(price));
    TextLevel->SetText("Level " + std::to_string(Data->Level()));
    // Initialize runs on each enable and after each purchase. Without clearing first, the
    // listeners would pile up and one tap would buy several times.
    UpgradeButton->onClick.RemoveAllListeners();
    UpgradeButton->onClick.AddListener([this] { Upgrade(); });
    ShowAffordability(price);
}

void VehicleUpgradeCard::ShowAffordability(int price) {
    const bool affordable = CurrencyManager::HasSufficientCurrency(Currency::Cash, price);
    // The advert and cash groups take opposite states from one test, so exactly one of them is
    // switched on.
    RvGroup->SetActive(!affordable);
    CashGroup->SetActive(affordable);
}

void VehicleUpgradeCard::Upgrade() {
    Boop();
    if (!Data) return;
    // The price is read again at the tap instead of being taken from the label.
    if (CurrencyManager::HasSufficientCurrency(Currency::Cash, Data->Price())) {
        // True makes this the paid purchase. If it returns false, neither the currency refresh nor
        // the analytics event happens.
        if (Data->Purchase(true)) {
            if (_menu.UpdateCurrency) _menu.UpdateCurrency();
            LogUpgradeBought();
        }
    } else if (RewardedAdvert::IsAvailable()) {
        // The card passes itself as the handler, which is how the advert's result finds its way
        // back to this card.
        EventManager::DoFireShowRewardAdEvent(RewardAdData(this, RewardedAdPlacement::VehicleUpgrade));
    } else if (_menu.ShowNoAdvertNotice) {
        _menu.ShowNoAdvertNotice();
    }
}

void VehicleUpgradeCard::OnRewardAdSuccess(const std::string& placement) {
    // Results for other placements are ignored, so only an advert of the upgrade placement can
    // grant a level.
    if (placement == ToString(RewardedAdPlacement::VehicleUpgrade)) ProcessReward();
}

void VehicleUpgradeCard::OnRewardAdFail(const std::string& placement) {
    if (placement != ToString(RewardedAdPlacement::VehicleUpgrade)) return;
    if (_menu.ShowNoAdvertNotice) _menu.ShowNoAdvertNotice();
}

// The advert paid: the level comes without taking cash. The purchase itself tells every card to refresh.
void VehicleUpgradeCard::ProcessReward() {
    if (Data && Data->Purchase(false)) LogUpgradeBought();
}

void VehicleUpgradeCard::LogUpgradeBought() const { PylonSdk::Pylon::LogEvent(ToString(Data->Type) + "_Upgrade"); }

void VehicleUpgradeCard::Boop() {
    engine::Transform& card = transform();
    // Ends a boop still in progress, so that two sequences never write the card's scale at once.
    _boopSeq->Kill();
    *_boopSeq = Tween::Sequence();
    // Both steps aim at multiples of the stored scale, not the current one, so quick taps cannot
    // make the card creep larger. From scale 1 it goes to 1.06 and back to 1, in 0.2 seconds
    // altogether.
    _boopSeq->Append(Tween::DoScale(card, _originalScale * 1.06f, 0.1f).SetEase(Ease::OutQuad))
        .Append(Tween::DoScale(card, _originalScale, 0.1f).SetEase(Ease::InQuad))
        .SetTarget(card);
}

REFLECT_COMPONENT(VehicleUpgradeCard, "VehicleUpgradeCard") {
    using C = VehicleUpgradeCard;
    // The fields marked Required are the ones Initialize and ShowAffordability use without a null
    // check. Animator may stay empty, as PlayIdle tests it.
    type.Field("Animator", &C::Animator)
        .Field("Type", &C::Type)
        .Field("TextName", &C::TextName)
        .Field("TextPrice", &C::TextPrice).Required()
        .Field("TextLevel", &C::TextLevel).Required()
        .Field("TextReward", &C::TextReward)
        .Field("Icon", &C::Icon).Required()
        .Field("UpgradeButton", &C::UpgradeButton).Required()
        .Field("RvGroup", &C::RvGroup).Required()
        .Field("CashGroup", &C::CashGroup).Required();
}
