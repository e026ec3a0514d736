#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "services/pylon/AdsSettings.h"

namespace PylonSdk {

class AppopenImp;
class BannerImp;
class IntersitialImp;
class RewardedImp;

// The ads manager: starts the ad network, keeps the pause between full-screen adverts, and is what the game
// asks to show adverts. Each show checks, in order, the connection, that the network has started, and for
// interstitial and app-open adverts the pause; a refusal only logs (with the prefix "$$ "). The four format
// wrappers are components beside it; their settings come from Settings/Ads.json.
//
// Rewarded requests always get an answer: `failed` runs when the advert cannot be shown or is left unpaid.
class AdsMngr : public engine::Behaviour {
public:
    bool isInitialized = false;
    // The cold-start app-open phase is over (an app-open advert was shown and closed or failed, none was
    // showable, or the loading screen stopped waiting for one).
    static inline bool appOpenColdStart = false;

    bool testAds = true;
    bool appOpenOnLoad = false;
    float appOpentime = 5;
    bool adLimit = true;
    float adLimitTime = 30;
    float adLimitTimer = 30;
    bool canShowAd = true;

    BannerImp* banner = nullptr;
    IntersitialImp* inter = nullptr;
    RewardedImp* rewarded = nullptr;
    AppopenImp* appopen = nullptr;

    void ShowBannerAd();
    // Runs `a` before showing the banner, when a banner can be shown.
    void ShowBannerAd(const std::function<void()>& a);
    void HideBannerAd();
    void ShowIntersitialAd();
    void ShowRewardedAd(std::function<void()> action, const std::string& name);
    void ShowRewardedAd(std::function<void()> action, const std::string& name, std::function<void()> failed);
    bool IsRewardedAdAvailable() const;
    void ShowAppOpenAd();
    void ResetAdTime();
    std::string GetAdTime() const;
    static bool InternetReachability();

    // The loading screen's gate: open once the cold-start phase is over or `appOpentime` seconds of the run have
    // passed. Opening by time ends the phase, so an app-open advert that loads later waits instead of showing.
    bool ColdStartOver();
    // Whether a banner is on screen.
    bool bannerShown() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static void MLogs(const std::string& log);
    // Logs why a show of `format` cannot happen now; true when it can.
    bool Ready(const char* format) const;
    // The pause between full-screen adverts (`spelledAd` as the log lines spell the format).
    bool PauseAllows(const char* spelledAd) const;
    void Initialized();
    void TakeSettings(const AdsSettings& settings);
};

}  // namespace PylonSdk
