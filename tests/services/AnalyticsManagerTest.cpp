/*
 * Fires the game's events and checks which analytics events and log lines come out, in which order
 * and with which level number. The fixture answers the manager's question for the current level
 * from a plain counter. A completion arrives after the counter has advanced and reports it as it
 * is, while start, restart and failure report one more. Log lines are told apart by prefix:
 * ANALYTICS for the manager, ## for the service wrapper and $$ for the ads manager.
 */
#include "services/AnalyticsManager.h"

#include <gtest/gtest.h>

#include "frame/Events/EventManager.h"
#include "frame/Events/Handler.h"
#include "services/pylon/BeaconMngr.h"
#include "services/pylon/Pylon.h"
#include "support/LogCapture.h"
#include "support/ScopedAnalytics.h"

using Keel::Events::EventManager;
using Keel::Events::Handler;
using testsupport::LogCapture;
using testsupport::ScopedAnalytics;
using Names = std::vector<std::string>;

namespace {

struct LevelCounter {
    int level = 0;
    int CurrentLevel() { return level; }
};

class AnalyticsManagerTest : public ::testing::Test {
protected:
    AnalyticsManagerTest() {
        // The ready flag is static, so the destructor has to clear it for later tests.
        PylonSdk::BeaconMngr::isInitialized = true;
        EventManager::OnGetCurrentLevel += Handler(&counter, &LevelCounter::CurrentLevel);
    }
    // The body runs before the members are destroyed, so the handler is removed while the counter
    // still exists.
    ~AnalyticsManagerTest() override {
        EventManager::OnGetCurrentLevel -= Handler(&counter, &LevelCounter::CurrentLevel);
        PylonSdk::BeaconMngr::isInitialized = false;
    }

    ScopedAnalytics analytics;
    LevelCounter counter;
    AnalyticsManager manager;
};

TEST_F(AnalyticsManagerTest, ACompletionAtCounterFourSendsLevelFourAndTheNextStartLevelFive) {
    counter.level = 4;  // already advanced by the completion
    EventManager::DoFireGameCompleteEvent();
    EventManager::DoFireStartGameEvent();
    // Both events read counter 4: the completion sends 4, the start 4 + 1 = 5.
    EXPECT_EQ(analytics.Names(),
              (Names{"level_up(success=1,level=4)", "LevelComplete_4", "level_start(level=5)", "LevelStart_5"}));
}

TEST_F(AnalyticsManagerTest, AFailureOfTheLevelCountedTwoSendsStartThenEndForLevelThree) {
    counter.level = 2;
    EventManager::DoFireFailGameEvent();
    // No start event was fired here; the failure sends the level_start itself, ahead of its
    // level_end.
    EXPECT_EQ(analytics.Names(), (Names{"level_start(level=3)", "level_end(success=0,level=3)", "LevelFail_3"}));
}

TEST_F(AnalyticsManagerTest, RestartsAndFailuresCountAttemptsAndACompletionStartsThemAgain) {
    counter.level = 0;
    LogCapture log;
    EventManager::DoFireRestartGameEvent();
    EventManager::DoFireFailGameEvent();
    // Attempts begin at 1. The restart logs attempt 1 and raises it to 2, the failure logs 2 and
    // raises it to 3.
    EXPECT_EQ(manager.attempts(), 3);
    EventManager::DoFireStartGameEvent();
    // Advanced before the completion, as in the game, so all four lines name level 1.
    counter.level = 1;
    EventManager::DoFireGameCompleteEvent();
    // The start and the completion both logged attempt 3; the completion then set the count back
    // to 1.
    EXPECT_EQ(manager.attempts(), 1);
    EXPECT_EQ(log.After("ANALYTICS: "),
              (Names{"LogLevelRestartEvent -> Level 1, Attempt 1", "LogLevelFailEvent -> Level 1, Attempt 2",
                     "LogLevelStartEvent -> Level 1, Attempt 3", "LogLevelCompleteEvent -> Level 1, Attempt 3"}));
    // A restart sends its own name alone, without a level_start.
    EXPECT_EQ(analytics.Names(), (Names{"LevelRestart_1", "level_start(level=1)", "level_end(success=0,level=1)",
                                        "LevelFail_1", "level_start(level=1)", "LevelStart_1",
                                        "level_up(success=1,level=1)", "LevelComplete_1"}));
}

TEST_F(AnalyticsManagerTest, TheCompletionAsksForTheInterstitialAfterItsEvents) {
    counter.level = 3;
    LogCapture log;
    EventManager::DoFireGameCompleteEvent();
    // Positions are stored as index + 1, so 0 means that no such line was found.
    std::size_t lastEvent = 0, advert = 0;
    for (std::size_t i = 0; i < log.lines.size(); ++i) {
        if (log.lines[i].text == "## LevelComplete_3") lastEvent = i + 1;
        // rfind with position 0 matches at the start of the line and nowhere else.
        if (log.lines[i].text.rfind("$$ ", 0) == 0) advert = i + 1;
    }
    ASSERT_GT(lastEvent, 0u);
    EXPECT_GT(advert, lastEvent);  // the ads manager's own line, after the events
}

TEST_F(AnalyticsManagerTest, TheRewardedLogLineNamesTheNextLevelExceptForTheUpgradeCard) {
    counter.level = 6;
    LogCapture log;
    manager.LogRewardedAdShowEvent(RewardedAdPlacement::VehicleUnlock);
    manager.LogRewardedAdShowEvent(RewardedAdPlacement::VehicleUpgrade);
    manager.LogInterstitialShownEvent(InterstitialAdPlacement::LevelComplete);
    // With the counter at 6, the unlock names level 7, while the upgrade card and the interstitial
    // name level 6.
    EXPECT_EQ(log.After("ANALYTICS: "), (Names{"LogRewardedAdShowEvent -> Level 7", "LogRewardedAdShowEvent -> Level 6",
                                               "LogInterstitialShownEvent -> Level 6"}));
    // These three calls write log lines and send no event.
    EXPECT_TRUE(analytics.Names().empty());
}

// Losing the studio's data is worse than a late upload: an event raised before the service is ready is
// queued, with one line in the log that says so.
TEST_F(AnalyticsManagerTest, WithTheServiceNotReadyAnUpgradePurchaseIsQueuedWithOneLogLine) {
    // Undoes what the constructor set; the destructor leaves the flag false anyway, so nothing
    // needs restoring.
    PylonSdk::BeaconMngr::isInitialized = false;
    LogCapture log;
    PylonSdk::Pylon::instance()->beaconMngr->analytics->LogEvent("Speed_Upgrade");
    EXPECT_EQ(log.After("## "), (Names{"Analytics SDK not initialized, event queued: Speed_Upgrade"}));
    // The event is still recorded although the service was not ready.
    EXPECT_EQ(analytics.Names(), (Names{"Speed_Upgrade"}));
}

TEST_F(AnalyticsManagerTest, EachWrapperCallWritesItsLogLine) {
    auto& sender = *PylonSdk::Pylon::instance()->beaconMngr->analytics;
    LogCapture log;
    sender.LogEvent("rv_watched");
    sender.LogEvent("custom", "score", 12);
    sender.LogLevelStartedEvent(2);
    sender.LogLevelCompleteEvent(2);
    sender.LogLevelFailedEvent(2);
    // The wrapper passes level 2 through unchanged; adding one is the manager's part.
    EXPECT_EQ(log.After("## "), (Names{"rv_watched", "custom : score : 12", "EventLevelStart : ParameterLevel : 2",
                                       "EventLevelUp : ParameterLevel : 2", "EventLevelEnd : ParameterLevel : 2"}));
    EXPECT_EQ(analytics.Names()[1], "custom(score=12)");
}

}  // namespace
