#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/CurrencyManager.h"
#include "demolition/CrushwellController.h"
#include "demolition/CrushwellEventManager.h"
#include "engine/core/Log.h"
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

std::vector<std::string> CameraStates(const testsupport::LogCapture& log) {
    const std::string prefix = "Camera Transition ----> ";
    std::vector<std::string> states;
    for (const auto& line : log.lines) {
        if (line.text.rfind(prefix, 0) == 0) states.push_back(line.text.substr(prefix.size()));
    }
    return states;
}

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

}  // namespace
