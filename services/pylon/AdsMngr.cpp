#include "services/pylon/AdsMngr.h"

#include "engine/core/Log.h"

namespace PylonSdk {

void AdsMngr::MLogs(const std::string& log) { engine::Log::Info("$$ " + log); }

// Whether the manager can show the format now; logs why not.
bool AdsMngr::Ready(const char* format) const {
    if (isInitialized) return true;
    MLogs(std::string("No ") + format + " Ad  : Ads SDK not initialized");
    return false;
}

void AdsMngr::ShowBannerAd() {
    if (!Ready("Banner")) return;
    bannerShown_ = true;
}

void AdsMngr::ShowBannerAd(const std::function<void()>& a) {
    if (!Ready("Banner")) return;
    if (a) a();
    bannerShown_ = true;
}

void AdsMngr::HideBannerAd() {
    if (!Ready("Banner")) return;
    bannerShown_ = false;
}

bool AdsMngr::IsRewardedAdAvailable() const { return false; }

void AdsMngr::ShowIntersitialAd() {
    if (!Ready("Interstitial")) return;
}

}  // namespace PylonSdk
