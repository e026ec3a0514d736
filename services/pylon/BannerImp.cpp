/*
 * Keeps a single banner view at the top of the screen and shows or hides it on demand. A request
 * replaces the view and starts its load; the answer comes back through the view's events, which
 * end the load and then either return to the first unit or move on. Showing or hiding with no view
 * asks for a new one instead.
 */
#include "services/pylon/BannerImp.h"

#include "engine/core/Reflection.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/BannerView.h"

namespace PylonSdk {

using engine::sdk::AdError;
using engine::sdk::BannerView;

void BannerImp::DestroyView() {
    if (_bannerView) _bannerView->Destroy();
    _bannerView.reset();
    EndLoad();  // a load of the old view never answers
}

void BannerImp::OnDestroy() { DestroyView(); }

void BannerImp::RequestBannerAd() {
    engine::sdk::AdNetwork* network = Network();
    // The network is tested first so that no load is marked as begun when there is nothing to
    // carry it out. When BeginLoad refuses, the present view stays untouched.
    if (!network || !BeginLoad()) return;
    MLogs("Requesting Banner Ad");
    // Moved out first, so the member is already empty while the old view is destroyed and a loaded
    // event raised then is ignored.
    std::shared_ptr<BannerView> old = std::move(_bannerView);
    if (old) old->Destroy();
    _bannerView = network->CreateBanner(_adUnitId, engine::sdk::AdPosition::Top);
    // Events are attached before LoadAd so that even an immediate answer is heard.
    RegisterEvents(*_bannerView);
    _bannerView->LoadAd(engine::sdk::AdRequest{});
    // This also applies when the replaced banner was on screen: the new one stays hidden until the
    // next ShowAd.
    HideAd();
}

bool BannerImp::visible() const { return _bannerView && _bannerView->visible(); }

// Reached from HideAd as well, so hiding a banner that does not exist also requests one.
void BannerImp::NotAvailable() {
    MLogs("Banner ad not available");
    ResetToFirstUnit();
    RequestAgain();
}

void BannerImp::ShowAd() {
    if (!_bannerView) return NotAvailable();
    MLogs("Showing banner ad.");
    _bannerView->Show();
}

void BannerImp::HideAd() {
    if (!_bannerView) return NotAvailable();
    MLogs("Hiding banner ad.");
    _bannerView->Hide();
}

void BannerImp::RegisterEvents(BannerView& view) {
    engine::Ref<BannerImp> self(this);
    view.OnBannerAdLoaded = [self] {
        // The view is tested too, since its response is read below; if it is gone, DestroyView has
        // already ended the load.
        if (!self || !self->_bannerView) return;
        self->EndLoad();
        MLogs("Loaded banner ad with response : " + self->_bannerView->GetResponseInfo());
        self->LoadSucceeded();
        self->ResetToFirstUnit();
    };
    view.OnBannerAdLoadFailed = [self](const AdError& error) {
        if (!self) return;
        self->EndLoad();
        MLogs("Failed to load banner ad with error : " + error.ToString());
        self->NextUnitOrRetry();
    };
    view.OnAdPaid = [](const engine::sdk::AdValue& value) {
        MLogs("Banner ad paid " + std::to_string(value.value) + " " + value.currencyCode + ".");
    };
    view.OnAdImpressionRecorded = [] { MLogs("Banner ad recorded an impression."); };
    view.OnAdClicked = [] { MLogs("Banner ad was clicked."); };
    view.OnAdFullScreenContentOpened = [] { MLogs("Banner ad full screen content opened."); };
    view.OnAdFullScreenContentClosed = [self] {
        if (!self) return;
        MLogs("Banner ad full screen content closed.");
        self->ResetToFirstUnit();
    };
}

}  // namespace PylonSdk

REFLECT_COMPONENT(PylonSdk::BannerImp, "BannerImp") {}
