/*
 * Covers what a run does once a write to its save fails. The first test starts the real executable
 * twice on one data directory, the second time with a cap on file size, and then opens the save
 * itself to see what survived. The other two run a game inside the test process, where a store
 * with a switch plays the disk, and look at the on-screen notice and at the code the session
 * finishes with.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/SaveFailureNotice.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SaveWriteFailures.h"
#include "engine/prefs/SqliteSettingsStore.h"
#include "engine/ui/Label.h"
#include "support/GameRun.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

namespace {

using ::testing::HasSubstr;
using testsupport::GameExecutable;
using testsupport::RunProcess;

// A save whose writes fail from the moment it is told to, the way the disk store's do when the disk is full.
class FailingStore final : public engine::MemorySettingsStore {
public:
    bool failing = false;
    // With the switch off, this is the plain in-memory store. With it on, nothing is stored: the
    // failure is logged and recorded, then reported as false.
    bool Set(std::string_view key, std::string_view value) override {
        if (!failing) return MemorySettingsStore::Set(key, value);
        std::string message = "could not write '" + std::string(key) + "': disk full";
        engine::Log::Error(message);
        engine::SaveWriteFailures::Record(message);
        return false;
    }
};

TEST(SaveWriteFailureTest, AFullDiskMidRunEndsWithExitFourAndKeepsWhatWasSavedBefore) {
    testsupport::TempDir data;
    auto first = RunProcess(GameExecutable(), {"--headless", "--autoplay", "--levels", "1", "--data-dir", data.str()});
    // Fatal, because the second run needs the level that this one saved.
    ASSERT_EQ(first.exitCode, 0) << first.err;

    // Past 64 KB no file may grow: the save's write-ahead log soon cannot, as on a disk that fills up.
    auto full = RunProcess(GameExecutable(),
                           {"--headless", "--autoplay", "--levels", "2", "--data-dir", data.str(), "--report", "-"},
                           {}, 64 * 1024);
    EXPECT_EQ(full.exitCode, 4) << full.err;
    EXPECT_THAT(full.err, HasSubstr("could not write"));
    EXPECT_THAT(full.err, HasSubstr("to the save failed this run"));
    engine::Value report = engine::Value::Parse(full.out, "report");
    // The run still plays its levels to the end; only the exit code and the failure count tell of
    // the lost writes.
    EXPECT_EQ(report.find("exit_reason")->asString(), "levels");
    EXPECT_GT(report.find("save_write_failures")->asInteger(), 0);

    auto reopened = engine::SqliteSettingsStore::Open(data.path());
    ASSERT_TRUE(reopened) << reopened.error;
    // At least one rather than exactly one, as the second run may get a write in before the cap
    // bites. A missing key reads as 0 and fails the check.
    EXPECT_GE(std::stoi(reopened.store->Get("TotalLevelsPassed").value_or("0")), 1) << "the first run's level";
}

TEST(SaveWriteFailureTest, TheNoticeShowsForAWhileAfterAFailedWriteAndTheRunEndsWithExitFour) {
    testsupport::GameRun run;
    auto store = std::make_unique<FailingStore>();
    // Taken before the move, since the switch must still be reachable once Prefs owns the store.
    FailingStore& failing = *store;
    engine::Prefs::Install(std::move(store));
    auto* notice = run.world().GetSubsystem<crushwell::SaveFailureNotice>();
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(run.Frames(5));
    EXPECT_EQ(notice->shown(), nullptr) << "nothing to tell while the writes go through";

    failing.failing = true;
    EXPECT_FALSE(engine::Prefs::Current().Set("Brick", "10"));
    failing.failing = false;  // the disk has room again: the notice goes after its time
    ASSERT_TRUE(run.Frames(1));
    ASSERT_NE(notice->shown(), nullptr);
    const auto* text = notice->shown()->transform().Find("Strip/Text")->gameObject().GetComponent<engine::Label>();
    EXPECT_EQ(text->GetText(), "PROGRESS COULD NOT BE SAVED");
    ASSERT_TRUE(run.Seconds(crushwell::SaveFailureNotice::kShowSeconds + 0.1));
    EXPECT_EQ(notice->shown(), nullptr);

    // The notice has gone and writes work again, yet one failure is enough for exit code 4.
    EXPECT_EQ(run.session().Finish(), 4);
}

TEST(SaveWriteFailureTest, ARunWithoutFailedWritesEndsWithExitZero) {
    testsupport::GameRun run;
    ASSERT_TRUE(run.Frames(5));
    EXPECT_EQ(run.world().GetSubsystem<crushwell::SaveFailureNotice>()->shown(), nullptr);
    EXPECT_EQ(run.session().Finish(), 0);
}

}  // namespace
