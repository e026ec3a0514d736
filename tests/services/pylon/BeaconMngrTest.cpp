/*
 * Starts the analytics service and checks when its ready flag is set and whether a remote fetch
 * follows. Start hands the network check to a worker thread; the answer comes back through
 * MainThreadQueue and takes effect only when a test runs that queue, as a frame of the game would.
 * Tests that wait for an answer therefore keep running the queue until a condition holds. The last
 * two tests call the remote part directly and need neither worker nor queue.
 */
#include "services/pylon/BeaconMngr.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/Application.h"
#include "engine/sdk/MainThreadQueue.h"
#include "support/LogCapture.h"
#include "support/ScopedAnalytics.h"

using PylonSdk::BeaconMngr;
using testsupport::LogCapture;
using Names = std::vector<std::string>;

namespace {

class BeaconMngrTest : public ::testing::Test {
protected:
    // Both flags are static and outlive the fixture, so they are put back for the next test.
    ~BeaconMngrTest() override {
        engine::Application::SetOffline(false);
        BeaconMngr::isInitialized = false;
    }
    // Runs frames' worth of answers until the condition holds (the check runs on a worker).
    bool FramesUntil(const std::function<bool()>& condition) {
        // At most 400 rounds of 5 ms, so at least 2 s of waiting before it gives up. The queue
        // runs before the condition is tested, so an answer that has just arrived counts in the
        // same round.
        for (int i = 0; i < 400; ++i) {
            engine::sdk::MainThreadQueue::RunPending();
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    testsupport::ScopedAnalytics analytics{false};
    BeaconMngr beacon;
};

TEST_F(BeaconMngrTest, WithoutANetworkTheServiceStaysOffAndSaysSo) {
    engine::Application::SetOffline(true);
    LogCapture log;
    beacon.Start();
    engine::sdk::MainThreadQueue::RunPending();
    EXPECT_FALSE(BeaconMngr::isInitialized);
    EXPECT_EQ(log.After("## "), (Names{"Analytics SDK not initialized: the internet is not available; events wait in the queue"}));
}

// The check's answer reaches the flag on the game's thread, in a frame, never from the worker that checked.
TEST_F(BeaconMngrTest, TheReadyFlagIsSetInAFrameAndThenTheRemoteFetchStarts) {
    LogCapture log;
    beacon.Start();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // time for the worker to finish its check
    // The queue has not run since Start, so the flag must still be down even if the worker has
    // already finished.
    EXPECT_FALSE(BeaconMngr::isInitialized);
    ASSERT_TRUE(FramesUntil([] { return BeaconMngr::isInitialized; }));
    // A second wait, because the flag is set before the fetch has come to an end.
    ASSERT_TRUE(FramesUntil([&] { return log.Contains("FetchComplete"); }));
    EXPECT_EQ(log.After("## "), (Names{"Analytics SDK initialized", "Fetching Remote Data...",
                                       "FetchComplete was unsuccessful\nLastFetchStatus: Failure"}));
}

TEST_F(BeaconMngrTest, WithTheRemoteFetchSwitchedOffNothingIsFetched) {
    beacon.isRemoteConfig = false;
    LogCapture log;
    beacon.Start();
    ASSERT_TRUE(FramesUntil([] { return BeaconMngr::isInitialized; }));
    // One more pass after the flag went up, so that a fetch queued by it would have had the chance
    // to log.
    engine::sdk::MainThreadQueue::RunPending();
    EXPECT_FALSE(log.Contains("Fetching Remote Data..."));
}

TEST(RemoteImpTest, ACompletionCallForAFetchStillRunningOnlyLogs) {
    PylonSdk::RemoteImp remote;
    LogCapture log;
    // A default-made task counts as unfinished, so the call stops at its first message and does
    // not go on to judge a result.
    remote.FetchComplete(engine::sdk::SdkTask());
    EXPECT_EQ(log.After("## "), (Names{"Retrieval hasn't finished."}));
}

TEST(RemoteImpTest, AssigningTheRemoteVariablesOnlyLogs) {
    PylonSdk::RemoteImp remote;
    LogCapture log;
    remote.AssignRemoteVariables();
    EXPECT_EQ(log.After("## "), (Names{"Assign Remote Variables"}));
}

}  // namespace
