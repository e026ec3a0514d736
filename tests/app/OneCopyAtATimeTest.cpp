/*
 * Checks that the game refuses a data directory another process holds. The test takes the lock
 * itself, runs the game against it, then frees the lock and runs the game again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/prefs/DataDirectoryLock.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

namespace {

using ::testing::HasSubstr;

TEST(OneCopyAtATimeTest, ASecondCopyOnTheSameDataDirectoryExitsFourNamingItAndTheRunningCopy) {
    testsupport::TempDir data;
    // This process plays the running copy: it holds the data directory as the game does.
    auto running = engine::DataDirectoryLock::Acquire(data.path());
    ASSERT_TRUE(running) << running.error;

    auto second = testsupport::RunProcess(testsupport::GameExecutable(),
                                          {"--headless", "--frames", "10", "--data-dir", data.str()});
    EXPECT_EQ(second.exitCode, 4);
    EXPECT_THAT(second.err, HasSubstr("'" + data.str() + "'"));
    // The process named must be the holder of the lock, here the test itself, not the copy that
    // was refused.
    EXPECT_THAT(second.err, HasSubstr("process " + std::to_string(getpid())));
    EXPECT_FALSE(std::filesystem::exists(data / "save.db")) << "the second copy left the save alone";

    // Both runs get the same arguments, so the success below shows that the lock alone caused the
    // refusal.
    running.lock.reset();
    auto after = testsupport::RunProcess(testsupport::GameExecutable(),
                                         {"--headless", "--frames", "10", "--data-dir", data.str()});
    EXPECT_EQ(after.exitCode, 0) << after.err;
}

}  // namespace
