/*
 * Connects the event hub to the ads manager. The constructor subscribes to the reward,
 * interstitial and banner requests, and the destructor unsubscribes. A rewarded request is kept as
 * a handler and a placement name until UserReward or RewardFailed takes both out and answers.
 */
#include "services/AdsController.h"

#include "engine/core/Log.h"
#include "frame/Configurations/Configs.h"
#include "frame/Configurations/GameConfig.h"
#include "frame/Events/EventManager.h"
#include "frame/Events/Handler.h"
#include "services/pylon/AdsMngr.h"
#include "services/pylon/Pylon.h"

using Keel::Events::EventManager;
using Keel::Events::Handler;

namespace {
// Looked up at each use, so a manager that appears later is picked up; null when the wrapper or
// its manager is absent.
PylonSdk::AdsMngr* Ads() {
    PylonSdk::Pylon* pylon = PylonSdk::Pylon::instance();
    return pylon ? pylon->adsMngr : nullptr;
}
}  // namespace

AdsController::AdsController() : _self(std::make_shared<AdsController*>(this)) { Initialize(); }

AdsController::~AdsController() {
    *_self = nullptr;
    EventManager::OnShowRewardAd -= Handler(this, &AdsController::ShowRewardAd);
    EventManager::OnShowInterstitialAd -= Handler(this, &AdsController::ShowInterstitialAd);
    EventManager::OnSetBannerAdState -= Handler(this, &AdsController::SetBannerState);
}

void AdsController::Initialize() {
    EventManager::OnShowRewardAd += Handler(this, &AdsController::ShowRewardAd);
    EventManager::OnShowInterstitialAd += Handler(this, &AdsController::ShowInterstitialAd);
    EventManager::OnSetBannerAdState += Handler(this, &AdsController::SetBannerState);
    const Keel::Configurations::GameConfig& config = *Keel::Configurations::Configs::GameConfigs;
    _interstitialId = config.AdsInterstitialId;
    _rewardedId = config.AdsRewardedId;
    _bannerId = config.AdsBannerId;
}

void AdsController::ShowRewardAd(const RewardAdData& data) {
    // The slot is filled before the manager is called, so even an immediate callback finds it. The
    // handler is a plain pointer and must outlive its request.
    _rewardAdHandler = data.RewardHandler;
    rv = ToString(data.Placement);
    PylonSdk::AdsMngr* ads = Ads();
    if (!ads) {
        engine::Log::Info("$$ No Rewarded Ad  : Ads SDK not initialized");
        // The requester gets its failure before this call returns.
        RewardFailed();
        return;
    }
    // Each callback checks that the controller still exists before using it.
    std::weak_ptr<AdsController*> self = _self;
    ads->ShowRewardedAd(
        [self] {
            if (auto alive = self.lock(); alive && *alive) (*alive)->UserReward();
        },
        rv,
        [self] {
            if (auto alive = self.lock(); alive && *alive) (*alive)->RewardFailed();
        });
}

IRewardAdHandler* AdsController::TakeHandler(std::string& placement) {
    placement = std::move(rv);
    // A moved-from string has no guaranteed content, so it is cleared explicitly. An empty name is
    // what makes a second callback, such as a close after the reward, find nothing to answer.
    rv.clear();
    IRewardAdHandler* handler = _rewardAdHandler;
    _rewardAdHandler = nullptr;
    return placement.empty() ? nullptr : handler;
}

void AdsController::UserReward() {
    std::string placement;
    // The slot is already empty here, so the handler may start a new request from inside this
    // call.
    if (IRewardAdHandler* handler = TakeHandler(placement)) handler->OnRewardAdSuccess(placement);
}

void AdsController::RewardFailed() {
    std::string placement;
    if (IRewardAdHandler* handler = TakeHandler(placement)) handler->OnRewardAdFail(placement);
}

void AdsController::SetBannerState(bool state) { state ? ShowBanner() : HideBanner(); }

void AdsController::ShowBanner() {
    // With no manager the request is simply dropped, as nobody waits for an answer.
    if (PylonSdk::AdsMngr* ads = Ads()) ads->ShowBannerAd();
}

void AdsController::HideBanner() {
    if (PylonSdk::AdsMngr* ads = Ads()) ads->HideBannerAd();
}
