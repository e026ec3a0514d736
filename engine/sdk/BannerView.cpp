/*
 * Holds a banner's state between the game and the ad network. LoadAd hands the view to the
 * network, which answers through Loaded or LoadFailed; Loaded, Show and Hide end in Refresh, which
 * tells the network and raises the impression callbacks. The link's network pointer is checked
 * before use, since it can be null.
 */
#include "engine/sdk/BannerView.h"

#include "engine/sdk/AdNetwork.h"

namespace engine::sdk {

BannerView::BannerView(std::shared_ptr<NetworkLink> network, std::string unitId, AdPosition position)
    : network_(std::move(network)), unitId_(std::move(unitId)), position_(position) {}

BannerView::~BannerView() {
    // A view that was destroyed first is reported here a second time, so BannerGone has to accept
    // repeats.
    if (network_ && network_->network) network_->network->BannerGone(this);
}

void BannerView::LoadAd(const AdRequest& request) {
    (void)request;
    if (destroyed_ || !network_->network) return;
    network_->network->LoadBanner(shared_from_this());
}

void BannerView::Refresh() {
    if (!network_->network) return;
    const bool wasSeen = impressionRecorded_;
    network_->network->BannerChanged();
    // The first time the strip is seen counts as the impression of this load.
    if (visible() && !wasSeen) {
        // Set before the callbacks run, so a handler that calls Show or Hide cannot count the same
        // load twice.
        impressionRecorded_ = true;
        if (OnAdImpressionRecorded) OnAdImpressionRecorded();
        if (OnAdPaid) OnAdPaid(value_);
    }
}

void BannerView::Show() {
    if (destroyed_) return;
    shown_ = true;
    Refresh();
}

void BannerView::Hide() {
    if (destroyed_) return;
    shown_ = false;
    Refresh();
}

void BannerView::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    loaded_ = false;
    if (network_->network) network_->network->BannerGone(this);
}

std::string BannerView::GetResponseInfo() const {
    return "{ ResponseId: " + responseId_ + ", Adapter: HouseAds, Unit: " + unitId_ + " }";
}

void BannerView::Loaded(std::string responseId, AdValue value) {
    responseId_ = std::move(responseId);
    value_ = std::move(value);
    loaded_ = true;
    // Each load earns its own impression; for a hidden banner it waits until Show.
    impressionRecorded_ = false;
    if (OnBannerAdLoaded) OnBannerAdLoaded();
    Refresh();
}

void BannerView::LoadFailed(const AdError& error) {
    if (OnBannerAdLoadFailed) OnBannerAdLoadFailed(error);
}

void BannerView::RaiseClicked() {
    if (OnAdClicked) OnAdClicked();
}

}  // namespace engine::sdk
