#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/CurrencyManager.h"
#include "demolition/Collectible.h"
#include "demolition/CrushwellController.h"
#include "demolition/GameplayView.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "frame/Events/CrushwellEventManager.h"
#include "frame/Events/EventManager.h"
#include "frame/Events/Handler.h"
#include "support/GameRun.h"
#include "support/LogCapture.h"

using Keel::Currency::Currency;
using Keel::Currency::CurrencyManager;
using Keel::Events::EventManager;
using Keel::Events::Handler;

namespace {

// The level's start and end as the hubs tell them.
struct Level : engine::Object {
    std::optional<double> bricksAtStart;
    bool allDown = false;
    void OnStart() { bricksAtStart = CurrencyManager::GetCurrency(Currency::Brick); }
    void OnAllDown() { allDown = true; }
    Level() {
        EventManager::OnStartGame += Handler(this, &Level::OnStart);
        CrushwellEventManager::OnAllBuildingsDestroyed += Handler(this, &Level::OnAllDown);
    }
    ~Level() override {
        EventManager::OnStartGame -= Handler(this, &Level::OnStart);
        CrushwellEventManager::OnAllBuildingsDestroyed -= Handler(this, &Level::OnAllDown);
    }
};

engine::Transform* VehicleAt() { return EventManager::DoFireGetVehicleInfoEvent().VehicleTransform.get(); }

std::vector<std::string> CameraStates(const testsupport::LogCapture& log) { return log.After("Camera Transition ----> "); }

// The bot taps play, drives the machine into the town until the level is down (or takes the complete button
// once it is offered), and the display pays exactly the level's bricks on the way.
TEST(AutoplayLevelTest, TheBotClearsTheFirstLevelAndTheDisplayPaysItsBricks) {
    testsupport::LogCapture log;
    testsupport::GameRun run({"--autoplay"});
    engine::Log::SetThreshold(engine::LogLevel::Info);  // the camera's transitions
    Level level;
    ASSERT_TRUE(run.Until([&] { return level.allDown; }, static_cast<int>(180 / 0.02)))
        << "the level still stood after three minutes of play";
    ASSERT_TRUE(level.bricksAtStart.has_value());
    const auto* mode = run.world().FindObjectOfType<CrushwellController>(true);
    ASSERT_NE(mode, nullptr);
    EXPECT_DOUBLE_EQ(CurrencyManager::GetCurrency(Currency::Brick) - *level.bricksAtStart, mode->dataModel().BricksToReward());
    EXPECT_EQ(CameraStates(log), (std::vector<std::string>{"Mainmenu", "Gameplay", "BuildingPlacement"}));
}

// The third level has coins in the street, and it is not over until they are picked up: the vehicle's colliders
// are what the coins' triggers see, and the bot goes for them as for the buildings.
TEST(AutoplayLevelTest, TheBotPicksUpTheCoinsOfTheThirdLevelAndClearsIt) {
    testsupport::GameRun run({"--autoplay", "--dev", "--level", "2"});
    Level level;
    ASSERT_TRUE(run.Until([&] { return level.allDown; }, static_cast<int>(240 / 0.02)))
        << "the third level still stood after four minutes of play";
    const auto coins = run.world().FindObjectsOfType<Collectible>(true);
    ASSERT_FALSE(coins.empty());
    for (const Collectible* coin : coins) EXPECT_TRUE(coin->collected());
}

// In play the machine answers the keyboard and the display's on-screen stick alike.
TEST(DrivingInPlayTest, ThePlayerDrivesWithTheKeysAndWithTheOnScreenStick) {
    testsupport::GameRun run;
    ASSERT_TRUE(run.Until([] { return VehicleAt() != nullptr; }));
    run.Seconds(2);
    ASSERT_TRUE(engine::UISystem::Of(run.world()).Tap("TAP TO PLAY"));
    run.Frames(3);
    engine::Transform* vehicle = VehicleAt();
    ASSERT_NE(GameplayView::View(), nullptr);

    const float start = vehicle->position().z;
    engine::Input::scripted().PressKey(engine::KeyCode::UpArrow);
    run.Seconds(1);
    engine::Input::scripted().ReleaseKey(engine::KeyCode::UpArrow);
    const float afterKeys = vehicle->position().z;
    EXPECT_GT(afterKeys - start, 2.0f) << "the up key did not drive the machine forward";
    run.Seconds(1.5);  // it rolls to a stop

    engine::GameObject* stick = GameplayView::View()->transform().Find("Controls/Stick") != nullptr
                                    ? &GameplayView::View()->transform().Find("Controls/Stick")->gameObject()
                                    : nullptr;
    ASSERT_NE(stick, nullptr);
    auto* rect = stick->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    engine::UISystem::Of(run.world()).Layout();
    const engine::Vector2 centre = engine::UISystem::ScreenRectOf(*rect).center();
    const float rolled = vehicle->position().z;
    engine::Input::scripted().PointerDown(centre);
    run.Frames(1);
    for (float up : {30.0f, 80.0f, 120.0f}) {  // the thumb pushes up
        engine::Input::scripted().PointerMove({centre.x, centre.y + up});
        run.Frames(1);
    }
    run.Seconds(1);
    EXPECT_GT(vehicle->position().z - rolled, 2.0f) << "the on-screen stick did not drive the machine forward";
    engine::Input::scripted().PointerUp({centre.x, centre.y + 120});
}

}  // namespace
