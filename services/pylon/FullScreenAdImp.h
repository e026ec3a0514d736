#pragma once
#include <memory>
#include <optional>
#include <string>

#include "services/pylon/AdFormatImp.h"

namespace engine::sdk {
class FullScreenAd;
struct AdError;
}  // namespace engine::sdk

namespace PylonSdk {

// What the interstitial, rewarded and app-open wrappers share: one held advert, dropped before each load, and
// the log lines of its paid, impression, click and opened events, told by the wrapper's name for its format.
class FullScreenAdImp : public AdFormatImp {
protected:
    // The wrapper's field that holds its advert.
    virtual std::shared_ptr<engine::sdk::FullScreenAd>& Held() = 0;
    // How the log lines name the advert ("Interstitial ad", "Rewarded ad", "App open ad").
    virtual const char* Spoken() const = 0;
    virtual void OnLoaded(std::shared_ptr<engine::sdk::FullScreenAd> ad) = 0;
    virtual void OnLoadFailed(const std::string& error) = 0;

    // Logs `requestLog`, drops the held advert and loads one from `_adUnitId` (one load at a time).
    void LoadFullScreen(const char* requestLog);
    void DropAd();
    // The events every full-screen wrapper logs the same way.
    void RegisterCommonHandlers(engine::sdk::FullScreenAd& ad) const;

private:
    void Answered(std::shared_ptr<engine::sdk::FullScreenAd> ad, const std::optional<engine::sdk::AdError>& error);
};

}  // namespace PylonSdk
