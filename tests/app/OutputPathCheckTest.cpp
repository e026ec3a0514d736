/*
 * Checks how output paths are judged before the game starts its work. The first test calls
 * OutputPathProblem directly, which returns an empty text for a usable path and otherwise a
 * message with the option and the reason. The second starts the game with bad paths and expects
 * exit code 2 with the same messages.
 */
#include "app/OutputPathCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/RunProcess.h"
#include "support/TempDir.h"

namespace {

using ::testing::HasSubstr;

TEST(OutputPathCheckTest, NamesThePathAndWhyItCannotBeWritten) {
    testsupport::TempDir temp;
    const std::string existing = temp.Write("old.json", "{}");
    // Two levels are missing, and the message must name the file's own directory, no/such, not the
    // first missing one above it.
    const std::string missing = (temp / "no" / "such" / "r.json").string();
    EXPECT_EQ(crushwell::OutputPathProblem("--report", (temp / "new.json").string()), "");
    EXPECT_EQ(crushwell::OutputPathProblem("--report", existing), "") << "an old report is replaced";
    EXPECT_THAT(crushwell::OutputPathProblem("--report", temp.str()), HasSubstr("'" + temp.str() + "' is a directory"));
    EXPECT_THAT(crushwell::OutputPathProblem("--screenshot", missing),
                HasSubstr("--screenshot '" + missing + "': the directory '" + (temp / "no" / "such").string() +
                          "' does not exist"));
    if (geteuid() != 0) {  // permissions do not hold back root
        std::filesystem::create_directory(temp / "locked");
        // Mode 0555 lets the directory be entered and listed but not written to, so the path fails
        // for that reason alone.
        chmod((temp / "locked").c_str(), 0555);
        EXPECT_THAT(crushwell::OutputPathProblem("--report", (temp / "locked" / "r.json").string()),
                    HasSubstr("is not writable"));
    }
}

TEST(OutputPathCheckTest, TheGameExitsTwoBeforeAnyWork) {
    testsupport::TempDir temp;
    const std::string data = (temp / "data").string();
    const std::string report = (temp / "missing" / "r.json").string();
    auto run = testsupport::RunProcess(testsupport::GameExecutable(), {"--headless", "--autoplay", "--levels", "5",
                                                                       "--data-dir", data, "--report", report});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.err, HasSubstr("--report '" + report + "'"));
    // The data directory did not exist before the run, so its absence now shows that the path was
    // refused before any save was set up.
    EXPECT_FALSE(std::filesystem::exists(data)) << "nothing was started";

    // Runs without --headless, because that option cannot be combined with --screenshot and would
    // bring a different error.
    auto directory = testsupport::RunProcess(testsupport::GameExecutable(),
                                             {"--frames", "5", "--data-dir", data, "--screenshot", temp.str()});
    EXPECT_EQ(directory.exitCode, 2);
    EXPECT_THAT(directory.err, HasSubstr("--screenshot '" + temp.str() + "' is a directory"));
}

}  // namespace
