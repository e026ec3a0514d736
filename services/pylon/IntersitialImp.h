/*
 * Ties the interstitial into the shared full-screen cycle: the base class asks it for the format,
 * the field and the log name, and calls it back with the loaded advert or the error.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "services/pylon/FullScreenAdImp.h"

namespace PylonSdk {

// The interstitial: loaded ahead, shown between levels when the ads manager allows it, loaded again after every
// showing.
class IntersitialImp : public FullScreenAdImp {
public:
    // Empty until a load succeeds, and again from the start of each new load.
    std::shared_ptr<engine::sdk::FullScreenAd> interstitialAd;
    std::vector<std::string> intersitialId;

    engine::sdk::AdFormat format() const override { return engine::sdk::AdFormat::Interstitial; }
    const std::vector<std::string>& Ids() const override { return intersitialId; }
    void Request() override { RequestInterstitialAd(); }

    void RequestInterstitialAd();
    // Gives the caller no result: with no advert ready it only logs and requests one.
    void ShowAd();
    bool IsAdReady() const;

protected:
    std::shared_ptr<engine::sdk::FullScreenAd>& Held() override { return interstitialAd; }
    const char* Spoken() const override { return "Interstitial ad"; }
    void OnLoaded(std::shared_ptr<engine::sdk::FullScreenAd> ad) override;
    void OnLoadFailed(const std::string& error) override;

private:
    void RegisterEventHandlers(engine::sdk::FullScreenAd& ad);
};

}  // namespace PylonSdk
