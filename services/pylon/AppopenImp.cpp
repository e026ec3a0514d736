/*
 * Loads the app-open advert, stamps it with an expiry and holds it for a later show. If it arrives
 * while the cold-start phase is still running, and the manager wants that, it is shown at once.
 * Closing it, or failing to open it, ends the phase and asks for the next one.
 */
#include "services/pylon/AppopenImp.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/sdk/FullScreenAd.h"
#include "services/pylon/AdsMngr.h"

namespace PylonSdk {

using engine::sdk::AdError;
using engine::sdk::FullScreenAd;

void AppopenImp::RequestAppOpenAd() { LoadFullScreen("Requesting AppOpen Ad"); }

void AppopenImp::OnLoaded(std::shared_ptr<FullScreenAd> ad) {
    engine::Log::Info("App open ad loaded with response : " + ad->GetResponseInfo());
    // Counted from the load, not from the show: an advert loaded at 100 s expires at 100 + 14400 =
    // 14500 s.
    expireTime = Now() + kExpirySeconds;
    appOpenAd = std::move(ad);
    // Handlers must be in place before the possible show below, because its close or failure is
    // what ends the cold-start phase.
    RegisterEventHandlers(*appOpenAd);
    AdsMngr* manager = Manager();
    // ColdStartOver comes last because asking it can itself end the phase once the time is up.
    if (manager && manager->appOpenOnLoad && !manager->ColdStartOver()) ShowColdStartAd();
}

// Leaves the cold-start phase open: the base class goes on to NextUnitOrRetry, so a later load may
// still be shown in time.
void AppopenImp::OnLoadFailed(const std::string& error) {
    engine::Log::Error("Failed to load appopen ad with error : " + error);
}

bool AppopenImp::IsAdAvailable() const { return appOpenAd && appOpenAd->CanShowAd() && Now() < expireTime; }

void AppopenImp::ShowAd() {
    if (IsAdAvailable()) {
        MLogs("Showing app open ad.");
        appOpenAd->Show();
        return;
    }
    // An expired advert ends up here too; it is dropped when the next load begins.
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
    RegisterCommonHandlers(ad);
    engine::Ref<AppopenImp> self(this);
    ad.OnAdFullScreenContentClosed = [self] {
        if (!self) return;
        MLogs("App open ad full screen content closed.");
        // Only a closed advert restarts the pause; one that failed to open leaves it as it was.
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
