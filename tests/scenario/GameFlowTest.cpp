/*
 * Follows the game's life cycle on a small test mode: start-up, completion, failure, pausing and a
 * developer start at a later level. Tests fire hub events and then read the loaded scenes, the
 * stored counters and whether the mode's object is active. Some effects come within the event call
 * and others only after a delay, so the places where time is advanced are part of what is checked.
 */
#include <gtest/gtest.h>

#include "data/DatabaseManager.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "frame/Events/EventManager.h"
#include "frame/Game/ApplicationController.h"
#include "frame/Game/GameController.h"
#include "support/ContentOverlay.h"
#include "support/GameRun.h"
#include "support/LogCapture.h"
#include "testgame/TestGameController.h"

using Keel::Database::DatabaseManager;
using Keel::Events::EventManager;
using Keel::Events::Handler;

namespace {

// Counts notifications of the hub.
struct Counter {
    // The counter is a plain struct, so nothing unsubscribes it by itself: the test that adds the
    // handler also removes it.
    int pauses = 0;
    void OnPause() { ++pauses; }
};

class GameFlowTest : public ::testing::Test {
protected:
    TestGameController* Mode() { return run.world().FindObjectOfType<TestGameController>(true); }
    // A mode can exist and still be inactive, as after a failed level, so finding one is not
    // enough.
    bool ModeShown() {
        auto* mode = Mode();
        return mode && mode->gameObject().activeSelf();
    }
    testsupport::GameRun run{{}, testsupport::TestGameAssets()};
};

TEST_F(GameFlowTest, StartUpLoadsTheMainSceneThenTheFirstLevelsModeAdditively) {
    ASSERT_TRUE(run.Until([&] { return ModeShown(); }));
    EXPECT_TRUE(run.world().scenes().GetSceneByName("Gameplay").isLoaded());
    // The loading scene is gone while the main scene stays beside the mode's own, which is the
    // active one.
    EXPECT_FALSE(run.world().scenes().GetSceneByName("Loading").isLoaded());
    EXPECT_TRUE(run.world().scenes().GetSceneByName("TestGame").isLoaded());
    EXPECT_EQ(run.world().scenes().GetActiveScene().name(), "TestGame");
    EXPECT_EQ(Mode()->dataModel().GameType().GameName, "TestGame");
}

TEST_F(GameFlowTest, ACompletedLevelAdvancesTheCountersUnloadsAfterTheDelaysAndTheNextLoadsAtOnce) {
    ASSERT_TRUE(run.Until([&] { return ModeShown(); }));
    EventManager::DoFireGameCompleteEvent();
    // The counters change within the event call, before any frame runs. The third is stored under
    // the mode's own name.
    EXPECT_EQ(DatabaseManager::GetInt("TotalLevelsPassed", 0), 1);
    EXPECT_EQ(DatabaseManager::GetInt("CurrentLevel", 0), 1);
    EXPECT_EQ(DatabaseManager::GetInt("TestGame", 0), 1);
    run.Seconds(4.0);
    EXPECT_TRUE(ModeShown());  // the end screen's delay is still running
    // Together 4.6 s: the mode is still there at 4.0 and gone by now.
    run.Seconds(0.6);
    EXPECT_FALSE(ModeShown());
    EXPECT_EQ(run.world().scenes().GetActiveScene().name(), "Gameplay");
    // The next level's mode is bound: everything from pre-load to post-load runs within the call.
    EventManager::DoFirePreLoadGameEvent();
    EXPECT_TRUE(ModeShown());
    // One level has been passed and ids count from 1, so the next is 2.
    EXPECT_EQ(Mode()->dataModel().LevelId(), 2);
}

TEST_F(GameFlowTest, AFailedLevelIsLoadedAgainAndWaitsForTheRestart) {
    ASSERT_TRUE(run.Until([&] { return ModeShown(); }));
    // Copied out, because the controller is replaced when the level is loaded again.
    int levelId = Mode()->dataModel().LevelId();
    {
        testsupport::LogCapture quiet;  // the fail screen arrives with the screens
        EventManager::DoFireFailGameEvent();
        run.Seconds(4.1);
    }
    EXPECT_FALSE(ModeShown());  // unloaded and loaded again, but its post-load is held back
    // This reads through the mode, so it must exist although it is not shown: the same level is
    // loaded and waits.
    EXPECT_EQ(Mode()->dataModel().LevelId(), levelId);
    // A failure does not count as a passed level.
    EXPECT_EQ(DatabaseManager::GetInt("TotalLevelsPassed", 0), 0);
    EventManager::DoFireRestartGameEvent();
    EXPECT_TRUE(ModeShown());
}

TEST(GameFlowStartTest, PausingBeforeStartUpHasFinishedFiresNothing) {
    testsupport::GameRun run;
    Counter counter;
    EventManager::OnApplicationPause += Handler(&counter, &Counter::OnPause);
    engine::Application::RaisePause(true);  // still in the loading scene
    EXPECT_EQ(counter.pauses, 0);
    // Existence is tested first, since the controller is not there while the loading scene is
    // still up.
    ASSERT_TRUE(run.Until([&] { return run.world().FindObjectOfType<Keel::ApplicationController>() &&
                                       run.world().FindObjectOfType<Keel::ApplicationController>()->isGameLoaded(); }));
    engine::Application::RaisePause(true);
    // The total is 1, so the early pause was dropped and not kept back for later.
    EXPECT_EQ(counter.pauses, 1);
    EventManager::OnApplicationPause -= Handler(&counter, &Counter::OnPause);
}

}  // namespace

namespace {

TEST(DevLevelTest, DeveloperModeStartsAtALaterLevel) {
    testsupport::GameRun run({"--dev", "--level", "3"}, testsupport::TestGameAssets());
    ASSERT_TRUE(run.Until([&] {
        auto* mode = run.world().FindObjectOfType<TestGameController>(true);
        return mode && mode->gameObject().activeSelf();
    }));
    // Starting at 3 is stored as three levels passed, just as if they had been played.
    EXPECT_EQ(DatabaseManager::GetInt("TotalLevelsPassed", 0), 3);
    EXPECT_EQ(EventManager::DoFireGetCurrentLevelEvent(), 3);
    // The fourth test level's record plays next.
    EXPECT_EQ(run.world().FindObjectOfType<TestGameController>(true)->dataModel().LevelId(), 4);
}

}  // namespace
