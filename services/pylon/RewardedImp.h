#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/pylon/AdFormatImp.h"

namespace engine::sdk {
class FullScreenAd;
struct AdError;
}  // namespace engine::sdk

namespace PylonSdk {

// The rewarded advert: shown on a screen's request, it runs the requester's reward when watched to its end.
// Every request gets an answer: the reward, or `failed` when the advert is not ready, cannot be shown, or is
// closed before it paid.
class RewardedImp : public AdFormatImp {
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

private:
    struct Showing {
        std::function<void()> action;
        std::string name;
        std::function<void()> failed;
        bool paid = false;
    };
    void OnLoaded(std::shared_ptr<engine::sdk::FullScreenAd> ad, const std::optional<engine::sdk::AdError>& error);
    void RegisterEventHandlers(engine::sdk::FullScreenAd& ad);
    void Earned();
    // The advert ended without paying: the requester hears it once.
    void Unpaid();
    void DropAd();

    std::optional<Showing> _showing;
};

}  // namespace PylonSdk
