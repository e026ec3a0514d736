#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Value.h"
#include "support/ContentCopy.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

namespace {

using testsupport::ContentCopy;

testsupport::ProcessResult RunGame(const ContentCopy& content, const testsupport::TempDir& data) {
    return testsupport::RunProcess(testsupport::GameExecutable(),
                                   {"--headless", "--frames", "400", "--assets", content.root.str(), "--data-dir",
                                    data.str(), "--report", "-"});
}

TEST(StartupContentTest, ALevelOfAGameTypeWithoutASceneStopsStartUpNamingIt) {
    ContentCopy content;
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

TEST(StartupContentTest, ABadMetaDataFileStopsStartUpNamingTheFileAndLeavesTheSaveAlone) {
    struct Case {
        const char* from;
        const char* to;
        const char* message;
    };
    const Case cases[] = {
        {"[VIP LEVEL INTERVAL]\nInterval\n5\n[END]\n", "", "Invalid or incomplete file"},
        {"1,Wheel Loader,4", "1,Wheel Loader", "the row has 2 cells"},
        {"1,100\n", "1,lots\n", "'lots' is not a whole number"},
    };
    for (const Case& c : cases) {
        ContentCopy content;
        std::string file = content.Replace("Files/metaData", c.from, c.to);
        testsupport::TempDir data;
        auto run = RunGame(content, data);
        EXPECT_EQ(run.exitCode, 3) << c.message;
        EXPECT_NE(run.err.find(file), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(engine::Value::Parse(run.out, "report").find("exit_reason")->asString(), "error");
        EXPECT_EQ(engine::Value::Parse(run.out, "report").find("prefs")->size(), 0u);  // nothing was saved
    }
    ContentCopy missing;
    std::filesystem::remove(missing.root.path() / "Files/metaData");
    testsupport::TempDir data;
    auto run = RunGame(missing, data);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.err.find("Invalid or incomplete file: the file is missing"), std::string::npos) << run.err;
}

TEST(StartupContentTest, ALevelWithoutItsEnvironmentStopsStartUpNamingTheTemplate) {
    ContentCopy content;
    std::filesystem::remove(content.root.path() / "Environments/7.json");
    testsupport::TempDir data;
    auto run = RunGame(content, data);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.err.find(content.root.str() + "/Environments/7.json"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("level 7 of [CRUSHWELL DATA]"), std::string::npos) << run.err;
}

TEST(StartupContentTest, ABrokenEnvironmentStopsTheRunWhenItsLevelLoads) {
    ContentCopy content;
    content.Replace("Environments/1.json", "\"_TypeToLookFor\":\"Coin\"", "\"_TypeToLookFor\":\"Diamond\"");
    testsupport::TempDir data;
    auto run = RunGame(content, data);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.err.find("Environments/1.json"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("_TypeToLookFor"), std::string::npos) << run.err;
}

}  // namespace
