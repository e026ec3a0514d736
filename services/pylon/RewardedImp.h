#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/pylon/FullScreenAdImp.h"

namespace PylonSdk {

// The rewarded advert: shown on a screen's request, it runs the requester's reward when watched to its end.
// Every request gets an answer: the reward, or `failed` when the advert is not ready, cannot be shown, or is
// closed before it paid.
class RewardedImp : public FullScreenAdImp {
public:
    std::shared_ptr<engine::sdk::FullScreenAd> rewardedAd;
    std::function<void()> rewardAction;
    std::string rewardName;
    std::vector<std::string> rewardId;

    engine::sdk::AdFormat format() const override { return engine::sdk::AdFormat::Rewarded; }
    const std::vector<std::string>& Ids() const override { return rewardId; }
    void Request() override { RequestRewardedAd(); }

    void RequestRewardedAd();
    void ShowAd(std::function<void()> rAction, const std::string& rName, std::function<void()> failed = nullptr);
    bool isRewardedAdAvaialble() const;

protected:
    std::shared_ptr<engine::sdk::FullScreenAd>& Held() override { return rewardedAd; }
    const char* Spoken() const override { return "Rewarded ad"; }
    void OnLoaded(std::shared_ptr<engine::sdk::FullScreenAd> ad) override;
    void OnLoadFailed(const std::string& error) override;

private:
    struct Showing {
        std::function<void()> action;
        std::string name;
        std::function<void()> failed;
        bool paid = false;
    };
    void RegisterEventHandlers(engine::sdk::FullScreenAd& ad);
    void Earned();
    // The advert ended without paying: the requester hears it once.
    void Unpaid();

    std::optional<Showing> _showing;
};

}  // namespace PylonSdk
