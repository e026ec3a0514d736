#include "engine/prefs/DataDirectoryLock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "support/TempDir.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

TEST(DataDirectoryLock, ASecondHolderIsRefusedNamingTheDirectoryAndTheRunningProcess) {
    testsupport::TempDir temp;
    const std::filesystem::path directory = temp / "save";  // made by the lock when missing
    auto first = DataDirectoryLock::Acquire(directory);
    ASSERT_TRUE(first) << first.error;

    auto second = DataDirectoryLock::Acquire(directory);
    EXPECT_FALSE(second);
    EXPECT_THAT(second.error, HasSubstr("'" + directory.string() + "'"));
    EXPECT_THAT(second.error, HasSubstr("(process " + std::to_string(getpid()) + ")"));

    first.lock.reset();
    EXPECT_TRUE(DataDirectoryLock::Acquire(directory)) << "the lock goes with its holder";
}

TEST(DataDirectoryLock, ALockFileLeftByADeadCopyDoesNotBlock) {
    testsupport::TempDir directory;
    // What a copy killed while it ran leaves: its process id in the file, but no lock (the kernel dropped it).
    std::ofstream(directory / DataDirectoryLock::kFileName) << "999999999\n";
    auto lock = DataDirectoryLock::Acquire(directory.path());
    EXPECT_TRUE(lock) << lock.error;
}

TEST(DataDirectoryLock, AnUnusableDirectoryIsAnErrorNamingIt) {
    testsupport::TempDir temp;
    std::string file = temp.Write("plain", "not a directory");
    auto lock = DataDirectoryLock::Acquire(file);
    EXPECT_FALSE(lock);
    EXPECT_THAT(lock.error, HasSubstr("'" + file + "' exists and is not a directory"));
}

}  // namespace
}  // namespace engine
