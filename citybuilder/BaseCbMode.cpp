#include "citybuilder/BaseCbMode.h"

#include "citybuilder/BuildingPlacer.h"
#include "citybuilder/BuildingsDatabase.h"
#include "citybuilder/CBViewController.h"
#include "data/CurrencyManager.h"
#include "data/SaveTransaction.h"
#include "frame/Events/CrushwellEventManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "frame/Configurations/Configs.h"
#include "frame/Events/CityBuilder.h"
#include "frame/Events/CrushwellEventManager.h"
#include "frame/Events/EventManager.h"
#include "frame/Events/Handler.h"
#include "frame/Shared/RewardAdData.h"
#include "services/pylon/AdsMngr.h"
#include "services/pylon/Pylon.h"

using Keel::Currency::Currency;
using Keel::Currency::CurrencyManager;
using Keel::Database::SaveTransaction;
using Keel::Events::EventManager;
using Keel::Events::Handler;

namespace {
std::string Named(const BuildingData& record) {
    return "Building: " + ToString(record.Id) + " Variation: " + ToString(record.VariationId);
}
CBViewController* CardScreen() { return CBViewController::instance.get(); }
}  // namespace

bool BaseCbMode::IsRewardedAdAvailable() {
    if (RewardedAdAvailable) return RewardedAdAvailable();
    PylonSdk::Pylon* pylon = PylonSdk::Pylon::instance();
    return pylon && pylon->adsMngr && pylon->adsMngr->IsRewardedAdAvailable();
}

BuildingsDatabase* BaseCbMode::Database() { return Keel::Configurations::Configs::BuildingsDatabase; }

void BaseCbMode::OnEnable() {
    CityBuilder::OnPlacementBegins += Handler(this, &BaseCbMode::OnPlacementBegins);
    CityBuilder::OnExitCityBuilder += Handler(this, &BaseCbMode::HandleExit);
    CityBuilder::OnBeginCityBuilder += Handler(this, &BaseCbMode::HandleBegin);
    CityBuilder::OnPlacementCancelled += Handler(this, &BaseCbMode::OnPlacementCancelled);
    CityBuilder::OnBuildingCardClicked += Handler(this, &BaseCbMode::HandleClick);
    CrushwellEventManager::OnGameUnload += Handler(this, &BaseCbMode::OnGameUnload);
}

void BaseCbMode::OnDisable() {
    CityBuilder::OnPlacementBegins -= Handler(this, &BaseCbMode::OnPlacementBegins);
    CityBuilder::OnExitCityBuilder -= Handler(this, &BaseCbMode::HandleExit);
    CityBuilder::OnBeginCityBuilder -= Handler(this, &BaseCbMode::HandleBegin);
    CityBuilder::OnPlacementCancelled -= Handler(this, &BaseCbMode::OnPlacementCancelled);
    CityBuilder::OnBuildingCardClicked -= Handler(this, &BaseCbMode::HandleClick);
    CrushwellEventManager::OnGameUnload -= Handler(this, &BaseCbMode::OnGameUnload);
}

void BaseCbMode::HandleBegin(const CBModeInfo& _Info) {
    _visiting = _Info.State == OwnState();
    OnCityBuilderBegins(_Info);
}

void BaseCbMode::HandleExit() {
    _visiting = false;
    OnExitCityBuilder();
}

void BaseCbMode::HandleClick(const BuildingInfo& _Info) {
    if (_visiting) OnBuildingCardClicked(_Info);
}

void BaseCbMode::OnBuildingCardClicked(const BuildingInfo& _Info) {
    BuildingsDatabase* db = Database();
    BuildingData* record = db ? db->GetBuildingData(_Info.BuildingID, _Info.VariationID) : nullptr;
    if (!record || record->IsPurchased()) return;
    engine::Log::Info(Named(*record) + " is " + ToString(record->UnlockType));
    if (record->IsUnlocked()) {
        if (Affordable(*record)) PurchaseBuilding(*record);
        return;
    }
    if (record->UnlockType == Enums::BuildingUnlockType::RV) {
        _data = PendingAdvert{record->Id, record->VariationId};
        engine::Log::Info(Named(*record) + " is RV locked.");
        if (IsRewardedAdAvailable()) {
            // Nothing more may be chosen, and the visit may not be left, until the advert has its answer.
            if (CBViewController* screen = CardScreen()) screen->HoldForAdvert();
            EventManager::DoFireShowRewardAdEvent(RewardAdData(this, RewardedAdPlacement::BuildingPurchase));
        } else if (CBViewController* screen = CardScreen()) {
            screen->QQR();
        }
        return;
    }
    if (record->UnlockType == Enums::BuildingUnlockType::Locked && !Affordable(*record)) return;
    PurchaseBuilding(*record);
}

// Whether the balance covers the price; the card screen says so when it does not.
bool BaseCbMode::Affordable(const BuildingData& record) {
    if (!CurrencyManager::HasSufficientCurrency(Currency::Brick, record.Price)) {
        engine::Log::Info("Insufficient cash for " + Named(record) + ".");
        if (CBViewController* screen = CardScreen()) screen->QQ();
        return false;
    }
    engine::Log::Info("Player has sufficient cash for " + Named(record) + ".");
    return true;
}

// The reward, the price and the stored flag are one change of the save: a purchase that the save did not take
// leaves balances, flag and plot as they were, and may be made again without paying twice.
//
// A building the player watched an advert for costs no bricks; any other purchase is refused, with nothing
// changed, when the balance does not cover the price, so no path takes the balance below zero.
bool BaseCbMode::PurchaseBuilding(BuildingData& _Data) {
    const double price = _paidByAdvert ? 0 : _Data.Price;
    if (!CurrencyManager::HasSufficientCurrency(Currency::Brick, price)) {
        engine::Log::Error(Named(_Data) + ": the balance does not cover the price; nothing was bought");
        return false;
    }
    SaveTransaction purchase;
    CurrencyManager::AddCurrency(Currency::Cash, _Data.Reward);
    CurrencyManager::DeductCurrency(Currency::Brick, price);
    _Data.PurchaseBuilding(true);
    if (!purchase.Commit()) {
        engine::Log::Error(Named(_Data) + ": the purchase could not be saved; nothing was bought");
        return false;
    }
    if (CBViewController* screen = CardScreen()) screen->UpdateCurrency();
    CityBuilder::DoPurchaseBuilding(BuildingInfo(_Data.Id, _Data.VariationId, nullptr, true));
    engine::Log::Info(Named(_Data) + " purchase completed.");
    return true;
}

bool BaseCbMode::UnlockBuilding(BuildingData& _Data) {
    if (!CurrencyManager::HasSufficientCurrency(Currency::Brick, _Data.Price)) {
        engine::Log::Error(Named(_Data) + ": the balance does not cover the price; nothing was unlocked");
        return false;
    }
    SaveTransaction unlock;
    CurrencyManager::AddCurrency(Currency::Cash, _Data.Reward);
    CurrencyManager::DeductCurrency(Currency::Brick, _Data.Price);
    _Data.UnlockBuilding(true);
    if (!unlock.Commit()) {
        engine::Log::Error(Named(_Data) + ": the unlock could not be saved; nothing was unlocked");
        return false;
    }
    CityBuilder::DoUnlockBuilding(BuildingInfo(_Data.Id, _Data.VariationId, nullptr, true));
    engine::Log::Info(Named(_Data) + " unlock completed.");
    return true;
}

void BaseCbMode::OnRewardAdSuccess(const std::string& placement) {
    (void)placement;
    engine::Log::Info(std::string("_data: != null -----> ") + (_data ? "True" : "False"));
    if (!_data) return;
    const PendingAdvert pending = *_data;
    _data.reset();
    BuildingsDatabase* db = Database();
    BuildingData* record = db ? db->GetBuildingData(pending.BuildingID, pending.VariationID) : nullptr;
    // The advert paid for it: no bricks are taken.
    _paidByAdvert = true;
    const bool bought = record && PurchaseBuilding(*record);
    _paidByAdvert = false;
    // The advert held the screen; a purchase that did not go through must let the player choose again or leave.
    if (!bought) {
        if (CBViewController* screen = CardScreen()) screen->ReleaseFlow();
    }
}

// The advert closed unpaid, could not be shown or was not there: nothing is charged, the variation no longer
// waits, and the player may choose again or leave.
void BaseCbMode::OnRewardAdFail(const std::string& placement) {
    (void)placement;
    _data.reset();
    if (CBViewController* screen = CardScreen()) screen->ReleaseFlow();
}

BuildingPlacer* BaseCbMode::MakePlot() {
    engine::GameObject& plot = engine::World::Current().Instantiate(*BuildingPlacerTemplate, &*PlacerContainer);
    plot.SetActive(true);
    auto* placer = plot.GetComponent<BuildingPlacer>();
    if (!placer) engine::Log::Error("the plot template '" + plot.name + "' has no BuildingPlacer");
    return placer;
}
