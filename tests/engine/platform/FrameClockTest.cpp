#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/FrameClock.h"
#include "engine/platform/Host.h"

using namespace engine;

TEST(FrameClockTest, TheHostSettingsChooseThePace) {
    struct Case {
        bool headless, realtime, fixedStep;
        FrameClock::Pace pace;
    };
    const Case cases[] = {
        {true, false, false, FrameClock::Pace::Simulated},
        {true, true, false, FrameClock::Pace::SimulatedRealtime},
        {false, false, false, FrameClock::Pace::WallClock},
        {false, false, true, FrameClock::Pace::Simulated},
    };
    for (const Case& c : cases) {
        HostSettings settings;
        settings.headless = c.headless;
        settings.realtime = c.realtime;
        settings.fixedStep = c.fixedStep;
        EXPECT_EQ(FrameClock::For(settings).pace(), c.pace)
            << "headless " << c.headless << ", realtime " << c.realtime << ", fixed step " << c.fixedStep;
    }
}

TEST(FrameClockTest, TheSimulatedClockGivesEveryFrameExactlyOnePhysicsStep) {
    FrameClock clock(FrameClock::Pace::Simulated);
    for (int frame = 0; frame < 500; ++frame) ASSERT_EQ(clock.BeginFrame(), 0.02) << "frame " << frame;
}

TEST(FrameClockTest, TheWallClocksFirstFrameIsOneFrameOfTheTargetRate) {
    const int rate = Application::targetFrameRate();
    Application::SetTargetFrameRate(30);
    EXPECT_DOUBLE_EQ(FrameClock(FrameClock::Pace::WallClock).BeginFrame(), 1.0 / 30);
    Application::SetTargetFrameRate(0);
    EXPECT_DOUBLE_EQ(FrameClock(FrameClock::Pace::WallClock).BeginFrame(), 1.0 / 60)
        << "no target: 60 a second";
    Application::SetTargetFrameRate(rate);
}
