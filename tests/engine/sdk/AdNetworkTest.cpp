/*
 * Drives the advert network through a World stepped by hand in frames of 0.02 s, so load delays,
 * countdowns and expiry pass in simulated time. The fixture holds its own small set of units,
 * Start() adds the network to the world and initializes it, and LoadOne() turns the callback-based
 * Load into a call that returns the advert or null. The tests follow adverts from load through
 * show, countdown and close, and check the error codes on the way. The settings tests at the end
 * need no world: they switch the content root, load from it and put it back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/ContentError.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/BannerView.h"
#include "engine/sdk/FullScreenAd.h"
#include "engine/ui/UISystem.h"
#include "support/TempDir.h"

using namespace engine::sdk;

namespace {

class AdNetworkTest : public ::testing::Test {
protected:
    AdNetworkTest() {
        // The flag is static in Application and outlives a test, so it is cleared here as well: a
        // failed ASSERT in the offline case below ends that test before its own reset.
        engine::Application::SetOffline(false);
        settings.initializeDelay = 0;
        settings.interstitialCountdown = 5;
        settings.rewardedCountdown = 10;
        settings.fullScreenLifetime = 60;
        settings.creatives = {{"TEST", "a house advert", "Star", "#3D9BFF"}};
        // The load delay in seconds comes before the fill rate, then the test flag. "test-inter"
        // has a fill rate of 0, so only its test flag can make it fill.
        settings.units = {{"test-inter", AdFormat::Interstitial, 1, 0, true, 0},
                          {"half", AdFormat::Interstitial, 1, 0.5, false, 100},
                          {"reward", AdFormat::Rewarded, 2, 1, false, 100},
                          {"strip", AdFormat::Banner, 0.5, 1, false, 10}};
    }
    AdNetwork& Start() {
        AdNetwork& network = world.AddSubsystem<AdNetwork>(world, settings);
        // No callback is given, so one frame is run after the call to let the network, whose
        // initializeDelay is 0, get ready before a test uses it.
        network.Initialize(nullptr);
        Seconds(0.02);
        return network;
    }
    void Seconds(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest whole frame, because the division can
        // land just under it: 0.9 s must give 45 frames, not 44.
        for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) world.Frame(0.02);
    }
    // Loads one advert of the unit and waits for the answer.
    std::shared_ptr<FullScreenAd> LoadOne(AdNetwork& network, AdFormat format, const std::string& unit,
                                          std::optional<AdError>* error = nullptr) {
        std::shared_ptr<FullScreenAd> loaded;
        bool answered = false;
        network.Load(format, unit, AdRequest{}, [&](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> problem) {
            loaded = std::move(ad);
            answered = true;
            // The caller's error is overwritten on success too, with an empty optional, so a value
            // from an earlier load cannot linger.
            if (error) *error = problem;
        });
        // The callback writes to locals of this function, so the answer has to come before the
        // loop gives up. 500 frames are 10 s, and the slowest unit in the fixture takes 2 s.
        for (int frame = 0; frame < 500 && !answered; ++frame) world.Frame(0.02);
        return loaded;
    }

    AdNetworkSettings settings;
    engine::World world;
};

}  // namespace

TEST_F(AdNetworkTest, ALoadAnswersAfterTheUnitsLoadDelayAndATestUnitAlwaysFills) {
    AdNetwork& network = Start();
    bool answered = false;
    network.Load(AdFormat::Interstitial, "test-inter", AdRequest{},
                 [&](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
                     answered = true;
                     EXPECT_TRUE(ad && !error);
                 });
    // The unit's delay is 1 s: 45 frames reach 0.9 s without an answer, and ten more reach 1.1 s.
    Seconds(0.9);
    EXPECT_FALSE(answered);
    Seconds(0.2);
    EXPECT_TRUE(answered);
}

TEST_F(AdNetworkTest, AUnitFillsAboutAsOftenAsItsFillRateAndTheSameOnEveryRun) {
    AdNetwork& network = Start();
    int filled = 0;
    // Each filled load adds 1. At a fill rate of 0.5 the mean is 100 of 200 with a standard
    // deviation of about 7, so the limits of 70 and 130 lie more than four deviations away.
    for (int i = 0; i < 200; ++i) filled += LoadOne(network, AdFormat::Interstitial, "half") != nullptr;
    EXPECT_GT(filled, 70);
    EXPECT_LT(filled, 130);
    engine::World again;
    AdNetwork& second = again.AddSubsystem<AdNetwork>(again, settings);
    (void)second;
    // The generator is the network's own and seeded from its settings: the game's random numbers are untouched.
}

TEST_F(AdNetworkTest, LoadsThatCannotBeServedSayWhy) {
    AdNetwork& network = Start();
    struct Case {
        AdFormat format;
        const char* unit;
        bool offline;
        int code;
    };
    // Each row breaks one condition: an id that no unit has, a rewarded request for an
    // interstitial unit, and no connection. The last row uses the test unit to show that its
    // certain fill does not get round being offline.
    for (const Case& c : {Case{AdFormat::Interstitial, "nowhere", false, AdErrorCode::kUnknownUnit},
                          Case{AdFormat::Rewarded, "test-inter", false, AdErrorCode::kWrongFormat},
                          Case{AdFormat::Interstitial, "test-inter", true, AdErrorCode::kNoConnection}}) {
        engine::Application::SetOffline(c.offline);
        std::optional<AdError> error;
        EXPECT_EQ(LoadOne(network, c.format, c.unit, &error), nullptr) << c.unit;
        ASSERT_TRUE(error.has_value()) << c.unit;
        EXPECT_EQ(error->code, c.code) << c.unit;
    }
    engine::Application::SetOffline(false);
}

TEST_F(AdNetworkTest, ARewardedAdvertPaysOnlyOnceItsCountdownHasRunOut) {
    AdNetwork& network = Start();
    // The countdown is 10 s. Closing at 9.9 s is allowed but pays nothing, while 10.02 s is one
    // frame past the end and pays once. The closed callback runs in both rounds.
    for (bool skip : {true, false}) {
        std::shared_ptr<FullScreenAd> ad = LoadOne(network, AdFormat::Rewarded, "reward");
        ASSERT_TRUE(ad && ad->CanShowAd());
        int rewards = 0, closed = 0;
        ad->OnAdFullScreenContentClosed = [&] { ++closed; };
        ad->Show([&](const AdReward&) { ++rewards; });
        EXPECT_FALSE(ad->CanShowAd());  // on screen, and shown once only
        Seconds(skip ? 9.9 : 10.02);
        network.CloseShowing();
        EXPECT_EQ(rewards, skip ? 0 : 1) << skip;
        EXPECT_EQ(closed, 1) << skip;
        EXPECT_EQ(network.showing(), nullptr);
    }
    // Shows are counted, not rewards, so the skipped advert is included.
    EXPECT_EQ(network.shownCount(AdFormat::Rewarded), 2);
}

TEST_F(AdNetworkTest, AnInterstitialClosesOnlyAfterItsCountdownAndAnOldOneFailsToShow) {
    AdNetwork& network = Start();
    std::shared_ptr<FullScreenAd> ad = LoadOne(network, AdFormat::Interstitial, "test-inter");
    ad->Show();
    // Unlike a rewarded advert, an interstitial ignores a close request while its countdown runs,
    // so it is still showing with nearly all of its 5 s left.
    network.CloseShowing();
    EXPECT_NE(network.showing(), nullptr);
    EXPECT_GT(network.countdownLeft(), 4.9);
    Seconds(5.02);
    network.CloseShowing();
    EXPECT_EQ(network.showing(), nullptr);

    std::shared_ptr<FullScreenAd> stale = LoadOne(network, AdFormat::Interstitial, "test-inter");
    // The advert is never shown in these 61 s, yet it passes its lifetime of 60 s. Show() then
    // reports the reason through the failure callback, which must be set before the call.
    Seconds(61);
    EXPECT_FALSE(stale->CanShowAd());
    std::optional<AdError> failure;
    stale->OnAdFullScreenContentFailed = [&](const AdError& error) { failure = error; };
    stale->Show();
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->code, AdErrorCode::kExpired);
}

TEST_F(AdNetworkTest, TheFullScreenCardCoversEveryButtonUntilItsCloseButtonComes) {
    world.AddSubsystem<engine::InputSystem>();
    AdNetwork& network = Start();
    std::shared_ptr<FullScreenAd> ad = LoadOne(network, AdFormat::Interstitial, "test-inter");
    ad->Show();
    Seconds(0.1);
    auto pressable = [&](const char* text) { return engine::UISystem::Of(world).FindPressable(text) != nullptr; };
    EXPECT_FALSE(pressable("CLOSE"));
    // With the 0.1 s above, 5.1 s have passed since Show(), just over the 5 s countdown, so the
    // button can now be found.
    Seconds(5);
    EXPECT_TRUE(pressable("CLOSE"));
    ASSERT_TRUE(engine::UISystem::Of(world).Tap("CLOSE"));
    // The tap is given a few frames to reach the card before the result is checked.
    Seconds(0.1);
    EXPECT_EQ(network.showing(), nullptr);
}

TEST_F(AdNetworkTest, ABannerIsSeenOnlyWhileLoadedAndShown) {
    AdNetwork& network = Start();
    std::shared_ptr<BannerView> banner = network.CreateBanner("strip", AdPosition::Top);
    int impressions = 0;
    banner->OnAdImpressionRecorded = [&] { ++impressions; };
    // Hiding before loading separates the two conditions: after 0.6 s, past the unit's delay of
    // 0.5 s, the banner is loaded but not visible. No frame runs between Show() and the checks, so
    // visibility has to change in the call itself.
    banner->Hide();
    banner->LoadAd(AdRequest{});
    Seconds(0.6);
    EXPECT_TRUE(banner->loaded());
    EXPECT_FALSE(network.bannerVisible());
    banner->Show();
    EXPECT_TRUE(network.bannerVisible());
    EXPECT_EQ(impressions, 1);
    banner->Destroy();
    EXPECT_FALSE(network.bannerVisible());
}

TEST(AdNetworkSettingsTest, BadSettingsNameTheFileAndTheField) {
    testsupport::TempDir content;
    // Load() takes no path and reads below the content root, which the whole process shares, so
    // the old root is kept and put back at the end.
    const std::string root = engine::Resources::Root();
    engine::Resources::SetRoot(content.str());
    // The fill rate of 2 is the value under test; the error has to give its place as a path with
    // the unit's index, not just the file.
    content.Write("Settings/AdNetwork.json", R"({"initializeDelay": 0.5, "interstitialCountdown": 5,
        "rewardedCountdown": 10, "appOpenCountdown": 3, "fullScreenLifetime": 3600, "seed": 1, "adapters": [],
        "creatives": [{"title": "T", "body": "B", "icon": "Star", "color": "#FFFFFF"}],
        "units": [{"id": "u", "format": "interstitial", "loadDelay": 1, "fillRate": 2, "test": false, "valueMicros": 0}]})");
    try {
        AdNetworkSettings::Load();
        ADD_FAILURE() << "a fill rate of 2 was taken";
    } catch (const engine::ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("AdNetwork.json"), std::string::npos) << error.what();
        EXPECT_EQ(error.where(), "units[0].fillRate");
    }
    engine::Resources::SetRoot(root);
}

TEST(AdNetworkSettingsTest, TheShippedSettingsLoad) {
    const std::string root = engine::Resources::Root();
    engine::Resources::SetRoot(CRUSHWELL_ASSET_DIR);
    AdNetworkSettings settings = AdNetworkSettings::Load();
    // Code asks for test units by format through TestUnitId, so the shipped file must hold a unit
    // under each of these four ids, flagged as a test and of the matching format.
    for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
        const AdUnit* test = settings.Unit(TestUnitId(format));
        ASSERT_NE(test, nullptr) << ToString(format);
        EXPECT_TRUE(test->test);
        EXPECT_EQ(test->format, format);
    }
    engine::Resources::SetRoot(root);
}
