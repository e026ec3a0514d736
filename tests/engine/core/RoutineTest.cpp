/*
 * Checks at which point of World::Frame a waiting routine resumes, and what ends it early. Each
 * routine adds a word to the Runner's log when it gets past a wait, and LateUpdate adds "late" in
 * between, so the log shows the order within a frame. The tests step the world by frames of 0.02
 * seconds and then compare or count the words.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {

class Runner : public Behaviour {
public:
    std::vector<std::string> log;
    Routine WaitGame(double seconds) {
        co_await WaitForSeconds(seconds);
        log.push_back("game");
    }
    Routine WaitReal(double seconds) {
        co_await WaitForSecondsRealtime(seconds);
        log.push_back("real");
    }
    Routine EndOfFrameThenNext() {
        log.push_back("begin");
        co_await WaitForEndOfFrame();
        log.push_back("end of frame");
        co_await NextFrame();
        log.push_back("next frame");
    }
    Routine Inner() {
        co_await NextFrame();
        log.push_back("inner");
    }
    Routine Outer() {
        co_await Inner();
        log.push_back("outer");
    }
    Routine Forever() {
        // This never finishes by itself, so only a stop, a deactivation or the owner's destruction
        // can end it.
        while (true) {
            co_await NextFrame();
            log.push_back("tick");
        }
    }
    Routine Until(bool& flag) {
        // The flag is captured by reference so that a test can change it while the routine waits.
        // It must outlive the routine.
        co_await WaitUntil([&flag] { return flag; });
        log.push_back("until");
    }
    void LateUpdate() override { log.push_back("late"); }
};

class RoutineTest : public ::testing::Test {
protected:
    World world;
    // Members are built in the order they are declared, so world has to stand before the runner
    // created in it.
    Runner& runner = world.CreateObject("runner").AddComponent<Runner>();
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Frame(0.02);
    }
};

TEST_F(RoutineTest, GameTimeWaitFollowsTheTimeScale) {
    runner.StartRoutine(runner.WaitGame(0.1));
    Frames(4);
    EXPECT_TRUE(runner.log.empty() || runner.log.back() != "game");
    // Four frames have brought 0.08 of game time. At half scale a frame adds 0.01, so the wait of
    // 0.1 ends on the second frame from here.
    Time::SetTimeScale(0.5f);
    Frames(1);  // 0.09 of game time
    EXPECT_EQ(std::count(runner.log.begin(), runner.log.end(), "game"), 0);
    Frames(1);
    EXPECT_EQ(std::count(runner.log.begin(), runner.log.end(), "game"), 1);
}

TEST_F(RoutineTest, RealTimeWaitRunsAtTimeScaleZero) {
    Time::SetTimeScale(0);
    runner.StartRoutine(runner.WaitReal(0.1));
    runner.StartRoutine(runner.WaitGame(0.1));
    // Six frames make 0.12 seconds of real time, past the wait of 0.1, while game time stands
    // still.
    Frames(6);
    EXPECT_EQ(std::count(runner.log.begin(), runner.log.end(), "real"), 1);
    EXPECT_EQ(std::count(runner.log.begin(), runner.log.end(), "game"), 0);
}

TEST_F(RoutineTest, EndOfFrameComesAfterLateUpdateAndNextFrameAFrameLater) {
    runner.StartRoutine(runner.EndOfFrameThenNext());
    Frames(2);
    // The first frame gives "late" and "end of frame". The second resumes the routine before its
    // LateUpdate.
    EXPECT_EQ(runner.log, (std::vector<std::string>{"begin", "late", "end of frame", "next frame", "late"}));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineRunsItToTheEnd) {
    runner.StartRoutine(runner.Outer());
    Frames(1);
    // One frame is enough for both words, so the outer routine carries on in the frame in which
    // the inner one ends.
    EXPECT_EQ(runner.log, (std::vector<std::string>{"inner", "outer", "late"}));
}

TEST_F(RoutineTest, RoutinesStopWithTheirOwnerAndOnStop) {
    RoutineHandle handle = runner.StartRoutine(runner.Forever());
    Frames(2);
    EXPECT_EQ(std::count(runner.log.begin(), runner.log.end(), "tick"), 2);
    runner.StopRoutine(handle);
    Frames(2);
    EXPECT_EQ(std::count(runner.log.begin(), runner.log.end(), "tick"), 2);

    runner.StartRoutine(runner.Forever());
    runner.gameObject().SetActive(false);
    // No frame runs between the two switches, so a routine that survived them would raise the
    // count to 4.
    runner.gameObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(std::count(runner.log.begin(), runner.log.end(), "tick"), 2);  // deactivation stopped it

    runner.StartRoutine(runner.Forever());
    world.Destroy(runner.gameObject());
    Frames(3);
    // The runner and its log are gone by now, so the world's own count is asked instead.
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
    bool flag = false;
    runner.StartRoutine(runner.Until(flag));
    Frames(3);
    EXPECT_EQ(std::count(runner.log.begin(), runner.log.end(), "until"), 0);
    flag = true;
    Frames(1);
    EXPECT_EQ(std::count(runner.log.begin(), runner.log.end(), "until"), 1);
}

}  // namespace
