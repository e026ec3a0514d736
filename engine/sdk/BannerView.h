#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/sdk/AdTypes.h"

namespace engine::sdk {

struct NetworkLink;

// The banner of the house network: a strip across the top of the screen. It is seen only while it is both
// loaded and shown; a load keeps it as it was (a hidden banner stays hidden until it is shown).
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(std::shared_ptr<NetworkLink> network, std::string unitId, AdPosition position);
    ~BannerView();

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    std::string GetResponseInfo() const;

    const std::string& unitId() const { return unitId_; }
    AdPosition position() const { return position_; }
    bool loaded() const { return loaded_; }
    bool shown() const { return shown_; }
    // On screen: loaded, shown and not destroyed.
    bool visible() const { return loaded_ && shown_ && !destroyed_; }
    bool destroyed() const { return destroyed_; }

    std::function<void()> OnBannerAdLoaded;
    std::function<void(const AdError&)> OnBannerAdLoadFailed;
    std::function<void(const AdValue&)> OnAdPaid;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;

    // The network's side.
    void Loaded(std::string responseId, AdValue value);
    void LoadFailed(const AdError& error);
    void RaiseClicked();

private:
    void Refresh();

    std::shared_ptr<NetworkLink> network_;
    std::string unitId_;
    AdPosition position_;
    std::string responseId_;
    AdValue value_;
    bool loaded_ = false;
    bool shown_ = true;
    bool destroyed_ = false;
    bool impressionRecorded_ = false;
};

}  // namespace engine::sdk
