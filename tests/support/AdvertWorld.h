#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/AdNetworkSettings.h"
#include "support/TempDir.h"

namespace PylonSdk {
class AdsMngr;
class Pylon;
}  // namespace PylonSdk

namespace testsupport {

// A world with the house ad network and the service wrapper's object (the ads manager and its four format
// wrappers), on advert settings of the test's choosing: for tests of the adverts without the whole game.
class AdvertWorld {
public:
    struct Settings {
        bool testAds = false;
        bool appOpenOnLoad = false;
        double appOpentime = 5;
        bool adLimit = true;
        double adLimitTime = 30;
        // Fill rate of each production unit of every format, first unit first: three units per format.
        std::vector<double> fillRates = {1, 1, 1};
        double loadDelay = 1;
        double rewardedCountdown = 10;
        double interstitialCountdown = 5;
    };

    explicit AdvertWorld(Settings settings);
    AdvertWorld() : AdvertWorld(Settings{}) {}
    ~AdvertWorld();

    engine::World world;
    PylonSdk::Pylon* pylon = nullptr;
    PylonSdk::AdsMngr* ads = nullptr;

    // Runs frames of 0.02 s for this long.
    void Seconds(double seconds);
    // Started, with each format's first advert loaded.
    void StartAndLoad();
    engine::sdk::AdNetwork& network();
    // The full-screen advert's close (or skip) button, pressed.
    void PressClose();
    // The id of a production unit: "<format>-<index>".
    static std::string Unit(engine::sdk::AdFormat format, int index);

private:
    TempDir content_;
    std::string previousRoot_;
};

}  // namespace testsupport
