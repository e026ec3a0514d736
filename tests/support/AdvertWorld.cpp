/*
 * Runs the ads manager and its four format wrappers against a simulated ad network, driven by one
 * Settings value. The constructor feeds that value to both sides: the JSON settings under a
 * temporary content root, and the units the network offers. The two sides match because both build
 * their ids with Unit. The content root and the offline flag are set through static calls and so
 * outlive the object, which is why the destructor restores the first and switches the second off.
 */
#include "support/AdvertWorld.h"

#include "engine/core/Resources.h"
#include "engine/platform/Application.h"
#include "engine/sdk/AdNetwork.h"
#include "services/pylon/AdsMngr.h"
#include "services/pylon/AppopenImp.h"
#include "services/pylon/BannerImp.h"
#include "services/pylon/IntersitialImp.h"
#include "services/pylon/Pylon.h"
#include "services/pylon/RewardedImp.h"

namespace testsupport {
namespace {

using engine::sdk::AdFormat;
constexpr AdFormat kFormats[] = {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen};

// Builds a JSON array of ids in index order, the same ids NetworkSettings registers. A comma goes
// before each entry but the first, and a count of 0 gives "[]".
std::string Units(AdFormat format, std::size_t count) {
    std::string list = "[";
    for (std::size_t i = 0; i < count; ++i) {
        list += (i ? ", \"" : "\"") + AdvertWorld::Unit(format, static_cast<int>(i)) + "\"";
    }
    return list + "]";
}

engine::sdk::AdNetworkSettings NetworkSettings(const AdvertWorld::Settings& settings) {
    engine::sdk::AdNetworkSettings network;
    network.initializeDelay = 0.1;
    network.rewardedCountdown = settings.rewardedCountdown;
    network.interstitialCountdown = settings.interstitialCountdown;
    network.appOpenCountdown = 3;
    network.fullScreenLifetime = 24 * 3600;
    network.adapters = {{"HouseAds", true, ""}};
    network.creatives = {{"TEST", "a house advert", "Star", "#3D9BFF"}};
    for (AdFormat format : kFormats) {
        network.units.push_back({engine::sdk::TestUnitId(format), format, settings.loadDelay, 1, true, 0});
        // Rate i serves unit i of each format, so the three default rates give every format its
        // test unit plus three others, 16 units in all.
        for (std::size_t i = 0; i < settings.fillRates.size(); ++i) {
            network.units.push_back({AdvertWorld::Unit(format, static_cast<int>(i)), format, settings.loadDelay,
                                     settings.fillRates[i], false, 1000});
        }
    }
    return network;
}

}  // namespace

std::string AdvertWorld::Unit(AdFormat format, int index) {
    return engine::sdk::ToString(format) + "-" + std::to_string(index);
}

AdvertWorld::AdvertWorld(Settings settings) : previousRoot_(engine::Resources::Root()) {
    auto flag = [](bool value) { return value ? "true" : "false"; };
    const std::size_t units = settings.fillRates.size();
    content_.Write("Settings/Ads.json",
                   std::string("{\"testAds\": ") + flag(settings.testAds) + ", \"appOpenOnLoad\": " +
                       flag(settings.appOpenOnLoad) + ", \"appOpentime\": " + std::to_string(settings.appOpentime) +
                       ", \"adLimit\": " + flag(settings.adLimit) + ", \"adLimitTime\": " +
                       std::to_string(settings.adLimitTime) + ", \"bannerId\": " + Units(AdFormat::Banner, units) +
                       ", \"intersitialId\": " + Units(AdFormat::Interstitial, units) +
                       ", \"rewardId\": " + Units(AdFormat::Rewarded, units) +
                       ", \"AppopenId\": " + Units(AdFormat::AppOpen, units) + "}");
    // The settings file is already written here, and the root is switched before the components
    // that depend on it are added.
    engine::Resources::SetRoot(content_.str());
    engine::Application::SetOffline(false);
    world.AddSubsystem<engine::sdk::AdNetwork>(world, NetworkSettings(settings));
    engine::GameObject& object = world.CreateObject("Pylon");
    // Kept inactive while it is put together, so that it becomes active only once all five
    // components are on it.
    object.SetActive(false);
    pylon = PylonSdk::Pylon::instance();
    ads = &object.AddComponent<PylonSdk::AdsMngr>();
    object.AddComponent<PylonSdk::BannerImp>();
    object.AddComponent<PylonSdk::IntersitialImp>();
    object.AddComponent<PylonSdk::RewardedImp>();
    object.AddComponent<PylonSdk::AppopenImp>();
    object.SetActive(true);
}

AdvertWorld::~AdvertWorld() {
    engine::Application::SetOffline(false);
    engine::Resources::SetRoot(previousRoot_);
}

engine::sdk::AdNetwork& AdvertWorld::network() { return *world.GetSubsystem<engine::sdk::AdNetwork>(); }

void AdvertWorld::Seconds(double seconds) {
    // Adding 0.5 rounds to the nearest whole frame: 3.2 / 0.02 may come out just under 160, and a
    // plain cast would then drop a frame.
    for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) world.Frame(0.02);
}

// The first 0.1 equals the network's initializeDelay. The total of 3.2 s is fixed and does not
// grow with a longer loadDelay.
void AdvertWorld::StartAndLoad() { Seconds(0.1 + 0.1 + 3); }

void AdvertWorld::PressClose() { network().CloseShowing(); }

}  // namespace testsupport
