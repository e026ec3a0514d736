/*
 * Checks that task continuations pass through MainThreadQueue and run when the game's thread calls
 * RunPending, whichever thread finished the task. The queue is static, so each test clears it
 * first.
 */
#include "engine/sdk/SdkTask.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/sdk/MainThreadQueue.h"

using engine::sdk::MainThreadQueue;
using engine::sdk::SdkTask;

namespace {

TEST(SdkTaskTest, AContinuationRunsOnTheGamesThreadAtTheNextFrameNeverOnTheWorker) {
    MainThreadQueue::Clear();
    SdkTask task;
    std::thread::id ranOn;
    task.ContinueWithOnMainThread([&](const SdkTask& done) {
        ranOn = std::this_thread::get_id();
        EXPECT_EQ(done.result(), "Available");
    });
    // The worker finishes its own copy of the task, which works because copies share one state
    // with the task that holds the continuation.
    std::thread worker([task] { task.Finish(true, "Available"); });
    worker.join();
    EXPECT_EQ(ranOn, std::thread::id());  // not yet: the frame has not started
    MainThreadQueue::RunPending();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(SdkTaskTest, AContinuationOnAFinishedTaskStillWaitsForTheNextFrame) {
    MainThreadQueue::Clear();
    SdkTask task = SdkTask::Finished(false, "offline");
    int runs = 0;
    task.ContinueWithOnMainThread([&](const SdkTask& done) {
        ++runs;
        EXPECT_TRUE(done.IsFaulted());
    });
    EXPECT_EQ(runs, 0);
    MainThreadQueue::RunPending();
    // The second run shows that a continuation leaves the queue once it has run.
    MainThreadQueue::RunPending();
    EXPECT_EQ(runs, 1);
}

TEST(SdkTaskTest, WorkPostedByPendingWorkWaitsForTheFrameAfter) {
    MainThreadQueue::Clear();
    std::vector<int> order;
    MainThreadQueue::Post([&] {
        order.push_back(1);
        MainThreadQueue::Post([&] { order.push_back(2); });
    });
    // A run takes only the work queued before it began; otherwise work that posts itself again
    // would keep the frame from ending.
    MainThreadQueue::RunPending();
    EXPECT_EQ(order, (std::vector<int>{1}));
    MainThreadQueue::RunPending();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

}  // namespace
