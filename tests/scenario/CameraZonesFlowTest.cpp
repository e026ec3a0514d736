#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cameras/TargetGroupHandler.h"
#include "engine/core/Log.h"
#include "frame/Events/CrushwellEventManager.h"
#include "frame/Events/Handler.h"
#include "support/GameRun.h"
#include "support/LogCapture.h"

using Keel::Events::Handler;

namespace {

struct AllDown : engine::Object {
    bool done = false;
    void OnAllDown() { done = true; }
    AllDown() { CrushwellEventManager::OnAllBuildingsDestroyed += Handler(this, &AllDown::OnAllDown); }
    ~AllDown() override { CrushwellEventManager::OnAllBuildingsDestroyed -= Handler(this, &AllDown::OnAllDown); }
};

}  // namespace

// The fourth level is a square with a camera zone over it: the bot drives in and out, and every time the camera
// rises to the bird's-eye view of the square and comes back to the chase view until the level's end takes it
// to the placement.
TEST(CameraZonesFlowTest, UnderAutoplayTheSquaresZoneTakesTheCameraUpAndBack) {
    testsupport::LogCapture log;
    testsupport::GameRun run({"--autoplay", "--dev", "--level", "3"});
    engine::Log::SetThreshold(engine::LogLevel::Info);
    AllDown level;
    ASSERT_TRUE(run.Until([&] { return level.done; }, static_cast<int>(240 / 0.02)));
    run.Seconds(1);  // the machine is put back at the start, out of any zone
    ASSERT_NE(run.world().FindObjectOfType<TargetGroupHandler>(true), nullptr);
    const std::vector<std::string> states = log.After("Camera Transition ----> ");
    const auto up = std::find(states.begin(), states.end(), "BirdsEyeView");
    ASSERT_NE(up, states.end()) << "the camera never rose over the square";
    const auto placement = std::find(states.begin(), states.end(), "BuildingPlacement");
    ASSERT_NE(placement, states.end());
    // Every rise ends in the chase view, except one the level's end cuts short (the last house falling while the
    // machine is over the square takes the camera straight to the placement).
    int backDown = 0;
    for (auto state = up; state + 1 != placement; ++state) {
        if (*state != "BirdsEyeView") continue;
        EXPECT_EQ(*(state + 1), "Gameplay") << ::testing::PrintToString(states);
        ++backDown;
    }
    EXPECT_GE(backDown, 1) << "the camera never came back from over the square";
    EXPECT_EQ(std::count(placement, states.end(), "Gameplay"), 0) << "nothing pulls the camera back into play";
}
