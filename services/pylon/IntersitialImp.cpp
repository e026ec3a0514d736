#include "services/pylon/IntersitialImp.h"

#include "engine/core/Reflection.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/FullScreenAd.h"
#include "services/pylon/AdsMngr.h"

namespace PylonSdk {

using engine::sdk::AdError;
using engine::sdk::FullScreenAd;

void IntersitialImp::DropAd() {
    if (interstitialAd) interstitialAd->Destroy();
    interstitialAd.reset();
}

void IntersitialImp::RequestInterstitialAd() {
    engine::sdk::AdNetwork* network = Network();
    if (!network || !BeginLoad()) return;
    MLogs("Requesting Interstitial Ad.");
    DropAd();
    engine::Ref<IntersitialImp> self(this);
    network->Load(format(), _adUnitId, engine::sdk::AdRequest{},
                  [self](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
                      if (self) self->OnLoaded(std::move(ad), error);
                  });
}

void IntersitialImp::OnLoaded(std::shared_ptr<FullScreenAd> ad, const std::optional<AdError>& error) {
    EndLoad();
    if (ad && !error) {
        MLogs("Interstitial ad loaded with response : " + ad->GetResponseInfo());
        LoadSucceeded();
        interstitialAd = std::move(ad);
        RegisterEventHandlers(*interstitialAd);
        return;
    }
    MLogs("Failed to load interstitial ad with error : " + (error ? error->ToString() : std::string("no advert")));
    NextUnitOrRetry();
}

bool IntersitialImp::IsAdReady() const { return interstitialAd && interstitialAd->CanShowAd(); }

void IntersitialImp::ShowAd() {
    if (IsAdReady()) {
        MLogs("Showing interstitial ad.");
        interstitialAd->Show();
        return;
    }
    MLogs("Interstitial ad is not ready yet.");
    ResetToFirstUnit();
    RequestAgain();
}

void IntersitialImp::RegisterEventHandlers(FullScreenAd& ad) {
    engine::Ref<IntersitialImp> self(this);
    ad.OnAdPaid = [](const engine::sdk::AdValue& value) {
        MLogs("Interstitial ad paid " + std::to_string(value.value) + " " + value.currencyCode + ".");
    };
    ad.OnAdImpressionRecorded = [] { MLogs("Interstitial ad recorded an impression."); };
    ad.OnAdClicked = [] { MLogs("Interstitial ad was clicked."); };
    ad.OnAdFullScreenContentOpened = [] { MLogs("Interstitial ad full screen content opened."); };
    ad.OnAdFullScreenContentClosed = [self] {
        if (!self) return;
        MLogs("Interstitial ad full screen content closed.");
        if (AdsMngr* manager = self->Manager(); manager && manager->adLimit) manager->ResetAdTime();
        self->ResetToFirstUnit();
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
