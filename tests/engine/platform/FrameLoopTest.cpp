/*
 * Checks the order of work inside a frame and the ways a run ends. A host, a subsystem and a
 * listener write to one shared journal, so its entries show the sequence in which the loop called
 * them. The loop pumps events, looks for a quit, runs the world, shows the frame and then asks the
 * listener whether to go on. The simulated clock makes each frame 0.02 s, which keeps the expected
 * times exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/Host.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// Opens nothing and records the two calls the loop makes on it; Run is inherited from Host, so the
// real driving code is under test.
class RecordingHost : public Host {
public:
    explicit RecordingHost(Journal& journal) : journal_(journal) {}
    bool Open(const HostSettings&, std::string&) override { return true; }
    void PumpEvents() override { journal_.push_back("events"); }
    void EndFrame() override { journal_.push_back("shown"); }

private:
    Journal& journal_;
};

class RecordingSubsystem : public Subsystem {
public:
    explicit RecordingSubsystem(Journal& journal) : journal_(journal) {}
    void Render() override { journal_.push_back("drawn"); }

private:
    Journal& journal_;
};

// Ends the run after a number of frames.
class RecordingListener : public FrameListener {
public:
    RecordingListener(Journal& journal, int frames) : journal_(journal), frames_(frames) {}
    void QuitBeforeFrame() override { journal_.push_back("quit"); }
    bool FrameDone(const FrameTiming& timing) override {
        journal_.push_back("done " + std::to_string(timing.frameSeconds));
        // The count drops before it is compared, so a listener made with 3 answers true twice and
        // false on the third frame, which still runs in full.
        return --frames_ > 0;
    }

private:
    Journal& journal_;
    int frames_;
};

class FrameLoopTest : public ::testing::Test {
protected:
    FrameLoopTest() { world.AddSubsystem<RecordingSubsystem>(journal); }
    // The quit request is static state of Application. Clearing it on both sides keeps a request
    // from leaking into this test or out of it.
    void SetUp() override { Application::ResetQuit(); }
    void TearDown() override { Application::ResetQuit(); }

    // The journal is declared first because the host and the subsystem keep references to it;
    // members are destroyed in reverse order, so it also outlives them.
    Journal journal;
    RecordingHost host{journal};
    World world;
};

}  // namespace

TEST_F(FrameLoopTest, AFrameTakesTheEventsRunsTheWorldForOneStepShowsItAndAsksTheRun) {
    RecordingListener listener(journal, 10);
    FrameLoop loop(host, world, FrameClock(FrameClock::Pace::Simulated), listener);
    ASSERT_TRUE(loop.RunFrame());
    // std::to_string prints six decimals, hence 0.020000.
    EXPECT_EQ(journal, (Journal{"events", "drawn", "shown", "done 0.020000"}));
    EXPECT_DOUBLE_EQ(world.clock().time, 0.02);
    EXPECT_EQ(world.clock().physicsSteps, 1);
}

TEST_F(FrameLoopTest, TheHostRunsFramesUntilTheRunIsOverThenFinishesItAndNoneAfter) {
    RecordingListener listener(journal, 3);
    FrameLoop loop(host, world, FrameClock(FrameClock::Pace::Simulated), listener);
    int framesWhenFinished = -1;
    // Run drives the loop until it is over, then calls the lambda and returns its result. The
    // initial -1 would reveal a lambda that was never called.
    EXPECT_EQ(host.Run(loop, [&] {
        framesWhenFinished = static_cast<int>(world.clock().frameCount);
        return 7;
    }), 7) << "the run's exit code comes from finishing it";
    EXPECT_EQ(framesWhenFinished, 3) << "finished once, after the last frame";
    EXPECT_TRUE(loop.over());
    EXPECT_EQ(world.clock().frameCount, 3);
    // Three frames of 0.02 s make 0.06; the tiny tolerance allows for rounding in the sum.
    EXPECT_NEAR(world.clock().realtimeSinceStartup, 0.06, 1e-12) << "every clock follows the simulated one";
    EXPECT_NEAR(world.clock().unscaledTime, 0.06, 1e-12);
    const std::size_t entries = journal.size();
    EXPECT_FALSE(loop.RunFrame());
    EXPECT_EQ(journal.size(), entries) << "an ended loop neither takes events nor runs a frame";
}

TEST_F(FrameLoopTest, AQuitAskedForBeforeAFrameEndsTheRunWithoutRunningIt) {
    RecordingListener listener(journal, 10);
    FrameLoop loop(host, world, FrameClock(FrameClock::Pace::Simulated), listener);
    Application::Quit();
    EXPECT_FALSE(loop.RunFrame());
    // Events come before the quit check, and nothing is drawn or shown afterwards. The second
    // RunFrame adds no entry, so the listener hears of the quit once.
    EXPECT_EQ(journal, (Journal{"events", "quit"}));
    EXPECT_EQ(world.clock().frameCount, 0);
    EXPECT_FALSE(loop.RunFrame());
    EXPECT_EQ(journal.size(), 2u);
}
