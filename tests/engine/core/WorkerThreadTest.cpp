/*
 * Checks that a worker's function has run by the time join returns, and that starting or assigning
 * over a worker loses no work. The functions count their runs in an atomic shared with the test's
 * thread.
 */
#include "engine/core/WorkerThread.h"

#include <gtest/gtest.h>

#include <atomic>

using engine::WorkerThread;

namespace {

TEST(WorkerThreadTest, TheWorkHasRunOnceJoined) {
    std::atomic<int> runs{0};
    WorkerThread worker([&] { ++runs; });
    worker.join();
    EXPECT_EQ(runs.load(), 1);
    EXPECT_FALSE(worker.joinable());
}

TEST(WorkerThreadTest, StartingAgainWaitsForTheWorkBefore) {
    std::atomic<int> runs{0};
    WorkerThread worker;
    for (int i = 0; i < 3; ++i) worker.Start([&] { ++runs; });
    worker.join();
    EXPECT_EQ(runs.load(), 3);
}

TEST(WorkerThreadTest, AssigningOverAWorkerJoinsItsWorkFirst) {
    std::atomic<int> runs{0};
    WorkerThread worker([&] { ++runs; });
    // Assigning over a std::thread that is still joinable would end the program.
    worker = WorkerThread([&] { ++runs; });
    worker.join();
    EXPECT_EQ(runs.load(), 2);
}

TEST(WorkerThreadTest, TheDesktopBuildHasThreads) { EXPECT_TRUE(WorkerThread::ThreadsAvailable()); }

}  // namespace
