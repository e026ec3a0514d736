#include <gtest/gtest.h>

#include "engine/core/RunStats.h"
#include "engine/sdk/AdNetwork.h"
#include "services/pylon/AdsMngr.h"
#include "services/pylon/Pylon.h"
#include "support/GameRun.h"
#include "support/LogCapture.h"

using engine::sdk::AdFormat;

namespace {
engine::sdk::AdNetwork& Network(testsupport::GameRun& run) {
    return *run.world().GetSubsystem<engine::sdk::AdNetwork>();
}
}  // namespace

// With the adverts on, the bot closes the cold-start advert, watches the multiplier's rewarded advert every
// second level, and plays on: the countdowns pass in game time and no advert keeps a level from ending.
TEST(AdvertsFlowTest, TheBotPlaysThreeLevelsThroughTheAdvertsOfTheHouseNetwork) {
    testsupport::LogCapture log;
    testsupport::GameRun run({"--autoplay"}, CRUSHWELL_ASSET_DIR, testsupport::GameRun::Adverts::On);
    engine::Log::SetThreshold(engine::LogLevel::Info);
    ASSERT_TRUE(run.Until([] { return engine::RunStats::levelsCompleted() >= 3; }, static_cast<int>(900 / 0.02)));
    ASSERT_NE(PylonSdk::Pylon::instance(), nullptr);
    EXPECT_TRUE(PylonSdk::Pylon::instance()->adsMngr->isInitialized);
    EXPECT_EQ(Network(run).shownCount(AdFormat::AppOpen), 1);
    EXPECT_TRUE(log.Contains("$$ App open ad full screen content closed."));
    EXPECT_GE(Network(run).shownCount(AdFormat::Banner), 1);
    EXPECT_GE(Network(run).shownCount(AdFormat::Rewarded), 1);
    EXPECT_TRUE(log.Contains("rv_BrickMultiplierLevelComplete"));
}

// Offline the game says so on every advert path and plays on; the loading screen does not wait for an advert
// that cannot come.
TEST(AdvertsFlowTest, OfflineEveryAdvertPathSaysSoAndTheLevelsGoOn) {
    testsupport::LogCapture log;
    testsupport::GameRun run({"--autoplay"});
    engine::Log::SetThreshold(engine::LogLevel::Info);
    ASSERT_TRUE(run.Until([] { return engine::RunStats::levelsCompleted() >= 2; }, static_cast<int>(600 / 0.02)));
    EXPECT_TRUE(log.Contains("$$ Ads SDK not initialized : Internet not availabe"));
    EXPECT_TRUE(log.Contains("$$ No Banner Ad  : Internet not availabe"));
    EXPECT_TRUE(log.Contains("$$ No Intersitial Ad  : Internet not availabe"));
    EXPECT_EQ(Network(run).shownCount(AdFormat::Interstitial) + Network(run).shownCount(AdFormat::Rewarded), 0);
}
