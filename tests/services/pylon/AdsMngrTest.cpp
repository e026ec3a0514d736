/*
 * Plays the advert manager against a simulated ad network and a simulated clock, looking at which
 * advert is on screen, which unit is asked for next and what is logged. AdvertWorld builds the
 * manager from a Settings value, StartAndLoad brings it to the point where adverts have had time
 * to load, and Seconds and PressClose stand for the passing of time and the player. The covered
 * ground is the pause between adverts, the retries after failed loads, the cold-start gate of the
 * loading screen, and the offline and bad-settings paths. Where a LogCapture is made matters: it
 * counts only lines logged after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/BannerView.h"
#include "engine/sdk/FullScreenAd.h"
#include "services/pylon/AdsMngr.h"
#include "services/pylon/AppopenImp.h"
#include "services/pylon/BannerImp.h"
#include "services/pylon/IntersitialImp.h"
#include "services/pylon/RewardedImp.h"
#include "support/AdvertWorld.h"
#include "support/LogCapture.h"

using engine::sdk::AdFormat;
using PylonSdk::AdsMngr;
using testsupport::AdvertWorld;
using testsupport::LogCapture;

namespace {

// Compares whole lines, so a message that merely contains the text does not count.
bool Logged(const LogCapture& log, const std::string& line) {
    for (const LogCapture::Line& logged : log.lines) {
        if (logged.text == line) return true;
    }
    return false;
}

int Count(const LogCapture& log, const std::string& line) {
    int count = 0;
    for (const LogCapture::Line& logged : log.lines) count += logged.text == line;
    return count;
}

// With adLimit false no interstitial or app-open advert may show; with it true, adLimitTime is the
// pause in seconds after a closed advert.
AdvertWorld::Settings Limit(bool adLimit, double adLimitTime = 30) {
    AdvertWorld::Settings settings;
    settings.adLimit = adLimit;
    settings.adLimitTime = adLimitTime;
    return settings;
}

// Gives nullptr while no full-screen advert is on screen.
const engine::sdk::FullScreenAd* Showing(AdvertWorld& adverts) { return adverts.network().showing(); }

}  // namespace

TEST(AdsMngrTest, StartsTheNetworkAndLoadsEachFormatFromItsFirstUnit) {
    // Made before the advert world, so that the start-up lines are captured too.
    LogCapture log;
    AdvertWorld adverts;
    adverts.StartAndLoad();
    EXPECT_TRUE(adverts.ads->isInitialized);
    EXPECT_TRUE(Logged(log, "$$ Ads SDK initialized"));
    EXPECT_TRUE(Logged(log, "$$ HouseAds >> Initialized"));
    EXPECT_EQ(adverts.ads->inter->_adUnitId, AdvertWorld::Unit(AdFormat::Interstitial, 0));
    EXPECT_TRUE(adverts.ads->inter->IsAdReady());
    EXPECT_TRUE(adverts.ads->IsRewardedAdAvailable());
    EXPECT_TRUE(adverts.ads->appopen->IsAdAvailable());
}

TEST(AdsMngrTest, TestAdvertsLoadFromTheNetworksTestUnits) {
    AdvertWorld::Settings settings;
    settings.testAds = true;
    settings.fillRates = {0, 0, 0};  // production units would never fill; test units always do
    AdvertWorld adverts(settings);
    adverts.StartAndLoad();
    EXPECT_EQ(adverts.ads->rewarded->_adUnitId, engine::sdk::TestUnitId(AdFormat::Rewarded));
    EXPECT_TRUE(adverts.ads->IsRewardedAdAvailable());
}

TEST(AdsMngrTest, WithTheLimitOffNoInterstitialOrAppOpenAdvertShowsAndEachAttemptSaysWhy) {
    AdvertWorld adverts(Limit(false));
    adverts.StartAndLoad();
    LogCapture log;
    // Two attempts, because the reason must be logged each time and not only at the first refusal.
    for (int attempt = 0; attempt < 2; ++attempt) {
        adverts.ads->ShowIntersitialAd();
        adverts.ads->ShowAppOpenAd();
    }
    EXPECT_EQ(Showing(adverts), nullptr);
    EXPECT_EQ(Count(log, "$$ No Intersitial Ad  : Ad Limit Remote Config not Fetch"), 2);
    EXPECT_EQ(Count(log, "$$ No AppOen Ad  : Ad Limit Remote Config not Fetch"), 2);
}

TEST(AdsMngrTest, AClosedInterstitialStartsThePauseThatRefusesTheNextUntilItHasPassed) {
    AdvertWorld adverts(Limit(true, 30));
    adverts.StartAndLoad();
    LogCapture log;
    adverts.ads->ShowIntersitialAd();  // the first may show at once
    ASSERT_NE(Showing(adverts), nullptr);
    EXPECT_EQ(Showing(adverts)->format(), AdFormat::Interstitial);
    // Pressed too early on purpose: the advert has to stay until its countdown is over.
    adverts.PressClose();
    EXPECT_NE(Showing(adverts), nullptr) << "the close button comes only after the countdown";
    adverts.Seconds(5.1);
    adverts.PressClose();
    EXPECT_EQ(Showing(adverts), nullptr);
    EXPECT_TRUE(Logged(log, "$$ Interstitial ad full screen content closed."));
    EXPECT_TRUE(log.Contains("inter_watched"));  // the analytics event
    EXPECT_FALSE(adverts.ads->canShowAd);

    adverts.Seconds(10);  // the next level is done 10 s later
    adverts.ads->ShowIntersitialAd();
    EXPECT_EQ(Showing(adverts), nullptr);
    EXPECT_TRUE(Logged(log, "$$ No Intersitial Ad  : Ad limit"));

    // 10 + 20.9 = 30.9 s since the close, just past the 30 s pause. The refused attempt at 10 s
    // must not have restarted it, or the pause would last until 40 s.
    adverts.Seconds(20.9);
    EXPECT_TRUE(adverts.ads->canShowAd);
    adverts.ads->ShowIntersitialAd();
    ASSERT_NE(Showing(adverts), nullptr);
}

TEST(AdsMngrTest, ClosingARewardedAdvertAlsoStartsThePause) {
    AdvertWorld adverts(Limit(true, 30));
    adverts.StartAndLoad();
    bool paid = false;
    adverts.ads->ShowRewardedAd([&] { paid = true; }, "BuildingPurchase");
    adverts.Seconds(10.1);
    adverts.PressClose();
    EXPECT_TRUE(paid);
    EXPECT_FALSE(adverts.ads->canShowAd);
    LogCapture log;
    // The pause belongs to the manager and not to one format, so a rewarded advert closed a moment
    // ago holds back the interstitial.
    adverts.ads->ShowIntersitialAd();
    EXPECT_EQ(Showing(adverts), nullptr);
    EXPECT_TRUE(Logged(log, "$$ No Intersitial Ad  : Ad limit"));
}

// Two failures walk a three-unit list down, 0.5 s apart; the third starts the list again, not at once but after
// a pause that doubles each round, so that adverts come back once the network fills again.
TEST(AdsMngrTest, FailedLoadsWalkTheThreeUnitsThenTryAgainFromTheFirstAfterABackOff) {
    AdvertWorld::Settings settings;
    // One rate for each unit of a format; 0 means that the unit never fills. With no load delay a
    // failure follows its request at once, which leaves only the retry waits to time.
    settings.fillRates = {0, 0, 0};
    settings.loadDelay = 0;
    AdvertWorld adverts(settings);
    PylonSdk::IntersitialImp& inter = *adverts.ads->inter;
    LogCapture log;
    adverts.Seconds(0.16);  // started: the first unit failed
    // After a failure the id already names the unit to be tried next, so it is one ahead of the
    // number of requests made.
    EXPECT_EQ(inter._adUnitId, AdvertWorld::Unit(AdFormat::Interstitial, 1));
    EXPECT_EQ(Count(log, "$$ Requesting Interstitial Ad."), 1);
    adverts.Seconds(0.5);
    EXPECT_EQ(Count(log, "$$ Requesting Interstitial Ad."), 2);
    EXPECT_EQ(inter._adUnitId, AdvertWorld::Unit(AdFormat::Interstitial, 2));
    adverts.Seconds(0.5);
    EXPECT_EQ(Count(log, "$$ Requesting Interstitial Ad."), 3);
    EXPECT_EQ(Count(log, "$$ Failed to load interstitial ad with error : Code: 3, Message: No fill."), 3);
    // The third failure was the last unit's, so the next one is the first again.
    EXPECT_EQ(inter._adUnitId, AdvertWorld::Unit(AdFormat::Interstitial, 0));
    EXPECT_TRUE(Logged(log, "$$ Every interstitial ad unit failed : trying again from the first in 2 s"));

    // The third failure came about 1.1 s after the start, so the 2 s back-off ends at about 3.1 s.
    // The clock stands at 1.16 s: 1.9 s more reaches 3.06 s, just before the end, and the 0.2 s
    // below goes past it.
    adverts.Seconds(1.9);
    EXPECT_EQ(Count(log, "$$ Requesting Interstitial Ad."), 3);  // nothing more until the back-off has passed
    // Only the first unit can fill now, so the load succeeds only if the new round really begins
    // there.
    adverts.network().SetFillRate(AdvertWorld::Unit(AdFormat::Interstitial, 0), 1);
    adverts.Seconds(0.2);
    EXPECT_EQ(Count(log, "$$ Requesting Interstitial Ad."), 4);
    EXPECT_TRUE(inter.IsAdReady());
    // A successful load puts the delay back to its first value, so a later failure does not
    // inherit the doubled wait.
    EXPECT_DOUBLE_EQ(inter.retryDelay(), PylonSdk::AdFormatImp::kFirstRetryDelay);
}

TEST(AdsMngrTest, TheBackOffDoublesEachRoundUpToItsLongest) {
    AdvertWorld::Settings settings;
    // With a single unit each failure ends a round, so the waits follow each other without the 0.5
    // s steps between units.
    settings.fillRates = {0};
    settings.loadDelay = 0;
    LogCapture log;
    AdvertWorld adverts(settings);
    // Each round ends one wait after the last: 0.1 + 2 = 2.1, then + 4 = 6.1, and so on to 126.1 +
    // 64 = 190.1 s. Stopping at 190.5 s takes in the eighth round and no more.
    adverts.Seconds(190.5);  // rounds end at 0.1, 2.1, 6.1, 14.1, 30.1, 62.1, 126.1 and 190.1 s
    const std::string prefix = "$$ Every rewarded ad unit failed : trying again from the first in ";
    std::vector<std::string> waits;
    for (const LogCapture::Line& line : log.lines) {
        // rfind with position 0 matches only at the start of the line; what follows the prefix is
        // the wait, such as "8 s".
        if (line.text.rfind(prefix, 0) == 0) waits.push_back(line.text.substr(prefix.size()));
    }
    // The wait stops doubling at 64 s, and the repeated 64 s entries show that it stays there.
    EXPECT_EQ(waits, (std::vector<std::string>{"2 s", "4 s", "8 s", "16 s", "32 s", "64 s", "64 s", "64 s"}));
}

TEST(AdsMngrTest, AnAppOpenAdvertLoadedMoreThanFourHoursAgoIsNotShownAndANewOneLoads) {
    AdvertWorld adverts;
    adverts.StartAndLoad();
    PylonSdk::AppopenImp& appopen = *adverts.ads->appopen;
    ASSERT_TRUE(appopen.IsAdAvailable());
    // Moves the clock by 14401 s, one second over four hours, without running any frames, so
    // nothing can reload before the check below.
    adverts.world.clock().realtimeSinceStartup += 4 * 3600 + 1;
    EXPECT_FALSE(appopen.IsAdAvailable());
    LogCapture log;
    // Called on the format itself and not through the manager, so the advert's age decides here
    // and not the manager's limit.
    appopen.ShowAd();
    EXPECT_EQ(Showing(adverts), nullptr);
    EXPECT_TRUE(Logged(log, "$$ App open ad is not ready yet."));
    // The refused show also asks for a new advert: the request is out within 0.52 s and the advert
    // is ready 1.02 s after that.
    adverts.Seconds(0.52);
    EXPECT_TRUE(Logged(log, "$$ Requesting AppOpen Ad"));
    adverts.Seconds(1.02);
    EXPECT_TRUE(appopen.IsAdAvailable());
}

TEST(AdsMngrTest, TheBannerLoadsHiddenAndIsSeenOnlyFromTheNextShow) {
    AdvertWorld adverts;
    adverts.StartAndLoad();
    // The view pointer is tested first, so loaded() is never called on a banner that was not made.
    ASSERT_TRUE(adverts.ads->banner->_bannerView && adverts.ads->banner->_bannerView->loaded());
    EXPECT_FALSE(adverts.ads->bannerShown());
    EXPECT_FALSE(adverts.network().bannerVisible());
    adverts.ads->ShowBannerAd();
    EXPECT_TRUE(adverts.network().bannerVisible());
    // Exactly one showing: loading the banner hidden did not count as one.
    EXPECT_EQ(adverts.network().shownCount(AdFormat::Banner), 1);
    adverts.ads->HideBannerAd();
    EXPECT_FALSE(adverts.ads->bannerShown());
}

TEST(AdsMngrTest, TheColdStartAppOpenAdvertShowsWhileTheLoadingScreenWaitsAndClosingItOpensTheGate) {
    AdvertWorld::Settings settings;
    settings.appOpenOnLoad = true;
    settings.appOpentime = 6;
    AdvertWorld adverts(settings);
    EXPECT_FALSE(adverts.ads->ColdStartOver());
    adverts.StartAndLoad();
    ASSERT_NE(Showing(adverts), nullptr);
    EXPECT_EQ(Showing(adverts)->format(), AdFormat::AppOpen);
    // An advert on screen keeps the gate shut; the gate opens when it is closed, not when it
    // appears.
    EXPECT_FALSE(adverts.ads->ColdStartOver());
    adverts.Seconds(3.1);
    adverts.PressClose();
    EXPECT_TRUE(AdsMngr::appOpenColdStart);
    EXPECT_TRUE(adverts.ads->ColdStartOver());
}

// The loading screen stopped waiting before the advert came: play has begun, so it waits for the next cold
// start instead of covering the game.
TEST(AdsMngrTest, AnAppOpenAdvertThatLoadsAfterTheGateGaveUpIsKeptNotShown) {
    AdvertWorld::Settings settings;
    settings.appOpenOnLoad = true;
    settings.appOpentime = 1;
    // The advert needs 2 s to load while the gate waits only 1 s, so at 1.1 s the gate has given
    // up, and by 3.6 s the advert has arrived too late.
    settings.loadDelay = 2;
    AdvertWorld adverts(settings);
    adverts.Seconds(1.1);
    EXPECT_TRUE(adverts.ads->ColdStartOver());  // the gate gives up
    adverts.Seconds(2.5);
    EXPECT_TRUE(adverts.ads->appopen->IsAdAvailable());
    EXPECT_EQ(Showing(adverts), nullptr);
}

TEST(AdsMngrTest, OfflineEveryAdvertPathSaysTheInternetIsNotAvailableAndTheGateIsOpen) {
    LogCapture log;
    AdvertWorld adverts;
    // Set before StartAndLoad, so the start itself already finds no network and leaves the manager
    // uninitialised.
    engine::Application::SetOffline(true);
    adverts.StartAndLoad();
    EXPECT_FALSE(adverts.ads->isInitialized);
    EXPECT_TRUE(adverts.ads->ColdStartOver());  // nothing will come: the loading screen does not wait
    bool failed = false;
    adverts.ads->ShowBannerAd();
    adverts.ads->ShowIntersitialAd();
    adverts.ads->ShowAppOpenAd();
    // Offline, the failure callback must run and the reward callback must not: the caller is told
    // at once instead of waiting for an advert.
    adverts.ads->ShowRewardedAd([] { FAIL() << "no reward offline"; }, "VehicleUnlock", [&] { failed = true; });
    EXPECT_TRUE(failed);
    // These are compared as whole lines, so the spelling has to match the logged text letter for
    // letter.
    for (const char* line : {"$$ Ads SDK not initialized : Internet not availabe",
                             "$$ No Banner Ad  : Internet not availabe", "$$ No Intersitial Ad  : Internet not availabe",
                             "$$ No AppOpen Ad  : Internet not availabe", "$$ No Rewarded Ad  : Internet not availabe"}) {
        EXPECT_TRUE(Logged(log, line)) << line;
    }
    // Not one request may reach the network, not even one that would fail.
    EXPECT_EQ(adverts.network().loadCount(), 0);
}

TEST(AdsMngrTest, AdvertSettingsThatNameAUnitTheNetworkDoesNotServeStopTheRunNamingTheField) {
    // The fixture's network has units 0 to 2 only; a settings file naming unit 3 is refused.
    AdvertWorld::Settings settings;
    settings.fillRates = {1, 1, 1};
    AdvertWorld adverts(settings);
    engine::GameObject& second = adverts.world.CreateObject("Another");
    // Switched off before the component is added, so that the manager first starts at
    // SetActive(true) below, while the resource root points at the bad settings.
    second.SetActive(false);
    second.AddComponent<AdsMngr>();
    testsupport::TempDir bad;
    // The other ids are units the network does serve, so the interstitial id is the only one that
    // can be refused.
    bad.Write("Settings/Ads.json", R"({"testAds": false, "appOpenOnLoad": false, "appOpentime": 5, "adLimit": true,
        "adLimitTime": 30, "bannerId": ["banner-0"], "intersitialId": ["interstitial-3"], "rewardId": ["rewarded-0"],
        "AppopenId": ["appOpen-0"]})");
    // The root is shared by the whole process; it is kept here and put back directly after the
    // activation.
    const std::string root = engine::Resources::Root();
    engine::Resources::SetRoot(bad.str());
    LogCapture log;
    second.SetActive(true);
    engine::Resources::SetRoot(root);
    // The refusal is recorded on the world as its fatal error, and the message has to name both
    // the file and the field.
    ASSERT_TRUE(adverts.world.fatalError().has_value());
    EXPECT_NE(adverts.world.fatalError()->find("Settings/Ads.json: intersitialId"), std::string::npos)
        << *adverts.world.fatalError();
}
