/*
 * Checks the command line at two levels: ParseCommandLine called in this process, and the built
 * game started as a child process whose exit code and output are read. Parsing gives back the
 * options together with an error text that is empty on success. The child runs pin the exit codes:
 * 0 for a finished run, 2 for an unknown option, 3 for content that cannot be read and 4 for a
 * save location that cannot be used. What a run did is read from the JSON report it prints to
 * standard output.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "engine/core/Value.h"
#include "engine/prefs/SqliteSettingsStore.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

using crushwell::ParseCommandLine;

TEST(CommandLineTest, ReadsEveryOptionAndRefusesBadValues) {
    auto parsed = ParseCommandLine({"--headless", "--frames", "120", "--seed", "7", "--size", "1080x1920",
                                    "--max-seconds", "2.5", "--log-level", "info", "--dev", "--level", "3"});
    // An assertion rather than an expectation: the optional values below are dereferenced
    // unchecked, so the test must stop here if the line was refused.
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_EQ(*parsed.options.frames, 120);
    EXPECT_EQ(parsed.options.seed, 7u);
    EXPECT_EQ(parsed.options.width, 1080);
    EXPECT_DOUBLE_EQ(*parsed.options.maxSeconds, 2.5);
    EXPECT_EQ(parsed.options.logLevel, engine::LogLevel::Info);
    EXPECT_EQ(*parsed.options.level, 3);
    EXPECT_FALSE(parsed.options.fixedStep);
    // A fixed step goes with a window, so it is accepted here without --headless; the table below
    // has the same option refused together with it.
    EXPECT_TRUE(ParseCommandLine({"--fixed-step", "--screenshot", "a.png"}).options.fixedStep);
    auto services = ParseCommandLine({"--analytics-url", "http://127.0.0.1:8123", "--analytics-table", "db.events",
                                      "--remote-config-url", "https://127.0.0.1/config.json"});
    ASSERT_EQ(services.error, "");
    EXPECT_EQ(*services.options.analyticsUrl, "http://127.0.0.1:8123");
    EXPECT_EQ(*services.options.analyticsTable, "db.events");
    EXPECT_EQ(*services.options.remoteConfigUrl, "https://127.0.0.1/config.json");

    struct Bad {
        std::vector<std::string> arguments;
        const char* error;
    };
    // The rows cover unknown names, missing or malformed values, and options that depend on one
    // another. A missing value and a wrong one share the start of their message, but the wrong one
    // is also quoted, as in "not '0'".
    const Bad cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--frames"}, "--frames needs a positive whole number"},
        {{"--frames", "0"}, "--frames needs a positive whole number, not '0'"},
        {{"--frames", "12x"}, "not '12x'"},
        {{"--size", "10x10"}, "--size needs WIDTHxHEIGHT"},
        {{"--log-level", "loud"}, "--log-level needs error, warning, info or debug"},
        {{"--level", "2"}, "--level works only with --dev"},
        {{"--realtime"}, "--realtime works only with --headless"},
        {{"--headless", "--fixed-step"}, "--fixed-step is for a window"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs a renderer"},
        {{"--max-seconds", "nan"}, "--max-seconds needs a positive number of seconds"},
        {{"--analytics-url", "ftp://127.0.0.1"}, "--analytics-url needs an http:// or https:// address"},
        {{"--analytics-url", "http://me:pw@127.0.0.1"}, "not an address with credentials"},
        {{"--remote-config-url", "127.0.0.1/x"}, "--remote-config-url needs an http:// or https:// address"},
        {{"--analytics-table", "t; DROP"}, "--analytics-table needs a table name"},
    };
    for (const Bad& bad : cases) {
        auto result = ParseCommandLine(bad.arguments);
        // The expected text need only occur somewhere in the message, so a row can give just the
        // part that matters to it.
        EXPECT_NE(result.error.find(bad.error), std::string::npos) << result.error;
    }
}

TEST(CommandLineTest, TheExecutableRunsHeadlessAndReportsOrExitsWithItsCodes) {
    using testsupport::GameExecutable;
    using testsupport::RunProcess;
    testsupport::TempDir data;
    // Offline: the loading screen does not wait for an app-open advert, so the menu is up within the run.
    auto run = RunProcess(GameExecutable(),
                          {"--headless", "--offline", "--frames", "120", "--report", "-", "--data-dir", data.str()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    engine::Value report = engine::Value::Parse(run.out, "report");
    EXPECT_EQ(report.find("exit_reason")->asString(), "frames");
    EXPECT_EQ(report.find("frames")->asInteger(), 120);
    // One physics step for each frame: 120 steps of 0.02 s make the 2.4 simulated seconds expected
    // on the next line.
    EXPECT_EQ(report.find("physics_steps")->asInteger(), 120);
    EXPECT_NEAR(report.find("sim_seconds")->asNumber(), 2.4, 1e-9);
    // These values differ from run to run or are not this test's concern, so only their presence
    // is checked.
    for (const char* key : {"levels_completed", "wall_seconds", "sim_ms_mean", "sim_ms_p99", "sim_ms_max",
                            "draw_calls_mean", "peak_rss_mb", "startup_ms", "env_load_ms_max", "play_speedup",
                            "play_sim_ms_mean", "play_sim_ms_p99", "explosions", "shocks", "explosion_damage", "prefs",
                            "startup_milestones_ms"}) {
        EXPECT_TRUE(report.contains(key)) << key;
    }
    // The start's milestones, in the order they come; the menu is drawn once it is up (startup_ms).
    double previous = 0;
    // Each milestone is compared with the one before it, starting from 0, so equal times pass but
    // a step back fails. After the loop, previous holds the time of menu_drawn, which the check
    // against startup_ms relies on.
    for (const char* milestone : {"first_frame_drawn", "main_scene_read", "loading_waits_over", "menu_drawn"}) {
        const engine::Value* at = report.find("startup_milestones_ms")->find(milestone);
        ASSERT_NE(at, nullptr) << milestone;
        EXPECT_GE(at->asNumber(), previous) << milestone;
        previous = at->asNumber();
    }
    EXPECT_GE(previous, report.find("startup_ms")->asNumber());

    auto unknown = RunProcess(GameExecutable(), {"--nope"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("usage: crushwell"), std::string::npos);
    // The usage text of a refused line goes to the error stream; standard output stays empty,
    // since that is where --report - puts the report.
    EXPECT_EQ(unknown.out, "");

    auto help = RunProcess(GameExecutable(), {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--max-seconds"), std::string::npos);
    auto version = RunProcess(GameExecutable(), {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix and leaves the version number open.
    EXPECT_EQ(version.out.rfind("crushwell ", 0), 0u);

    // The folder "none" is never created, so the run fails on its assets, and the message has to
    // name the path it was given.
    auto noContent = RunProcess(GameExecutable(), {"--headless", "--frames", "1", "--assets", data.str() + "/none"});
    EXPECT_EQ(noContent.exitCode, 3);
    EXPECT_NE(noContent.err.find(data.str() + "/none"), std::string::npos);
}

TEST(CommandLineTest, ASceneThatCannotBeReadExitsThreeNamingTheFile) {
    testsupport::TempDir assets;
    // The build list names one scene, Broken, whose only object has the number 3 where a name
    // belongs. The file itself is well-formed JSON, so the error comes from reading the scene, and
    // it must give the file and then the place inside it, objects[0].name.
    assets.Write("Settings/Build.json", R"({ "scenes": ["Broken"] })");
    std::string file = assets.Write("Scenes/Broken.json", R"({ "objects": [ { "name": 3 } ] })");
    auto run = testsupport::RunProcess(testsupport::GameExecutable(), {"--headless", "--frames", "1", "--assets",
                                                                       assets.str(), "--data-dir", assets.str()});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.err.find(file + ": objects[0].name: expected a string"), std::string::npos) << run.err;
}

TEST(CommandLineTest, TheSaveLocationMustBeUsableAndResetErasesTheSave) {
    using testsupport::GameExecutable;
    using testsupport::RunProcess;
    testsupport::TempDir temp;
    // A plain file stands where a parent directory is needed, so no directory can be made at
    // blocker/save, whatever rights the test runs with.
    std::string blocker = temp.Write("file", "not a directory");
    auto blocked = RunProcess(GameExecutable(), {"--headless", "--frames", "1", "--data-dir", blocker + "/save"});
    EXPECT_EQ(blocked.exitCode, 4);
    EXPECT_NE(blocked.err.find(blocker), std::string::npos) << blocked.err;

    // A value in the save shows in the report, and --reset erases it.
    std::string data = (temp / "data").string();
    // The game runs once on the new directory first, so the value below is added to a save
    // location that it has already accepted.
    ASSERT_EQ(RunProcess(GameExecutable(), {"--headless", "--frames", "1", "--data-dir", data}).exitCode, 0);
    auto store = engine::SqliteSettingsStore::Open(data);
    ASSERT_TRUE(store);
    store.store->Set("Brick", "42");
    // Lets go of the store before the next run starts, so that the test and the game do not hold
    // the same save open together.
    store.store.reset();
    auto kept = RunProcess(GameExecutable(), {"--headless", "--frames", "1", "--data-dir", data, "--report", "-"});
    ASSERT_EQ(kept.exitCode, 0) << kept.err;
    EXPECT_EQ(engine::Value::Parse(kept.out, "report").find("prefs")->find("Brick")->asString(), "42");
    auto reset = RunProcess(GameExecutable(),
                            {"--headless", "--frames", "1", "--data-dir", data, "--reset", "--report", "-"});
    // The key must be gone from the report altogether, not merely hold another value; the run
    // before this one showed that it was there.
    EXPECT_FALSE(engine::Value::Parse(reset.out, "report").find("prefs")->contains("Brick"));
}
