#pragma once
#include <functional>
#include <string>

namespace PylonSdk {

// The ads manager the screens call directly (banner show and hide, whether a rewarded advert is ready).
// No advert network is wired in yet, so it never initialises: every show only logs that adverts are not
// available, and no rewarded advert is ever ready. Log lines go to the engine log with the prefix "$$ ".
class AdsMngr {
public:
    bool isInitialized = false;
    // The cold-start app-open phase is over.
    static inline bool appOpenColdStart = false;

    void ShowBannerAd();
    // Runs `a` before showing the banner, when a banner can be shown.
    void ShowBannerAd(const std::function<void()>& a);
    void HideBannerAd();
    bool IsRewardedAdAvailable() const;
    // The interstitial after a completed level; with no advert network it only logs.
    void ShowIntersitialAd();

    // Whether a banner is on screen (tests, and the advert work to come).
    bool bannerShown() const { return bannerShown_; }

private:
    static void MLogs(const std::string& log);
    bool Ready(const char* format) const;
    bool bannerShown_ = false;
};

}  // namespace PylonSdk
