/*
 * Runs the game executable against copies of the content that each carry one fault, and checks
 * that it ends with exit code 3 and an error text that points at the culprit. The path is the same
 * throughout: make a copy, edit or delete one asset in it, run the game headless through the
 * shared helper, then search the error stream. Some tests also read the report or open the save to
 * prove that nothing was stored. Single tests deal with missing files, bad rows and broken
 * environments, while a table of mistakes feeds one parameterized test for numbers and screens.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Value.h"
#include "engine/prefs/SqliteSettingsStore.h"
#include "support/ContentCopy.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

namespace {

using testsupport::ContentCopy;

// The 400 frames put an end to a run whose content is accepted, so a check that fails to fire
// shows up as a wrong exit code and not as a game that keeps running. The report goes to "-",
// standard output, which is why a test can parse `run.out`.
testsupport::ProcessResult RunGame(const ContentCopy& content, const testsupport::TempDir& data) {
    return testsupport::RunProcess(testsupport::GameExecutable(),
                                   {"--headless", "--frames", "400", "--assets", content.root.str(), "--data-dir",
                                    data.str(), "--report", "-"});
}

TEST(StartupContentTest, ALevelOfAGameTypeWithoutASceneStopsStartUpNamingIt) {
    ContentCopy content;
    // The game type can be wrong in two places, and each gets its own copy so that the other place
    // stays correct: here a level row of the metadata, further down the level configuration.
    content.Replace("Files/metaData", "3,Crushwell,0", "3,Racing,0");
    testsupport::TempDir data;
    auto run = RunGame(content, data);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.err.find("the game type 'Racing' has no scene"), std::string::npos) << run.err;

    ContentCopy fallback;
    fallback.Replace("Assets/LevelConfigs.json", "\"Crushwell\"", "\"Puzzle\"");
    auto second = RunGame(fallback, data);
    EXPECT_EQ(second.exitCode, 3);
    EXPECT_NE(second.err.find("'Puzzle'"), std::string::npos) << second.err;
}

// Every configuration asset is required, whichever subsystem registers it: readers take their values without a
// fallback of their own.
TEST(StartupContentTest, AMissingConfigurationAssetStopsStartUpNamingIt) {
    for (const char* asset : {"ViewConfigs", "CrushwellGameConfigs", "BuildingsDatabase", "MassDatabase",
                              "TestGameViewConfigs"}) {
        ContentCopy content;
        // `remove` does not throw for a file that is not there, so a misspelt asset name in the
        // list leaves the copy whole and only shows in the expectations below.
        std::filesystem::remove(content.root.path() / "Assets" / (std::string(asset) + ".json"));
        testsupport::TempDir data;
        auto run = RunGame(content, data);
        EXPECT_EQ(run.exitCode, 3) << asset;
        // For ViewConfigs the text sought is "Assets/ViewConfigs.json: the configuration asset
        // ViewConfigs is missing", so both the path and the asset name must appear.
        EXPECT_NE(run.err.find("Assets/" + std::string(asset) + ".json: the configuration asset " + asset + " is missing"),
                  std::string::npos)
            << run.err;
    }
}

TEST(StartupContentTest, ABadMetaDataFileStopsStartUpNamingTheFileAndLeavesTheSaveAlone) {
    struct Case {
        const char* from;
        const char* to;
        const char* message;
    };
    // Each row breaks the metadata in another way: an incomplete file, a row one cell short
    // ("1,Wheel Loader" leaves 2 cells) and a word where a number belongs. A `from` text has to
    // match the shipped file exactly, line breaks included.
    const Case cases[] = {
        {"[VIP LEVEL INTERVAL]\nInterval\n5\n[END]\n", "", "Invalid or incomplete file"},
        {"1,Wheel Loader,4", "1,Wheel Loader", "the row has 2 cells"},
        {"1,100\n", "1,lots\n", "'lots' is not a whole number"},
    };
    for (const Case& c : cases) {
        ContentCopy content;
        // `Replace` hands back the name of the file it changed, which the error text must then
        // contain.
        std::string file = content.Replace("Files/metaData", c.from, c.to);
        testsupport::TempDir data;
        auto run = RunGame(content, data);
        EXPECT_EQ(run.exitCode, 3) << c.message;
        EXPECT_NE(run.err.find(file), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // A failed start still writes its report, so standard output has to parse even though the
        // exit code is 3.
        EXPECT_EQ(engine::Value::Parse(run.out, "report").find("exit_reason")->asString(), "error");
        EXPECT_EQ(engine::Value::Parse(run.out, "report").find("prefs")->size(), 0u);  // nothing was saved
    }
    ContentCopy missing;
    std::filesystem::remove(missing.root.path() / "Files/metaData");
    testsupport::TempDir data;
    auto run = RunGame(missing, data);
    EXPECT_EQ(run.exitCode, 3);
    // An absent file shares its headline with the incomplete one and differs only in the reason
    // after the colon.
    EXPECT_NE(run.err.find("Invalid or incomplete file: the file is missing"), std::string::npos) << run.err;
}

TEST(StartupContentTest, ALevelWithoutItsEnvironmentStopsStartUpNamingTheTemplate) {
    ContentCopy content;
    std::filesystem::remove(content.root.path() / "Environments/7.json");
    testsupport::TempDir data;
    auto run = RunGame(content, data);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.err.find(content.root.str() + "/Environments/7.json"), std::string::npos) << run.err;
    // The path alone would not tell an author who asked for the file, so the message must also
    // give the level and the metadata section that refer to it.
    EXPECT_NE(run.err.find("level 7 of [CRUSHWELL DATA]"), std::string::npos) << run.err;
}

TEST(StartupContentTest, ABrokenEnvironmentStopsTheRunWhenItsLevelLoads) {
    ContentCopy content;
    // The environment file exists here but holds a type name that is not accepted, so the fault
    // has to surface within the 400 frames of the run.
    content.Replace("Environments/1.json", "\"_TypeToLookFor\":\"Coin\"", "\"_TypeToLookFor\":\"Diamond\"");
    testsupport::TempDir data;
    auto run = RunGame(content, data);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.err.find("Environments/1.json"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("_TypeToLookFor"), std::string::npos) << run.err;
}

// One mistake of each kind a content author can make in a number or a screen: the start-up check stops with exit
// 3 naming the file and the field, before anyone plays.
struct ContentMistake {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits only.
    const char* name;
    const char* file;
    const char* from;  // replaced by `to`; empty: the whole file becomes `to`
    const char* to;
    const char* field;  // what the message names
};

// Adds nothing of its own; it exists so that `TEST_P` has a fixture that carries the parameter.
class ContentMistakeTest : public ::testing::TestWithParam<ContentMistake> {};

TEST_P(ContentMistakeTest, StopsStartUpWithExitThreeNamingTheFileAndTheField) {
    const ContentMistake& mistake = GetParam();
    ContentCopy content;
    // Looks at the first character of `from`: an empty string yields the terminator, which counts
    // as false and selects the whole-file write. Both branches return the file name to look for in
    // the error.
    const std::string file = *mistake.from ? content.Replace(mistake.file, mistake.from, mistake.to)
                                           : content.Write(mistake.file, mistake.to);
    testsupport::TempDir data;
    auto run = RunGame(content, data);
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_NE(run.err.find(file), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(mistake.field), std::string::npos) << run.err;
    // The save is opened only after the process has ended, from the same directory the game was
    // given.
    auto save = engine::SqliteSettingsStore::Open(data.path());
    // An assertion and not an expectation, because the next line goes through `store`.
    ASSERT_TRUE(save) << save.error;
    EXPECT_TRUE(save.store->Entries().empty()) << "nothing is saved before the content is known to be sound";
}

// Rows sit on the wrong side of a limit: a price of -80 where 0 is the least, a delay of 0 where
// it must be above 0, a share of 1.5 where 1 is the most. The `from` texts quote shipped values,
// so a changed price or timer in the content needs the same change here.
const ContentMistake kMistakes[] = {
    {"NegativePrice", "Assets/BuildingsDatabase.json", "\"BaseCost\": 80", "\"BaseCost\": -80",
     "CostConfigs[0].BaseCost: must be at least 0, not -80"},
    {"NegativeUpgradePrice", "Assets/VehicleUpgradesDatabase.json", "\"DefaultPrice\": 50", "\"DefaultPrice\": -50",
     "Upgrades[0].DefaultPrice"},
    {"ZeroTimer", "Assets/GameConfigs.json", "\"VehicleStayDamageDelay\": 1", "\"VehicleStayDamageDelay\": 0",
     "VehicleStayDamageDelay: must be above 0"},
    {"NegativeDelay", "Assets/ViewConfigs.json", "\"LevelEndScreenDelay\": 4", "\"LevelEndScreenDelay\": -4",
     "LevelEndScreenDelay"},
    {"NegativeCount", "Assets/ViewConfigs.json", "\"CurrencyCollectionIconCount\": 20",
     "\"CurrencyCollectionIconCount\": -20", "CurrencyCollectionIconCount"},
    {"NegativeMultiplier", "Assets/CrushwellGameConfigs.json", "\"UpgradePowerMultiplier\": 1",
     "\"UpgradePowerMultiplier\": -1", "UpgradePowerMultiplier"},
    {"ShareAboveOne", "Assets/LevelConfigs.json", "\"LevelWrappingPercentage\": 0.5",
     "\"LevelWrappingPercentage\": 1.5", "LevelWrappingPercentage: must be from 0 to 1"},
    {"ZeroTopSpeedOfAVehicleCopy", "Assets/Vehicles/Dozer_GameConfig_A.json", "\"VehicleMaxSpeed\": 10.92",
     "\"VehicleMaxSpeed\": 0", "VehicleMaxSpeed"},
    {"NegativeSizeInATemplate", "Vehicles/1.json", "\"m_rayDistance\": 2.32", "\"m_rayDistance\": -2.32",
     "m_rayDistance: must be at least 0"},
    {"NoMassRows", "Assets/MassDatabase.json", "", "{ \"type\": \"MassDatabase\", \"MassData\": [] }",
     "MassData: needs at least one row"},
    {"NegativeBrickReward", "Files/metaData", "1,100\n", "1,-100\n", "the brick reward must be at least 0"},
    {"ZeroVipInterval", "Files/metaData", "Interval\n5\n", "Interval\n0\n", "the interval must be at least 1"},
    {"BrokenLevelFail", "LevelFail.json", "\"HeaderText\"", "\"HeaderTxt\"", "HeaderTxt"},
    {"BrokenMainMenu", "MainMenu.json", "\"LevelNumberText\"", "\"LevelNumberTxt\"", "LevelNumberTxt"},
};

// The generator names each instance after its row, so a failure shows as NegativePrice or
// ZeroTimer and not as an index.
INSTANTIATE_TEST_SUITE_P(EachKind, ContentMistakeTest, ::testing::ValuesIn(kMistakes),
                         [](const ::testing::TestParamInfo<ContentMistake>& mistake) { return mistake.param.name; });

}  // namespace
