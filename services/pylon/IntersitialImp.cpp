/*
 * Loads an interstitial, holds it until ShowAd and requests the next one when it has closed or
 * failed to open. Whether the moment is right for an advert is not decided here: ShowAd looks only
 * at whether the held one can be shown.
 */
#include "services/pylon/IntersitialImp.h"

#include "engine/core/Reflection.h"
#include "engine/sdk/FullScreenAd.h"
#include "services/pylon/AdsMngr.h"

namespace PylonSdk {

using engine::sdk::AdError;
using engine::sdk::FullScreenAd;

void IntersitialImp::RequestInterstitialAd() { LoadFullScreen("Requesting Interstitial Ad."); }

void IntersitialImp::OnLoaded(std::shared_ptr<FullScreenAd> ad) {
    MLogs("Interstitial ad loaded with response : " + ad->GetResponseInfo());
    interstitialAd = std::move(ad);
    // Handlers belong to the advert object, so each newly loaded one needs its own set.
    RegisterEventHandlers(*interstitialAd);
}

void IntersitialImp::OnLoadFailed(const std::string& error) {
    MLogs("Failed to load interstitial ad with error : " + error);
}

bool IntersitialImp::IsAdReady() const { return interstitialAd && interstitialAd->CanShowAd(); }

void IntersitialImp::ShowAd() {
    if (IsAdReady()) {
        MLogs("Showing interstitial ad.");
        interstitialAd->Show();
        return;
    }
    // The call is not remembered: OnLoaded only stores the new advert, so the caller has to ask
    // again to see it.
    MLogs("Interstitial ad is not ready yet.");
    ResetToFirstUnit();
    RequestAgain();
}

void IntersitialImp::RegisterEventHandlers(FullScreenAd& ad) {
    RegisterCommonHandlers(ad);
    engine::Ref<IntersitialImp> self(this);
    ad.OnAdFullScreenContentClosed = [self] {
        if (!self) return;
        MLogs("Interstitial ad full screen content closed.");
        // The pause restarts at the close, not at the show, so time spent watching does not count
        // towards it.
        if (AdsMngr* manager = self->Manager(); manager && manager->adLimit) manager->ResetAdTime();
        self->ResetToFirstUnit();
        // Sent on closing only; an advert that failed to open is not counted as watched.
        LogAnalyticsEvent("inter_watched");
        self->RequestAgain();
    };
    ad.OnAdFullScreenContentFailed = [self](const AdError& error) {
        if (!self) return;
        MLogs("Interstitial ad failed to open full screen content with error : " + error.ToString());
        self->ResetToFirstUnit();
        self->RequestAgain();
    };
}

}  // namespace PylonSdk

REFLECT_COMPONENT(PylonSdk::IntersitialImp, "IntersitialImp") {}
