/*
 * Takes one advert from loaded to shown or destroyed and raises its events. Show checks that the
 * advert may still go up, asks the network to begin the showing, then raises either the opened
 * events or the failure. The other Raise methods report clicks, the reward and the close. The
 * object must be owned by a shared_ptr, because Show and several Raise methods call
 * shared_from_this.
 */
#include "engine/sdk/FullScreenAd.h"

#include "engine/sdk/AdNetwork.h"

namespace engine::sdk {

FullScreenAd::FullScreenAd(std::shared_ptr<NetworkLink> network, AdFormat format, std::string unitId,
                           std::string responseId, double expiresAt, AdValue value)
    : network_(std::move(network)),
      format_(format),
      unitId_(std::move(unitId)),
      responseId_(std::move(responseId)),
      expiresAt_(expiresAt),
      value_(std::move(value)) {}

AdNetwork* FullScreenAd::Network() const { return network_ ? network_->network : nullptr; }

// The expiry moment itself is too late: with expiresAt_ at 100, a Now() of 99.9 can show and 100
// cannot, matching the test in Show.
bool FullScreenAd::CanShowAd() const {
    AdNetwork* network = Network();
    return network && !shown_ && !destroyed_ && network->Now() < expiresAt_ && !network->showing();
}

void FullScreenAd::Show() { Show(nullptr); }

// The first check that fails picks the error, so an advert both shown and destroyed reports
// kDestroyed. A refusal leaves shown_ false.
void FullScreenAd::Show(std::function<void(const AdReward&)> onUserEarnedReward) {
    AdNetwork* network = Network();
    AdError why;
    if (!network) {
        why = {AdErrorCode::kNotInitialized, "The ad network is gone."};
    } else if (destroyed_) {
        why = {AdErrorCode::kDestroyed, "The advert was destroyed."};
    } else if (shown_) {
        why = {AdErrorCode::kAlreadyShown, "The advert has already been shown."};
    } else if (network->Now() >= expiresAt_) {
        why = {AdErrorCode::kExpired, "The advert has expired."};
    } else {
        onReward_ = std::move(onUserEarnedReward);
        std::shared_ptr<FullScreenAd> self = shared_from_this();
        if (network->BeginShowing(self, why)) {
            // Set before the events go out, so a handler that calls Show again gets kAlreadyShown.
            shown_ = true;
            RaiseOpened();
            return;
        }
    }
    RaiseFailed(why);
}

void FullScreenAd::Destroy() {
    destroyed_ = true;
    OnAdPaid = nullptr;
    OnAdImpressionRecorded = nullptr;
    OnAdClicked = nullptr;
    OnAdFullScreenContentOpened = nullptr;
    OnAdFullScreenContentClosed = nullptr;
    OnAdFullScreenContentFailed = nullptr;
    onReward_ = nullptr;
}

std::string FullScreenAd::GetResponseInfo() const {
    return "{ ResponseId: " + responseId_ + ", Adapter: HouseAds, Unit: " + unitId_ + " }";
}

// Opened, then the impression and what it earned, as networks report them.
void FullScreenAd::RaiseOpened() {
    // A handler may drop the last outside reference; this one keeps the object alive until the
    // events are done.
    std::shared_ptr<FullScreenAd> keep = shared_from_this();
    if (OnAdFullScreenContentOpened) OnAdFullScreenContentOpened();
    if (OnAdImpressionRecorded) OnAdImpressionRecorded();
    if (OnAdPaid) OnAdPaid(value_);
}

void FullScreenAd::RaiseClicked() {
    if (OnAdClicked) OnAdClicked();
}

void FullScreenAd::RaiseEarned() {
    // Taken out of the member first, so one stored callback runs at most once and may itself call
    // Destroy.
    std::function<void(const AdReward&)> reward = std::move(onReward_);
    onReward_ = nullptr;
    if (reward) reward(AdReward{});
}

void FullScreenAd::RaiseClosed() {
    std::shared_ptr<FullScreenAd> keep = shared_from_this();
    // A copy runs, so a handler that calls Destroy clears the member and not the function being
    // executed.
    std::function<void()> closed = OnAdFullScreenContentClosed;
    if (closed) closed();
}

void FullScreenAd::RaiseFailed(const AdError& error) {
    std::shared_ptr<FullScreenAd> keep = shared_from_this();
    std::function<void(const AdError&)> failed = OnAdFullScreenContentFailed;
    if (failed) failed(error);
}

}  // namespace engine::sdk
