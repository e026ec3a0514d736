#pragma once
#include <string>
#include <vector>

namespace PylonSdk {

// The advert settings the studio tunes (Settings/Ads.json): test units or production ones, the cold-start
// app-open advert and how long the loading screen waits for it, the pause between full-screen adverts, and each
// format's production units in waterfall order (first preferred).
struct AdsSettings {
    bool testAds = true;
    bool appOpenOnLoad = false;
    float appOpentime = 5;
    bool adLimit = true;
    float adLimitTime = 30;
    std::vector<std::string> bannerId;
    std::vector<std::string> intersitialId;
    std::vector<std::string> rewardId;
    std::vector<std::string> AppopenId;

    // Throws ContentError naming the file and the field on bad content (an empty unit list included).
    static AdsSettings Load(const std::string& resource = "Settings/Ads");
};

}  // namespace PylonSdk
