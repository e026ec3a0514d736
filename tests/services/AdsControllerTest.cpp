#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/FullScreenAd.h"
#include "frame/Events/EventManager.h"
#include "frame/Shared/RewardAdData.h"
#include "services/AdsController.h"
#include "services/pylon/AdsMngr.h"
#include "services/pylon/RewardedImp.h"
#include "support/AdvertWorld.h"
#include "support/LogCapture.h"

using Keel::Events::EventManager;
using testsupport::AdvertWorld;

namespace {

// A screen that asked for a rewarded advert: what it heard.
struct Requester : IRewardAdHandler {
    std::vector<std::string> successes;
    std::vector<std::string> failures;
    void OnRewardAdSuccess(const std::string& placement) override { successes.push_back(placement); }
    void OnRewardAdFail(const std::string& placement) override { failures.push_back(placement); }
};

enum class Ending { WatchedToTheEnd, SkippedEarly, NotLoaded, Offline, FailedToShow };

struct Case {
    Ending ending;
    bool paid;
    const char* name;
};

class AdsControllerTest : public ::testing::TestWithParam<Case> {};

void Play(AdvertWorld& adverts, AdsController& controller, Requester& requester, Ending ending) {
    if (ending != Ending::NotLoaded) adverts.StartAndLoad();
    if (ending == Ending::Offline) engine::Application::SetOffline(true);
    if (ending == Ending::FailedToShow) adverts.ads->rewarded->rewardedAd->Destroy();
    (void)controller;
    EventManager::DoFireShowRewardAdEvent(RewardAdData(&requester, RewardedAdPlacement::VehicleUnlock));
    if (!adverts.network().showing()) return;
    adverts.Seconds(ending == Ending::SkippedEarly ? 4 : 10.1);
    adverts.PressClose();
}

}  // namespace

// Every rewarded request is answered exactly once: the reward when the advert was watched to its end, and
// otherwise a failure, so that no requester is left waiting on a screen it cannot leave.
TEST_P(AdsControllerTest, EveryRewardedRequestIsAnsweredOnce) {
    const Case c = GetParam();
    AdvertWorld adverts;
    AdsController controller;
    Requester requester;
    testsupport::LogCapture log;
    Play(adverts, controller, requester, c.ending);
    adverts.Seconds(1);
    EXPECT_EQ(requester.successes.size(), c.paid ? 1u : 0u);
    EXPECT_EQ(requester.failures.size(), c.paid ? 0u : 1u);
    const std::vector<std::string>& heard = c.paid ? requester.successes : requester.failures;
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard[0], "VehicleUnlock");
    EXPECT_EQ(log.Contains("rv_watched"), c.paid);
    EXPECT_EQ(log.Contains("rv_VehicleUnlock"), c.paid);
}

INSTANTIATE_TEST_SUITE_P(Endings, AdsControllerTest,
                         ::testing::Values(Case{Ending::WatchedToTheEnd, true, "WatchedToTheEnd"},
                                           Case{Ending::SkippedEarly, false, "SkippedEarly"},
                                           Case{Ending::NotLoaded, false, "NotLoaded"},
                                           Case{Ending::Offline, false, "Offline"},
                                           Case{Ending::FailedToShow, false, "FailedToShow"}),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

TEST(AdsControllerWithoutWrapperTest, ARequestWithNoServiceWrapperFailsAtOnce) {
    AdsController controller;
    Requester requester;
    EventManager::DoFireShowRewardAdEvent(RewardAdData(&requester, RewardedAdPlacement::BuildingPurchase));
    EXPECT_EQ(requester.failures, std::vector<std::string>{"BuildingPurchase"});
}

// The interstitial comes with the level's completion (the analytics manager asks for it); the level-complete
// screen's own request after "No Thanks" adds none, so a level never asks twice.
TEST(AdsControllerInterstitialTest, TheLevelCompleteScreensRequestShowsNoSecondInterstitial) {
    AdvertWorld adverts;
    AdsController controller;
    adverts.StartAndLoad();
    EventManager::DoFireShowInterstitialAdEvent(InterstitialAdPlacement::LevelComplete);
    EXPECT_EQ(adverts.network().showing(), nullptr);
    adverts.ads->ShowIntersitialAd();
    ASSERT_NE(adverts.network().showing(), nullptr);
    EXPECT_EQ(adverts.network().showing()->format(), engine::sdk::AdFormat::Interstitial);
}
