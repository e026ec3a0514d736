/*
 * Checks that writes made through DatabaseManager while a SaveTransaction is open are held, can
 * already be read back, and reach the store together at the commit. A store that can be told to
 * refuse a write sits in front of the preferences and counts what arrives. The tests follow a
 * transaction through success, refusal, nesting and an exception, and check that hooks and
 * SavedValue go by the final outcome.
 */
#include "data/SaveTransaction.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/DatabaseManager.h"
#include "data/SavedValue.h"
#include "engine/prefs/Prefs.h"
#include "support/FailingSettingsStore.h"
#include "support/LogCapture.h"

namespace Keel::Database {
namespace {

class SaveTransactionTest : public ::testing::Test {
protected:
    std::vector<engine::SettingsEntry> Stored() const { return engine::Prefs::Current().Entries(); }

    // Declared before store_ because members are initialised in that order: the scoped preferences
    // have to be in place before the failing store is put in front of them.
    engine::ScopedPrefs prefs_;
    testsupport::FailingSettingsStore& store_ = testsupport::FailingSettingsStore::InstallInFront();
};

TEST_F(SaveTransactionTest, WritesWaitForTheCommitAndGoInAsOneBatch) {
    ASSERT_TRUE(DatabaseManager::SetInt("Old", 1));
    // Armed only after "Old" has been written, so the count checked below leaves that write out.
    // An argument of 0 lets the commit through; the tests that want a refusal pass 1.
    store_.Arm(0);
    SaveTransaction transaction;
    EXPECT_TRUE(SaveTransaction::IsOpen());
    EXPECT_TRUE(DatabaseManager::SetDouble("Cash", 70));
    EXPECT_TRUE(DatabaseManager::SetBool("Building_1_Variation_1_Purchased", true));
    EXPECT_TRUE(DatabaseManager::RemoveKey("Old"));
    EXPECT_TRUE(DatabaseManager::SetDouble("Cash", 75));  // the last write of a key counts
    // Readers see the change; the store has none of it yet.
    EXPECT_EQ(DatabaseManager::GetDouble("Cash", 0), 75);
    EXPECT_FALSE(DatabaseManager::HasKey("Old"));
    EXPECT_EQ(store_.writes(), 0);

    EXPECT_TRUE(transaction.Commit());
    EXPECT_FALSE(SaveTransaction::IsOpen());
    // Four calls were held, two of them for "Cash", yet the store sees a single write.
    EXPECT_EQ(store_.writes(), 1);
    std::vector<engine::SettingsEntry> expected{{"Building_1_Variation_1_Purchased", "1"}, {"Cash", "75"}};
    EXPECT_EQ(Stored(), expected);
}

TEST_F(SaveTransactionTest, AFailedCommitKeepsNothingAndTellsTheHooks) {
    store_.Arm(1);
    std::vector<std::string> told;
    {
        SaveTransaction transaction;
        DatabaseManager::SetInt("TotalLevelsPassed", 1);
        DatabaseManager::SetInt("CurrentLevel", 1);
        // Both hooks are registered while the transaction is open and wait for its end. After a
        // refused commit the AfterCommit hook is dropped without running, while the WhenDone hook
        // runs and receives false.
        SaveTransaction::AfterCommit([&] { told.push_back("committed"); });
        SaveTransaction::WhenDone([&](bool committed) { told.push_back(committed ? "kept" : "dropped"); });
        EXPECT_FALSE(transaction.Commit());
    }
    EXPECT_TRUE(Stored().empty());
    EXPECT_EQ(told, std::vector<std::string>{"dropped"});
    EXPECT_EQ(DatabaseManager::GetInt("CurrentLevel", 0), 0) << "no held write is left behind";
}

TEST_F(SaveTransactionTest, ANestedTransactionJoinsTheOuterOneAndOneLeftUncommittedSpoilsIt) {
    {
        SaveTransaction outer;
        {
            SaveTransaction inner;
            DatabaseManager::SetInt("Crushwell", 1);
            // Returns true although nothing is stored yet: an inner commit only agrees to the
            // outer one, which does the writing.
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_TRUE(Stored().empty()) << "the inner commit waits for the outer one";
        DatabaseManager::SetInt("TotalLevelsPassed", 1);
        EXPECT_TRUE(outer.Commit());
    }
    EXPECT_EQ(Stored().size(), 2u);

    testsupport::LogCapture log;
    {
        SaveTransaction outer;
        DatabaseManager::SetInt("TotalLevelsPassed", 2);
        {
            // Ends without a commit, and that makes the outer commit fail too, including the write
            // made before the inner one opened. TotalLevelsPassed therefore keeps the 1 from the
            // first half of the test and never becomes 2.
            SaveTransaction inner;  // left by an early return
            DatabaseManager::SetInt("Crushwell", 2);
        }
        EXPECT_FALSE(outer.Commit());
    }
    EXPECT_EQ(DatabaseManager::GetInt("TotalLevelsPassed", 0), 1);
    EXPECT_TRUE(log.Contains("abandoned"));
}

TEST_F(SaveTransactionTest, AnExceptionLeavesTheSaveAsItWas) {
    // Unwinding destroys the transaction before the handler is entered, so the held "Brick" is
    // dropped and no transaction remains open afterwards.
    try {
        SaveTransaction transaction;
        DatabaseManager::SetInt("Brick", 5);
        throw std::runtime_error("content");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(SaveTransaction::IsOpen());
    EXPECT_TRUE(Stored().empty());
}

TEST_F(SaveTransactionTest, WithoutATransactionHooksRunAtOnce) {
    bool ran = false;
    SaveTransaction::AfterCommit([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST_F(SaveTransactionTest, ASavedValueChangesForGoodOnlyWhenItsTransactionCommits) {
    SavedValue<int> counter(3);
    // The failing round has to come first: counter outlives the loop, and its fall back to 3 can
    // only be seen before a commit has made 4 permanent.
    for (bool fail : {true, false}) {
        SCOPED_TRACE(fail);
        store_.Arm(fail ? 1 : 0);
        SaveTransaction transaction;
        // SetInt succeeds here because the write is merely held, so Written can't take that result
        // as final and must wait for the commit.
        counter.Written(4, DatabaseManager::SetInt("CurrentLevel", 4));
        EXPECT_EQ(counter.Get(), 4) << "the transaction reads its own change";
        EXPECT_EQ(transaction.Commit(), !fail);
        EXPECT_EQ(counter.Get(), fail ? 3 : 4);
    }
    // A direct write that the store refused leaves the value alone.
    store_.Arm(1);
    // The loop's transactions are gone by now, so SetInt goes straight to the store and returns
    // its refusal. Written then discards the 9 at once.
    counter.Written(9, DatabaseManager::SetInt("CurrentLevel", 9));
    EXPECT_EQ(counter.Get(), 4);
}

}  // namespace
}  // namespace Keel::Database
