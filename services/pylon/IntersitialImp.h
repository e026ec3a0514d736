#pragma once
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

// The interstitial: loaded ahead, shown between levels when the ads manager allows it, loaded again after every
// showing.
class IntersitialImp : public AdFormatImp {
public:
    std::shared_ptr<engine::sdk::FullScreenAd> interstitialAd;
    std::vector<std::string> intersitialId;

    engine::sdk::AdFormat format() const override { return engine::sdk::AdFormat::Interstitial; }
    const std::vector<std::string>& Ids() const override { return intersitialId; }
    void Request() override { RequestInterstitialAd(); }

    void RequestInterstitialAd();
    void ShowAd();
    bool IsAdReady() const;

private:
    void OnLoaded(std::shared_ptr<engine::sdk::FullScreenAd> ad, const std::optional<engine::sdk::AdError>& error);
    void RegisterEventHandlers(engine::sdk::FullScreenAd& ad);
    void DropAd();
};

}  // namespace PylonSdk
