/*
 * Checks how long a frame the clock reports at each pace: a constant step when simulated, a
 * nominal first frame on the wall clock, and measured time when the display sets the rhythm. The
 * target frame rate is shared by the whole process, so tests that change it save the old value and
 * put it back.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/platform/Application.h"
#include "engine/platform/FrameClock.h"
#include "engine/platform/Host.h"

using namespace engine;

TEST(FrameClockTest, TheHostSettingsChooseThePace) {
    struct Case {
        bool headless, realtime, fixedStep;
        FrameClock::Pace pace;
    };
    // Headless runs are simulated and realtime selects their paced variant. A windowed host
    // follows the wall clock unless a fixed step is asked for.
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
    // The comparison is exact because any drift from 0.02 could leave a frame with no physics step
    // or with two.
    for (int frame = 0; frame < 500; ++frame) ASSERT_EQ(clock.BeginFrame(), 0.02) << "frame " << frame;
}

TEST(FrameClockTest, TheWallClocksFirstFrameIsOneFrameOfTheTargetRate) {
    const int rate = Application::targetFrameRate();
    Application::SetTargetFrameRate(30);
    // A new clock is made for each check, as only a first frame lacks an earlier one to measure
    // from. EXPECT lets the test go on after a failure, so the rate is still restored.
    EXPECT_DOUBLE_EQ(FrameClock(FrameClock::Pace::WallClock).BeginFrame(), 1.0 / 30);
    Application::SetTargetFrameRate(0);
    EXPECT_DOUBLE_EQ(FrameClock(FrameClock::Pace::WallClock).BeginFrame(), 1.0 / 60)
        << "no target: 60 a second";
    Application::SetTargetFrameRate(rate);
}

// A browser calls each frame when the display is ready: the clock only measures, it never waits.
TEST(FrameClockTest, TheDisplayPacedClockMeasuresTheFramesWithoutWaiting) {
    const int rate = Application::targetFrameRate();
    Application::SetTargetFrameRate(1);  // a wall clock would hold every frame for a second
    FrameClock clock(FrameClock::Pace::Display);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_DOUBLE_EQ(clock.BeginFrame(), 1.0 / 60) << "the first frame has no previous one to measure from";
    double measured = 0;
    // The nominal first frame is left out of the sum. The five measured intervals lie between
    // start and the final reading, so together they cannot exceed the elapsed time.
    for (int frame = 0; frame < 5; ++frame) measured += clock.BeginFrame();
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Application::SetTargetFrameRate(rate);
    EXPECT_LT(elapsed, 0.5);
    EXPECT_GE(measured, 0.0);
    EXPECT_LE(measured, elapsed);
}
