#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/sdk/AdTypes.h"

namespace engine::sdk {

class AdNetwork;
struct NetworkLink;

// A loaded interstitial, rewarded or app-open advert of the house network. It shows once, as a full-screen
// card over the game with a countdown and then a close button; a rewarded advert grants its reward when the
// countdown has run out (closing it before, with its skip button, grants nothing). Its events are raised on the
// main thread, from the network's frame or from the call that caused them.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    FullScreenAd(std::shared_ptr<NetworkLink> network, AdFormat format, std::string unitId, std::string responseId,
                 double expiresAt, AdValue value);

    AdFormat format() const { return format_; }
    const std::string& unitId() const { return unitId_; }
    // Loaded, not yet shown, not destroyed, not expired, and nothing else on screen.
    bool CanShowAd() const;
    void Show();
    // Rewarded: `onUserEarnedReward` runs when the countdown has run out.
    void Show(std::function<void(const AdReward&)> onUserEarnedReward);
    void Destroy();
    std::string GetResponseInfo() const;
    bool shown() const { return shown_; }
    bool destroyed() const { return destroyed_; }

    std::function<void(const AdValue&)> OnAdPaid;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const AdError&)> OnAdFullScreenContentFailed;

    // The network's side of a showing.
    void RaiseOpened();
    void RaiseClicked();
    void RaiseEarned();
    void RaiseClosed();
    void RaiseFailed(const AdError& error);

private:
    AdNetwork* Network() const;

    std::shared_ptr<NetworkLink> network_;
    AdFormat format_;
    std::string unitId_;
    std::string responseId_;
    double expiresAt_;
    AdValue value_;
    bool shown_ = false;
    bool destroyed_ = false;
    std::function<void(const AdReward&)> onReward_;
};

}  // namespace engine::sdk
