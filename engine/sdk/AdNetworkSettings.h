#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/sdk/AdTypes.h"

namespace engine::sdk {

// One ad unit of the house network: its id, what it serves, how long a load takes, and how often a load
// fills. A test unit always fills.
struct AdUnit {
    std::string id;
    AdFormat format = AdFormat::Interstitial;
    double loadDelay = 1;
    double fillRate = 1;
    bool test = false;
    // What each impression earns (millionths of a dollar).
    std::int64_t valueMicros = 0;
};

// A mediation adapter as the network's start-up reports it.
struct AdapterStatus {
    std::string name;
    bool ready = false;
    std::string description;
};

// One house advert: what its full-screen card and the banner strip show.
struct HouseCreative {
    std::string title;
    std::string body;
    std::string icon = "Star";  // an icon sprite's name
    std::string color = "#3D9BFF";
};

// The network's settings (Settings/AdNetwork.json): its units, its adapters, its creatives and the length of
// each full-screen countdown.
struct AdNetworkSettings {
    double initializeDelay = 0.5;
    double interstitialCountdown = 5;
    double rewardedCountdown = 10;
    double appOpenCountdown = 3;
    // A loaded full-screen advert may be shown for this long; after that it fails to show as expired.
    double fullScreenLifetime = 3600;
    std::uint32_t seed = 1;
    std::vector<AdapterStatus> adapters;
    std::vector<HouseCreative> creatives;
    std::vector<AdUnit> units;

    // Throws ContentError naming the file and the field on bad content.
    static AdNetworkSettings Load(const std::string& resource = "Settings/AdNetwork");
    // Whether the content root has the network's settings (a content root without them has no adverts).
    static bool Present(const std::string& resource = "Settings/AdNetwork");
    const AdUnit* Unit(const std::string& id) const;
    double Countdown(AdFormat format) const;
};

}  // namespace engine::sdk
