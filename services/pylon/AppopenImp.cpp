#include "services/pylon/AppopenImp.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/FullScreenAd.h"
#include "services/pylon/AdsMngr.h"

namespace PylonSdk {

using engine::sdk::AdError;
using engine::sdk::FullScreenAd;

void AppopenImp::DropAd() {
    if (appOpenAd) appOpenAd->Destroy();
    appOpenAd.reset();
}

void AppopenImp::RequestAppOpenAd() {
    engine::sdk::AdNetwork* network = Network();
    if (!network || !BeginLoad()) return;
    MLogs("Requesting AppOpen Ad");
    DropAd();
    engine::Ref<AppopenImp> self(this);
    network->Load(format(), _adUnitId, engine::sdk::AdRequest{},
                  [self](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
                      if (self) self->OnLoaded(std::move(ad), error);
                  });
}

void AppopenImp::OnLoaded(std::shared_ptr<FullScreenAd> ad, const std::optional<AdError>& error) {
    EndLoad();
    if (ad && !error) {
        engine::Log::Info("App open ad loaded with response : " + ad->GetResponseInfo());
        LoadSucceeded();
        expireTime = Now() + kExpirySeconds;
        appOpenAd = std::move(ad);
        RegisterEventHandlers(*appOpenAd);
        AdsMngr* manager = Manager();
        if (manager && manager->appOpenOnLoad && !manager->ColdStartOver()) ShowColdStartAd();
        return;
    }
    engine::Log::Error("Failed to load appopen ad with error : " + (error ? error->ToString() : std::string("no advert")));
    NextUnitOrRetry();
}

bool AppopenImp::IsAdAvailable() const { return appOpenAd && appOpenAd->CanShowAd() && Now() < expireTime; }

void AppopenImp::ShowAd() {
    if (IsAdAvailable()) {
        MLogs("Showing app open ad.");
        appOpenAd->Show();
        return;
    }
    MLogs("App open ad is not ready yet.");
    ResetToFirstUnit();
    RequestAgain();
}

void AppopenImp::ShowColdStartAd() {
    if (IsAdAvailable()) {
        MLogs("Showing app open cold start ad.");
        appOpenAd->Show();
        return;
    }
    AdsMngr::appOpenColdStart = true;
}

void AppopenImp::RegisterEventHandlers(FullScreenAd& ad) {
    engine::Ref<AppopenImp> self(this);
    ad.OnAdPaid = [](const engine::sdk::AdValue& value) {
        MLogs("App open ad paid " + std::to_string(value.value) + " " + value.currencyCode + ".");
    };
    ad.OnAdImpressionRecorded = [] { MLogs("App open ad recorded an impression."); };
    ad.OnAdClicked = [] { MLogs("App open ad was clicked."); };
    ad.OnAdFullScreenContentOpened = [] { MLogs("App open ad full screen content opened."); };
    ad.OnAdFullScreenContentClosed = [self] {
        if (!self) return;
        MLogs("App open ad full screen content closed.");
        if (AdsMngr* manager = self->Manager(); manager && manager->adLimit) manager->ResetAdTime();
        self->ResetToFirstUnit();
        AdsMngr::appOpenColdStart = true;
        self->RequestAgain();
    };
    ad.OnAdFullScreenContentFailed = [self](const AdError& error) {
        if (!self) return;
        MLogs("App open ad failed to open full screen content with error : " + error.ToString());
        AdsMngr::appOpenColdStart = true;
        self->ResetToFirstUnit();
        self->RequestAgain();
    };
}

}  // namespace PylonSdk

REFLECT_COMPONENT(PylonSdk::AppopenImp, "AppopenImp") {}
