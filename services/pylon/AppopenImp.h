#pragma once
#include <memory>
#include <string>
#include <vector>

#include "services/pylon/FullScreenAdImp.h"

namespace PylonSdk {

// The app-open advert: the one the loading screen may wait for at a cold start. A loaded one is good for four
// hours. One that loads once the cold start is over (play has begun) is kept, not shown over the game.
class AppopenImp : public FullScreenAdImp {
public:
    static constexpr double kExpirySeconds = 4 * 3600;

    // When the held advert stops being good, on the run clock (seconds).
    double expireTime = 0;
    std::shared_ptr<engine::sdk::FullScreenAd> appOpenAd;
    std::vector<std::string> AppopenId;

    engine::sdk::AdFormat format() const override { return engine::sdk::AdFormat::AppOpen; }
    const std::vector<std::string>& Ids() const override { return AppopenId; }
    void Request() override { RequestAppOpenAd(); }

    void RequestAppOpenAd();
    void ShowAd();
    void ShowColdStartAd();
    bool IsAdAvailable() const;

protected:
    std::shared_ptr<engine::sdk::FullScreenAd>& Held() override { return appOpenAd; }
    const char* Spoken() const override { return "App open ad"; }
    void OnLoaded(std::shared_ptr<engine::sdk::FullScreenAd> ad) override;
    void OnLoadFailed(const std::string& error) override;

private:
    void RegisterEventHandlers(engine::sdk::FullScreenAd& ad);
};

}  // namespace PylonSdk
