/*
 * Plays demolition levels in a headless game and checks what follows when the buildings fall, when
 * the reward is paid and when a restart comes. Tests wait until the environment is initialized,
 * then act directly on its buildings or fire hub events instead of steering the vehicle. A
 * listener records what the hubs announce, so the delays between cause and notice can be measured
 * in engine time. The last two tests start at chosen levels through the developer arguments.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "data/CurrencyManager.h"
#include "data/DatabaseManager.h"
#include "data/PowerUpDatabase.h"
#include "demolition/BuildingController.h"
#include "demolition/CrushwellController.h"
#include "demolition/Environment.h"
#include "demolition/EnvironmentController.h"
#include "engine/core/Clock.h"
#include "engine/core/RunStats.h"
#include "engine/fracture/WreckConnectivity.h"
#include "engine/fracture/WreckRigid.h"
#include "engine/physics/Rigidbody.h"
#include "frame/Events/CityBuilder.h"
#include "frame/Events/CrushwellEventManager.h"
#include "frame/Events/EventManager.h"
#include "frame/Events/Handler.h"
#include "screens/LevelCompleteViewModel.h"
#include "support/GameRun.h"

using Keel::Events::EventManager;
using Keel::Events::Handler;

namespace {

// Notices from the hubs while it lives.
struct Watcher : engine::Object {
    // Empty until the event fires, so a test can wait for it and then compare the engine time with
    // a moment of its own.
    std::optional<double> allDestroyedAt;
    int completes = 0;
    // Every view asked for, in order and with its model, so a test can check both that a screen
    // was asked for and that it was not asked for too early.
    std::vector<UIViewDataModel> shown;
    void OnAllDestroyed() { allDestroyedAt = engine::Time::timeAsDouble(); }
    void OnComplete() { ++completes; }
    void OnShow(const UIViewDataModel& view) { shown.push_back(view); }
    // Only events fired after construction are counted. Tests therefore create the watcher once
    // the level is ready, which keeps start-up's own events out of the lists.
    Watcher() {
        CrushwellEventManager::OnAllBuildingsDestroyed += Handler(this, &Watcher::OnAllDestroyed);
        EventManager::OnCompleteGame += Handler(this, &Watcher::OnComplete);
        EventManager::OnShowView += Handler(this, &Watcher::OnShow);
    }
    // The hubs are static and outlast the watcher, so each subscription is taken back with an
    // equal Handler. A subscription added to the constructor needs its counterpart here.
    ~Watcher() override {
        CrushwellEventManager::OnAllBuildingsDestroyed -= Handler(this, &Watcher::OnAllDestroyed);
        EventManager::OnCompleteGame -= Handler(this, &Watcher::OnComplete);
        EventManager::OnShowView -= Handler(this, &Watcher::OnShow);
    }
};

// Null while there is no controller or it has no environment. A restart replaces the environment,
// so ask again instead of keeping the pointer across one.
Crushwell::Environment* LiveEnvironment() {
    auto* controller = Crushwell::EnvironmentController::instance.get();
    return controller ? controller->environment() : nullptr;
}

// Runs the game until the first level's environment is built and connected.
bool UntilLevelReady(testsupport::GameRun& run) {
    // The environment is looked up again on each poll, because it may not exist yet or may exist
    // without being initialized. The result is false if that never comes within the run's default
    // limit.
    return run.Until([] {
        Crushwell::Environment* environment = LiveEnvironment();
        return environment && environment->initialized();
    });
}

// What the blade would do in the end: nothing of the building stands.
void Flatten(BuildingController& building) {
    auto* wreck = building.GetComponent<engine::WreckRigid>();
    ASSERT_NE(wreck, nullptr) << building.gameObject().name;
    // Taken before the damage, so both blows land on the same point even if the wreck moves.
    const engine::Vector3 at = wreck->transform().position();
    // One more than the building's own maximum passes the limit whatever that maximum is.
    wreck->ApplyDamage(wreck->maxDamage + 1, at, 0);
    if (engine::WreckConnectivity* links = wreck->connectivity()) links->KnockOut(at, 1000);
    EXPECT_FLOAT_EQ(building.Health(), 0) << building.gameObject().name;
}

TEST(DemolitionFlowTest, KnockingEveryBuildingDownCompletesTheLevelAndTheCityBuilderIsToldAfterTheDelay) {
    testsupport::GameRun run;
    ASSERT_TRUE(UntilLevelReady(run));
    Watcher watcher;
    EventManager::DoFireStartGameEvent();
    Crushwell::Environment* environment = LiveEnvironment();
    ASSERT_GE(environment->_buildings.size(), 3u);
    for (const auto& building : environment->_buildings) Flatten(*building);
    // Limits are in frames of 0.02 s: 60 frames give completion 1.2 s to be noticed, and the 200
    // below give the delayed event 4 s, twice the delay expected.
    ASSERT_TRUE(run.Until([] { return Crushwell::EnvironmentController::IsGameCompleted(); }, 60));
    // Read on the frame where completion is first seen, so it can lag the real moment slightly.
    // The tolerance of 0.05 s covers two frames.
    const double completedAt = engine::Time::timeAsDouble();
    ASSERT_TRUE(run.Until([&] { return watcher.allDestroyedAt.has_value(); }, 200));
    EXPECT_NEAR(*watcher.allDestroyedAt - completedAt, 2.0, 0.05);  // GameConfigs' EnvironmentDestroyedDelay
    EXPECT_EQ(watcher.completes, 0);  // the level completes when the city builder is left
    CityBuilder::DoExitCityBuilder();
    EXPECT_EQ(watcher.completes, 1);
}

TEST(DemolitionFlowTest, TheCompletionPaysTheLevelsBricksAndTheMultipliersShare) {
    testsupport::GameRun run;
    ASSERT_TRUE(UntilLevelReady(run));
    auto* mode = run.world().FindObjectOfType<CrushwellController>(true);
    ASSERT_NE(mode, nullptr);
    ASSERT_EQ(mode->dataModel().BricksToReward(), 100);
    using Keel::Currency::Currency;
    using Keel::Currency::CurrencyManager;
    struct Case {
        int multiplierLevel;
        int credited;
    };
    // With a reward of 100 bricks, multiplier level 2 credits 200 and level 0 still credits the
    // plain 100, not nothing.
    for (const Case& c : {Case{2, 200}, Case{0, 100}}) {
        PowerUpDatabase::SetBrickMultiplierLevel(c.multiplierLevel);
        // Both cases share one run and the balance carries over, so only the difference made by
        // this completion is compared.
        const double before = CurrencyManager::GetCurrency(Currency::Brick);
        // A new watcher for each case: with a shared one, the second case would find the first
        // case's level-complete view and fail the check that it is not shown yet.
        Watcher watcher;
        mode->CompleteGame();
        EXPECT_DOUBLE_EQ(CurrencyManager::GetCurrency(Currency::Brick) - before, c.credited);
        // The level-complete screen is asked for after the end-screen delay, with what was earned.
        run.Seconds(3.9);
        EXPECT_TRUE(std::none_of(watcher.shown.begin(), watcher.shown.end(),
                                 [](const UIViewDataModel& v) { return v.ViewId == Views::LevelComplete; }));
        // 3.9 s without the screen and 4.1 s with it place the delay close to 4 s.
        run.Seconds(0.2);
        auto complete = std::find_if(watcher.shown.begin(), watcher.shown.end(),
                                     [](const UIViewDataModel& v) { return v.ViewId == Views::LevelComplete; });
        ASSERT_NE(complete, watcher.shown.end());
        // Given a pointer, any_cast returns null when the view carries another model type, so a
        // wrong type fails the next check instead of throwing.
        const auto* model = std::any_cast<LevelCompleteViewModel>(&complete->ViewModel);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->BricksEarned, c.credited);
    }
}

TEST(DemolitionFlowTest, ARestartBuildsTheEnvironmentAfreshWithoutRegisteringTwice) {
    testsupport::GameRun run;
    ASSERT_TRUE(UntilLevelReady(run));
    Crushwell::Environment* first = LiveEnvironment();
    EventManager::DoFireStartGameEvent();
    EventManager::DoFireRestartGameEvent();  // the gameplay display's home button
    run.Frames(2);
    Crushwell::Environment* second = LiveEnvironment();
    ASSERT_NE(second, nullptr);
    // The old pointer is only compared, never dereferenced, since its environment should be gone
    // by now. The count of one below confirms that the old one did not stay beside the new.
    EXPECT_NE(first, second);
    EXPECT_EQ(run.world().FindObjectsOfType<Crushwell::Environment>(true).size(), 1u);
    ASSERT_TRUE(UntilLevelReady(run));
    Watcher watcher;
    // Leaving the city builder raises one completion per registered listener, so a registration
    // left over from the first environment would make the count 2.
    CityBuilder::DoExitCityBuilder();
    EXPECT_EQ(watcher.completes, 1);
}

TEST(DemolitionFlowTest, DeveloperModeStartsAtALaterDemolitionLevel) {
    testsupport::GameRun run({"--dev", "--level", "7"});
    ASSERT_TRUE(UntilLevelReady(run));
    // The argument counts from 0 and the game's levels from 1, so 7 starts level 8.
    EXPECT_EQ(Crushwell::EnvironmentController::instance->currentLevel(), 8);
    EXPECT_EQ(run.world().FindObjectOfType<CrushwellController>(true)->dataModel().LevelId(), 8);
}

// Every level, left alone, stands still: buildings and props wait for the vehicle.
TEST(DemolitionFlowTest, EveryLevelStandsStillWhenLeftAlone) {
    for (int level = 0; level < 20; ++level) {
        // Each level gets a game of its own, so nothing moved in one can disturb the next.
        testsupport::GameRun run({"--dev", "--level", std::to_string(level)});
        ASSERT_TRUE(UntilLevelReady(run)) << level;
        EXPECT_EQ(Crushwell::EnvironmentController::instance->currentLevel(), level + 1);
        // The highest speed of any body over the whole watch, with its name for the failure
        // message. A prop that jolts and then settles is caught too, which a look at the last
        // frame would miss.
        float fastest = 0;
        std::string mover;
        // 500 frames are 10 s of game time.
        for (int frame = 0; frame < 500; ++frame) {
            run.Frames(1);
            run.world().ForEachObject([&](engine::GameObject& object) {
                auto* body = object.GetComponent<engine::Rigidbody>();
                // Bodies that are disabled or sit in inactive objects are passed over, as they are
                // not part of the standing scene.
                if (!body || !body->enabled() || !object.activeInHierarchy()) return;
                if (body->velocity().magnitude() > fastest) {
                    fastest = body->velocity().magnitude();
                    mover = object.name;
                }
            });
        }
        EXPECT_LE(fastest, 0.5f) << "level " << level + 1 << ": " << mover;
    }
}

}  // namespace
