/*
 * Plays levels through LevelController the way the game does, mostly by firing static events, and
 * checks the progress counters in the save. Tests send in table rows and per-game records, ask for
 * the current level, complete or skip it, then read the counters back by key. The controller loads
 * its counters when it is constructed, so a test that plants counters first has to build a new
 * controller afterwards. Other tests cover what happens past the end of the tables and when no
 * controller exists.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "data/DatabaseManager.h"
#include "data/LevelController.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "frame/Configurations/Configs.h"
#include "frame/Configurations/LevelConfig.h"
#include "frame/Events/EventManager.h"
#include "frame/Shared/CrushwellLevelDataModel.h"
#include "frame/Shared/TestGameLevelDataModel.h"

using Keel::Configurations::Configs;
using Keel::Configurations::LevelConfig;
using Keel::Database::DatabaseManager;
using Keel::Events::EventManager;

namespace {

class LevelProgressionTest : public ::testing::Test {
protected:
    void SetUp() override {
        config.LevelWrappingPercentage = 0.5f;
        config.AvailableGames = {GameType{"Crushwell"}, GameType{"TestGame"}};
        // Configs holds a pointer to a member of this fixture, so TearDown has to drop it before
        // the fixture is destroyed.
        Configs::LevelConfigs = &config;
    }
    void TearDown() override { Configs::ResetToDefaults(); }

    void AddLevelRow(const char* game, bool vip) {
        // The running number makes each row's LevelId its place in the table, starting from 0.
        EventManager::DoFireAddLevelDataEvent(LevelDataModel(static_cast<int>(rows++), GameType{game}, vip));
    }
    void AddRecords(const char* game, int count) {
        // Record ids start at 0 on each call. Crushwell records also carry a number, 100 plus the
        // id.
        for (int i = 0; i < count; ++i) {
            std::shared_ptr<const ILevelData> record;
            if (std::string(game) == "TestGame") {
                record = std::make_shared<TestGameLevelDataModel>(i, GameType{game});
            } else {
                record = std::make_shared<CrushwellLevelDataModel>(i, GameType{game}, 100 + i);
            }
            EventManager::DoFireAddGameLevelDataEvent(GameLevelDataModel{record});
        }
    }
    // What the frame does for one level: queue, load its record, complete it, remove it.
    int PlayAndComplete() {
        // Order matters: the type's own level is read before the progress event, because that
        // event raises the counter it comes from. The head of the queue is removed last. Returns
        // the id of the record played, or -1 if none was found.
        LevelDataModel level = levels->GetCurrentGame();
        int typeLevel = EventManager::DoFireGetGameLevelEvent(level.GameType());
        GameLevelDataModel record = EventManager::DoFireGetGameLevelDataEvent(GameDataContainer{level.GameType(), typeLevel});
        EventManager::DoFireUpdateLevelProgressEvent();
        levels->RemoveLastGame();
        return record.Data ? record.Data->LevelId() : -1;
    }
    int Stored(const char* key) { return DatabaseManager::GetInt(key, 0); }

    // Members are built in this order, so the store is in place before the controller loads its
    // counters from it. All of them exist before SetUp runs.
    engine::ScopedPrefs prefs;
    LevelConfig config;
    std::unique_ptr<LevelController> levels = std::make_unique<LevelController>();
    std::size_t rows = 0;
};

TEST_F(LevelProgressionTest, AFreshInstallPlaysTheTableInOrderAndAdvancesTheCounters) {
    AddLevelRow("Crushwell", false);
    AddLevelRow("Crushwell", true);
    AddLevelRow("TestGame", false);
    AddRecords("Crushwell", 5);
    AddRecords("TestGame", 2);

    EXPECT_EQ(EventManager::DoFireGetGameToAssignEvent(0).GameType().GameName, "Crushwell");
    EXPECT_EQ(PlayAndComplete(), 0);
    EXPECT_EQ(Stored("CurrentLevel"), 1);
    EXPECT_EQ(Stored("TotalLevelsPassed"), 1);

    // A VIP level raises the total and the VIP count but not CurrentLevel, which therefore stays
    // at 1.
    EXPECT_TRUE(levels->GetCurrentGame().IsVIP());
    EXPECT_EQ(PlayAndComplete(), 1);
    EXPECT_EQ(Stored("CurrentLevel"), 1);
    EXPECT_EQ(Stored("TotalLevelsPassed"), 2);
    EXPECT_EQ(Stored("TotalVipLevelsPassed"), 1);

    EXPECT_EQ(levels->GetCurrentGame().GameType().GameName, "TestGame");
    // Each game type counts for itself: this is the third level played but the first TestGame one,
    // so it gets record 0.
    EXPECT_EQ(PlayAndComplete(), 0);
    EXPECT_EQ(Stored("Crushwell"), 2);
    EXPECT_EQ(Stored("TestGame"), 1);
    EXPECT_EQ(EventManager::DoFireGetCurrentLevelEvent(), 2);
}

// A save whose counters stand at the integer limit plays on: the counters stay there instead of wrapping round.
TEST_F(LevelProgressionTest, CountersAtTheIntegerLimitStayThere) {
    const int top = std::numeric_limits<int>::max();
    // Only one type is offered, so the draw past the table's end must pick the one whose counter
    // is planted.
    config.AvailableGames = {GameType{"Crushwell"}};  // far past the table's end
    for (const char* key : {"CurrentLevel", "TotalLevelsPassed", "Crushwell"}) DatabaseManager::SetInt(key, top);
    levels = std::make_unique<LevelController>();
    AddLevelRow("Crushwell", false);
    AddRecords("Crushwell", 4);
    // A result of -1 would mean that the huge counter led to no record.
    EXPECT_GE(PlayAndComplete(), 0);
    for (const char* key : {"CurrentLevel", "TotalLevelsPassed", "Crushwell"}) EXPECT_EQ(Stored(key), top) << key;
    EXPECT_EQ(EventManager::DoFireGetCurrentLevelEvent(), top);
}

// The developer's start level far past the table counts the rest for the fallback at once, not row by row.
TEST_F(LevelProgressionTest, AStartFarPastTheTableCountsTheRestForTheFallback) {
    AddLevelRow("Crushwell", false);
    AddLevelRow("TestGame", true);
    // The two rows account for one plain Crushwell level and one VIP TestGame level. The other
    // 1999999998 go to the fallback as plain levels, so Crushwell and CurrentLevel both end at
    // start - 1.
    const int start = 2'000'000'000;
    levels->progress().SetLevelsCompleted(start, levels->data().levelData(), GameType{"Crushwell"});
    EXPECT_EQ(Stored("TotalLevelsPassed"), start);
    EXPECT_EQ(Stored("TotalVipLevelsPassed"), 1);
    EXPECT_EQ(Stored("CurrentLevel"), start - 1);
    EXPECT_EQ(Stored("TestGame"), 1);
    EXPECT_EQ(Stored("Crushwell"), start - 1);
}

TEST_F(LevelProgressionTest, AnExhaustedTableDrawsAnAvailableGameType) {
    AddLevelRow("Crushwell", true);
    DatabaseManager::SetInt("TotalLevelsPassed", 1);
    levels = std::make_unique<LevelController>();  // the counters load at construction
    AddRecords("Crushwell", 1);
    // The draw is random, so several seeds are tried; whichever type comes up has to be one of the
    // two on offer.
    for (int seed = 0; seed < 20; ++seed) {
        engine::Random::InitState(static_cast<std::uint32_t>(seed));
        LevelDataModel next = levels->GetCurrentGame();
        EXPECT_EQ(next.LevelId(), 0);
        EXPECT_FALSE(next.IsVIP());
        EXPECT_TRUE(next.GameType().GameName == "Crushwell" || next.GameType().GameName == "TestGame");
        // Without this the next pass would get the same queued level back instead of a new draw.
        levels->RemoveLastGame();
    }
}

TEST_F(LevelProgressionTest, ModeTablesWrapThroughTheirUpperPart) {
    struct Case {
        int levelId, count, expected;
    };
    // With a fraction of 0.5, ids inside the table stand for themselves and later ones cycle
    // through the upper half. For 20 records that is 10 to 19, so 20 gives 10, 29 gives 19 and 30
    // starts again at 10. For 21 records half is 10.5, cut to 10, so the cycle has eleven steps
    // and 32 is the first id to return to 10.
    for (Case c : {Case{19, 20, 19}, {20, 20, 10}, {29, 20, 19}, {30, 20, 10}, {21, 21, 10}, {31, 21, 20}, {32, 21, 10}}) {
        EXPECT_EQ(LevelDataController::GetClampedLevelId(c.levelId, c.count), c.expected) << c.levelId << "/" << c.count;
    }
    // Fractions the formula cannot serve still give an index inside the table.
    for (float fraction : {0.0f, 0.8f, 1.0f, 1.5f}) {
        // Configs points at this object, so the new fraction counts from the next call on.
        config.LevelWrappingPercentage = fraction;
        // Small tables are the hard case: with one record, index 0 is the only right answer for
        // every id.
        for (int count : {1, 2, 7, 20}) {
            for (int levelId = 0; levelId < 100; ++levelId) {
                int index = LevelDataController::GetClampedLevelId(levelId, count);
                ASSERT_GE(index, 0);
                ASSERT_LT(index, count) << fraction << " " << count << " " << levelId;
            }
        }
    }
}

TEST_F(LevelProgressionTest, AFailedLevelIsRetriedWithTheSameRecordAndUnmovedCounters) {
    AddLevelRow("TestGame", false);
    AddLevelRow("TestGame", false);
    AddRecords("TestGame", 3);
    LevelDataModel first = levels->GetCurrentGame();
    int typeLevel = EventManager::DoFireGetGameLevelEvent(first.GameType());
    // The level fails: nothing advances, the head stays, and it loads again.
    LevelDataModel again = levels->GetCurrentGame();
    EXPECT_EQ(again.LevelId(), first.LevelId());
    EXPECT_EQ(EventManager::DoFireGetGameLevelEvent(again.GameType()), typeLevel);
    EXPECT_EQ(Stored("TotalLevelsPassed"), 0);
    // Asking twice for the current level must not queue a second one.
    EXPECT_EQ(levels->generation().queuedCount(), 1u);
}

TEST_F(LevelProgressionTest, SkippingCountsTheLevelWithoutTheLevelNumber) {
    AddLevelRow("TestGame", false);
    AddRecords("TestGame", 1);
    // Asking for the current level puts it in the queue, which gives SkipGame a level to count and
    // remove.
    levels->GetCurrentGame();
    levels->SkipGame();
    EXPECT_EQ(Stored("TotalLevelsPassed"), 1);
    EXPECT_EQ(Stored("CurrentLevel"), 0);
    EXPECT_EQ(levels->generation().queuedCount(), 0u);
}

// No fixture here, so this test builds no controller to answer the events. A controller from an
// earlier test that still answered would spoil the result.
TEST(LevelHubTest, RequestsBeforeTheLevelControllersExistAnswerZero) {
    EXPECT_EQ(EventManager::DoFireGetCurrentLevelEvent(), 0);
    EXPECT_EQ(EventManager::DoFireGetCurrentGameDataEvent().GameType().GameName, "");
}

}  // namespace
