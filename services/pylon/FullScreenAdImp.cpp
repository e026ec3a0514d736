/*
 * Runs the load cycle of the full-screen formats: claim the load, drop the old advert, ask the
 * network and pass the answer to the wrapper's OnLoaded or OnLoadFailed. Wrappers store the advert
 * themselves and add their own closed and failed handlers to the common ones.
 */
#include "services/pylon/FullScreenAdImp.h"

#include "engine/core/Object.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/FullScreenAd.h"

namespace PylonSdk {

using engine::sdk::AdError;
using engine::sdk::FullScreenAd;

// Held returns a reference, so the reset empties the wrapper's own field.
void FullScreenAdImp::DropAd() {
    if (Held()) Held()->Destroy();
    Held().reset();
}

void FullScreenAdImp::LoadFullScreen(const char* requestLog) {
    engine::sdk::AdNetwork* network = Network();
    // A refused load returns before DropAd, so the advert already held is kept.
    if (!network || !BeginLoad()) return;
    MLogs(requestLog);
    DropAd();
    engine::Ref<FullScreenAdImp> self(this);
    network->Load(format(), _adUnitId, engine::sdk::AdRequest{},
                  [self](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
                      if (self) self->Answered(std::move(ad), error);
                  });
}

void FullScreenAdImp::Answered(std::shared_ptr<FullScreenAd> ad, const std::optional<AdError>& error) {
    // The load is ended before anything else, because the failure path may start another and only
    // one can run at a time.
    EndLoad();
    // An answer with neither advert nor error counts as a failure, logged as "no advert".
    if (ad && !error) {
        LoadSucceeded();
        OnLoaded(std::move(ad));
        return;
    }
    OnLoadFailed(error ? error->ToString() : std::string("no advert"));
    NextUnitOrRetry();
}

void FullScreenAdImp::RegisterCommonHandlers(FullScreenAd& ad) const {
    const std::string spoken = Spoken();
    ad.OnAdPaid = [spoken](const engine::sdk::AdValue& value) {
        MLogs(spoken + " paid " + std::to_string(value.value) + " " + value.currencyCode + ".");
    };
    ad.OnAdImpressionRecorded = [spoken] { MLogs(spoken + " recorded an impression."); };
    ad.OnAdClicked = [spoken] { MLogs(spoken + " was clicked."); };
    ad.OnAdFullScreenContentOpened = [spoken] { MLogs(spoken + " full screen content opened."); };
}

}  // namespace PylonSdk
