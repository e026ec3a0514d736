/*
 * Shows the rewarded advert and settles the request behind it. ShowAd records the callbacks in
 * _showing, Earned marks the record paid and runs the reward, and Unpaid, called on a close or a
 * failed open, clears the record and runs the failure callback if nothing was paid. A close is
 * therefore not itself a reward.
 */
#include "services/pylon/RewardedImp.h"

#include "engine/core/Reflection.h"
#include "engine/sdk/FullScreenAd.h"
#include "services/pylon/AdsMngr.h"

namespace PylonSdk {

using engine::sdk::AdError;
using engine::sdk::FullScreenAd;

void RewardedImp::RequestRewardedAd() { LoadFullScreen("Requesting Rewarded Ad."); }

void RewardedImp::OnLoaded(std::shared_ptr<FullScreenAd> ad) {
    MLogs("Rewarded ad loaded with response : " + ad->GetResponseInfo());
    rewardedAd = std::move(ad);
    RegisterEventHandlers(*rewardedAd);
}

void RewardedImp::OnLoadFailed(const std::string& error) {
    MLogs("Rewarded ad failed to load an ad with error : " + error);
}

bool RewardedImp::isRewardedAdAvaialble() const { return rewardedAd && rewardedAd->CanShowAd(); }

void RewardedImp::ShowAd(std::function<void()> rAction, const std::string& rName, std::function<void()> failed) {
    if (isRewardedAdAvaialble()) {
        MLogs("Showing rewarded ad");
        // Recorded before Show, so that a reward or failure raised during the call already finds
        // its callbacks.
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
    // Runs last, after the next load has been requested; an empty callback is allowed.
    if (failed) failed();
}

void RewardedImp::Earned() {
    // A second reward for the same showing, or one with no showing on record, is ignored.
    if (!_showing || _showing->paid) return;
    // Set before the action runs, so an advert that closes meanwhile does not also report failure.
    _showing->paid = true;
    rewardAction = _showing->action;
    rewardName = _showing->name;
    if (rewardAction && !rewardName.empty()) {
        MLogs("Reward Given");
        rewardAction();
        LogAnalyticsEvent("rv_watched");
        // A reward named "speed" is sent as "rv_speed", after the general event.
        LogAnalyticsEvent("rv_" + rewardName);
    }
}

void RewardedImp::Unpaid() {
    // The record is taken out and cleared before the callback, which may itself call ShowAd;
    // clearing afterwards would wipe the new request. The reset is needed because a moved-from
    // optional still holds a value.
    std::optional<Showing> ended = std::move(_showing);
    _showing.reset();
    if (ended && !ended->paid && ended->failed) ended->failed();
}

void RewardedImp::RegisterEventHandlers(FullScreenAd& ad) {
    RegisterCommonHandlers(ad);
    engine::Ref<RewardedImp> self(this);
    ad.OnAdFullScreenContentClosed = [self] {
        if (!self) return;
        MLogs("Rewarded ad full screen content closed.");
        if (AdsMngr* manager = self->Manager(); manager && manager->adLimit) manager->ResetAdTime();
        self->ResetToFirstUnit();
        self->RequestAgain();
        // Comes last so that the failure callback runs with the pause already restarted and the
        // next load requested.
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
