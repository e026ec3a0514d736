#include "services/pylon/RewardedImp.h"

#include "engine/core/Reflection.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/FullScreenAd.h"
#include "services/pylon/AdsMngr.h"

namespace PylonSdk {

using engine::sdk::AdError;
using engine::sdk::FullScreenAd;

void RewardedImp::DropAd() {
    if (rewardedAd) rewardedAd->Destroy();
    rewardedAd.reset();
}

void RewardedImp::RequestRewardedAd() {
    engine::sdk::AdNetwork* network = Network();
    if (!network || !BeginLoad()) return;
    MLogs("Requesting Rewarded Ad.");
    DropAd();
    engine::Ref<RewardedImp> self(this);
    network->Load(format(), _adUnitId, engine::sdk::AdRequest{},
                  [self](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
                      if (self) self->OnLoaded(std::move(ad), error);
                  });
}

void RewardedImp::OnLoaded(std::shared_ptr<FullScreenAd> ad, const std::optional<AdError>& error) {
    EndLoad();
    if (ad && !error) {
        MLogs("Rewarded ad loaded with response : " + ad->GetResponseInfo());
        LoadSucceeded();
        rewardedAd = std::move(ad);
        RegisterEventHandlers(*rewardedAd);
        return;
    }
    MLogs("Rewarded ad failed to load an ad with error : " + (error ? error->ToString() : std::string("no advert")));
    NextUnitOrRetry();
}

bool RewardedImp::isRewardedAdAvaialble() const { return rewardedAd && rewardedAd->CanShowAd(); }

void RewardedImp::ShowAd(std::function<void()> rAction, const std::string& rName, std::function<void()> failed) {
    if (isRewardedAdAvaialble()) {
        MLogs("Showing rewarded ad");
        _showing = Showing{std::move(rAction), rName, std::move(failed)};
        engine::Ref<RewardedImp> self(this);
        rewardedAd->Show([self](const engine::sdk::AdReward&) {
            if (self) self->Earned();
        });
        return;
    }
    MLogs("rewarded ad is not ready yet.");
    ResetToFirstUnit();
    RequestAgain();
    if (failed) failed();
}

void RewardedImp::Earned() {
    if (!_showing || _showing->paid) return;
    _showing->paid = true;
    rewardAction = _showing->action;
    rewardName = _showing->name;
    if (rewardAction && !rewardName.empty()) {
        MLogs("Reward Given");
        rewardAction();
        LogAnalyticsEvent("rv_watched");
        LogAnalyticsEvent("rv_" + rewardName);
    }
}

void RewardedImp::Unpaid() {
    std::optional<Showing> ended = std::move(_showing);
    _showing.reset();
    if (ended && !ended->paid && ended->failed) ended->failed();
}

void RewardedImp::RegisterEventHandlers(FullScreenAd& ad) {
    engine::Ref<RewardedImp> self(this);
    ad.OnAdPaid = [](const engine::sdk::AdValue& value) {
        MLogs("Rewarded ad paid " + std::to_string(value.value) + " " + value.currencyCode + ".");
    };
    ad.OnAdImpressionRecorded = [] { MLogs("Rewarded ad recorded an impression."); };
    ad.OnAdClicked = [] { MLogs("Rewarded ad was clicked."); };
    ad.OnAdFullScreenContentOpened = [] { MLogs("Rewarded ad full screen content opened."); };
    ad.OnAdFullScreenContentClosed = [self] {
        if (!self) return;
        MLogs("Rewarded ad full screen content closed.");
        if (AdsMngr* manager = self->Manager(); manager && manager->adLimit) manager->ResetAdTime();
        self->ResetToFirstUnit();
        self->RequestAgain();
        self->Unpaid();
    };
    ad.OnAdFullScreenContentFailed = [self](const AdError& error) {
        if (!self) return;
        MLogs("Rewarded ad failed to open full screen content with error : " + error.ToString());
        self->ResetToFirstUnit();
        self->RequestAgain();
        self->Unpaid();
    };
}

}  // namespace PylonSdk

REFLECT_COMPONENT(PylonSdk::RewardedImp, "RewardedImp") {}
