/*
 * Plays the test-level mode through its screens, mostly inside the test process, by stepping a
 * game run and tapping buttons by name or caption. The fixture holds the run and the helpers that
 * find the mode, tap, and replay levels until the wanted result comes up; its tests then follow
 * the win and loss screens. Two further tests build their own runs, one to show that the sound and
 * haptic switches survive a restart on the same save, the other to follow autoplay over five
 * levels. The event manager, the audio volume and the current UI system are reached through static
 * calls, so runs follow one another and do not overlap.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameComposition.h"
#include "data/DatabaseManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Value.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISystem.h"
#include "frame/Events/EventManager.h"
#include "frame/Game/ApplicationController.h"
#include "frame/Game/GameController.h"
#include "screens/LevelEnd/LevelCompleteView.h"
#include "screens/MainMenu/MainMenuView.h"
#include "services/HapticController.h"
#include "services/SoundController.h"
#include "support/ContentOverlay.h"
#include "support/GameRun.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"
#include "testgame/TestGameController.h"
#include "ui/UIViewController.h"

using Keel::Database::DatabaseManager;
using Keel::Events::EventManager;

namespace {

class TestModeScreensTest : public ::testing::Test {
protected:
    // The `true` lets the search return inactive objects too; a test relies on that when it reads
    // `activeSelf()` as false after the level is unloaded.
    TestGameController* Mode() { return run.world().FindObjectOfType<TestGameController>(true); }
    // Each link is checked before the next is used, because callers poll this from the first
    // frames on, when the mode or its references may not be there yet.
    bool PlayShown() {
        auto* mode = Mode();
        return mode && mode->gameObject().activeSelf() && mode->GameRefs() && mode->GameRefs()->PlayButton &&
               mode->GameRefs()->PlayButton->activeInHierarchy();
    }
    Keel::UIView::UIViewController* Views() { return run.world().FindObjectOfType<Keel::UIView::UIViewController>(); }
    engine::UISystem& ui() { return *engine::UISystem::Current(); }
    bool Pressable(const std::string& text) { return ui().FindPressable(text) != nullptr; }
    // Taps like a player and lets the tap land.
    void Tap(const std::string& text) {
        // A failed assertion in a helper leaves only the helper, not the test that called it.
        ASSERT_TRUE(ui().Tap(text)) << text;
        run.Frames(3);
    }
    // Plays the test level until the coin falls the wanted way (the same level again after a loss).
    void PlayUntil(bool won) {
        // The result of a play is not chosen here, so the loop tries again, and the limit of 20
        // turns a run of unwanted results into a failure instead of an endless loop.
        for (int attempt = 0; attempt < 20; ++attempt) {
            ASSERT_TRUE(run.Until([&] { return PlayShown() && Pressable("PLAY"); }));
            const int passed = DatabaseManager::GetInt("TotalLevelsPassed", 0);
            Tap("PLAY");
            // The counter of passed levels tells the result: if it rose during the tap and its
            // three frames the level was won, otherwise it was lost. The result must therefore be
            // stored within those frames.
            const bool completed = DatabaseManager::GetInt("TotalLevelsPassed", 0) > passed;
            // Returns before any end screen is dismissed, so the caller can time and inspect that
            // screen itself.
            if (completed == won) return;
            if (completed) {
                ASSERT_TRUE(run.Until([&] { return Pressable("No Thanks"); }, 1000));
                Tap("No Thanks");
            } else {
                ASSERT_TRUE(run.Until([&] { return Pressable("RETRY"); }, 1000));
                Tap("RETRY");
            }
        }
        FAIL() << "the coin never fell that way";
    }

    // GoogleTest builds a new fixture for each test, so each one starts with its own run on the
    // test game's assets.
    testsupport::GameRun run{{}, testsupport::TestGameAssets()};
};

}  // namespace

TEST_F(TestModeScreensTest, TheLoadingScreenShowsTheTitleWhileTheMainSceneLoads) {
    // Checked before the test steps a single frame, while the loading scene is still there.
    ASSERT_TRUE(run.world().scenes().GetSceneByName("Loading").isLoaded());
    bool titled = false;
    for (auto* label : run.world().FindObjectsOfType<engine::Label>()) titled |= label->GetText() == "CRUSHWELL";
    EXPECT_TRUE(titled);
}

TEST_F(TestModeScreensTest, AWonLevelOpensTheLevelCompleteScreenAndItsNextLoadsTheNextLevel) {
    ASSERT_TRUE(run.Until([&] { return PlayShown(); }));
    // Still valid after `PlayUntil(true)`: losses on the way repeat the same level, and the first
    // win ends the loop.
    const int levelId = Mode()->dataModel().LevelId();
    PlayUntil(true);
    // Together with the 0.2 s below this brackets the delay: still hidden after 3.9 s, shown by
    // 4.1 s.
    run.Seconds(3.9);
    auto* complete = dynamic_cast<LevelCompleteView*>(Views()->BoundView(Views::LevelComplete));
    // Before the delay the view may be unbound or bound but inactive; both count as not shown.
    EXPECT_TRUE(complete == nullptr || !complete->gameObject().activeSelf());  // not before the delay
    run.Seconds(0.2);
    complete = dynamic_cast<LevelCompleteView*>(Views()->BoundView(Views::LevelComplete));
    ASSERT_NE(complete, nullptr);
    EXPECT_TRUE(complete->gameObject().activeSelf());
    ASSERT_TRUE(complete->model().has_value());
    EXPECT_EQ(complete->model()->BricksEarned, 0);
    EXPECT_FALSE(complete->model()->VehicleAvailableToUnlock);
    run.Seconds(0.5);
    EXPECT_FALSE(Mode()->gameObject().activeSelf());  // the level has been unloaded behind the screen

    ASSERT_TRUE(run.Until([&] { return Pressable("No Thanks"); }, 1000));
    Tap("No Thanks");
    EXPECT_TRUE(PlayShown());
    EXPECT_NE(Mode()->dataModel().LevelId(), levelId);
    // The pointer from before the tap is used again, so the view must be hidden here and not
    // destroyed.
    EXPECT_FALSE(complete->gameObject().activeSelf());
}

TEST_F(TestModeScreensTest, ALostLevelOffersRetryWhichPlaysTheSameLevelAgain) {
    ASSERT_TRUE(run.Until([&] { return PlayShown(); }));
    const int levelId = Mode()->dataModel().LevelId();
    // The checks on the level id and on zero passed levels hold only if the first play is a loss,
    // since a win on the way would move to the next level and raise the counter.
    PlayUntil(false);
    ASSERT_TRUE(run.Until([&] { return Pressable("RETRY"); }, 400));
    EXPECT_FALSE(PlayShown());
    Tap("RETRY");
    EXPECT_TRUE(PlayShown());
    EXPECT_EQ(Mode()->dataModel().LevelId(), levelId);
    EXPECT_EQ(DatabaseManager::GetInt("TotalLevelsPassed", 0), 0);
}

TEST(GameStartTest, TheServicesAreMadeAtStartUpAndTheSwitchesKeepAcrossRuns) {
    testsupport::TempDir save;
    {
        // The inner block destroys the first run before the second opens the same save directory.
        testsupport::GameRun run({"--data-dir", save.str()});
        ASSERT_TRUE(run.Until([&] {
            auto* app = run.world().FindObjectOfType<Keel::ApplicationController>();
            return app && app->isGameLoaded();
        }));
        auto* game = run.world().FindObjectOfType<Keel::Game::GameController>();
        auto* services = dynamic_cast<crushwell::GameComposition*>(game->services());
        ASSERT_NE(services, nullptr);
        ASSERT_NE(services->hapticController(), nullptr);
        ASSERT_NE(services->soundController(), nullptr);
        EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1);
        // The player turns both off in the main menu's settings.
        EventManager::DoFireShowViewEvent({Views::MainMenu, {}});
        run.Seconds(2.2);
        // The order matters: the settings button comes first, and the two switches are tapped
        // after it, each with half a second to settle.
        for (const char* button : {"SettingsButton", "HapticButton", "SoundButton"}) {
            ASSERT_TRUE(engine::UISystem::Current()->Tap(button)) << button;
            run.Seconds(0.5);
        }
        EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0);
    }
    // The volume is static and outlives the first run. Without this reset the 0 read below could
    // be left over from that run instead of coming from the save.
    engine::AudioListener::SetVolume(1);  // as a new process starts
    testsupport::GameRun again({"--data-dir", save.str()});
    // Waits only until the controller exists, not until the game is loaded, so that the silence is
    // checked as early as possible.
    ASSERT_TRUE(again.Until([&] { return again.world().FindObjectOfType<Keel::ApplicationController>() != nullptr; }));
    // Silent from the main scene's first frame, before anyone touches the switch.
    again.Frames(1);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0);
    EXPECT_FALSE(EventManager::DoFireGetHapticStateEvent());
    EXPECT_FALSE(EventManager::DoFireGetSoundStateEvent());
    EventManager::DoFireShowViewEvent({Views::MainMenu, {}});
    auto* menu = MainMenuView::instance.get();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->_ViewRefs->HapticOffStateObj->activeSelf());
    EXPECT_TRUE(menu->_ViewRefs->SoundOffStateObj->activeSelf());
}


TEST(AutoplayTest, FiveTestLevelsPlayThroughWinsAndRetriedLosses) {
    // In the game itself: every loss is played again at the same level, every win moves on.
    {
        testsupport::GameRun run({"--autoplay", "--levels", "5"}, testsupport::TestGameAssets());
        std::vector<int> played;
        std::vector<int> failedAt;
        bool wasShown = false;
        int fails = 0;
        struct FailCounter {
            int* fails;
            void Fail() { ++*fails; }
        } counter{&fails};
        // The handler points at a local object, so it has to be removed with the same object and
        // method before `counter` goes out of scope.
        EventManager::OnFailGame += Keel::Events::Handler(&counter, &FailCounter::Fail);
        while (run.session().Step()) {
            auto* mode = run.world().FindObjectOfType<TestGameController>(true);
            const bool shown = mode && mode->gameObject().activeSelf();
            // Records a level only when the mode goes from hidden to shown, so one attempt gives
            // one entry however many frames it lasts.
            if (shown && !wasShown) {
                played.push_back(mode->dataModel().LevelId());
                // Runs in step with `played`. With played 1, 1, 2 and failedAt 0, 1, 1, the second
                // entry follows a loss and repeats level 1, and the third follows a win and moves
                // on to 2.
                failedAt.push_back(fails);
            }
            wasShown = shown;
        }
        EventManager::OnFailGame -= Keel::Events::Handler(&counter, &FailCounter::Fail);
        EXPECT_EQ(run.session().exitReason(), "levels");
        // At least 5 and not exactly 5, because each retried loss adds an entry.
        ASSERT_GE(played.size(), 5u);
        EXPECT_GT(fails, 0) << "this seed loses some levels";
        for (std::size_t i = 1; i < played.size(); ++i) {
            const bool afterLoss = failedAt[i] > failedAt[i - 1];
            if (afterLoss) EXPECT_EQ(played[i], played[i - 1]) << "attempt " << i;
            else EXPECT_EQ(played[i], played[i - 1] + 1) << "attempt " << i;
        }
    }
    // As a player runs it: the report tells the levels and the counters of the save.
    testsupport::TempDir save;
    const std::string report = (save / "report.json").string();
    const auto result = testsupport::RunProcess(testsupport::GameExecutable(),
                                                {"--headless", "--autoplay", "--levels", "5", "--data-dir", save.str(),
                                                 "--assets", testsupport::TestGameAssets(), "--report", report});
    // Without a successful exit there may be no report to read, so the test stops here.
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::ifstream in(report);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const engine::Value json = engine::Value::Parse(text, report);
    EXPECT_EQ(json.find("exit_reason")->asString(), "levels");
    EXPECT_EQ(json.find("levels_completed")->asInteger(), 5);
    const engine::Value& prefs = *json.find("prefs");
    // The report gives its own count as an integer, but the saved values as strings, hence "5".
    EXPECT_EQ(prefs.find("TotalLevelsPassed")->asString(), "5");
    EXPECT_EQ(prefs.find("CurrentLevel")->asString(), "5");
    EXPECT_EQ(prefs.find("TestGame")->asString(), "5");
}
