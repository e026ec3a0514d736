/*
 * Runs the game executable as a child process on content spoiled by one text replacement per case,
 * then checks its exit code and error output. A table drives a single loop, and every case gets
 * its own content copy and data directory, so no mistake or save reaches the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "support/ContentCopy.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

namespace {

using ::testing::HasSubstr;

// Nested(2) gives "[[]]": the brackets balance, so depth is the only thing wrong with the text.
std::string Nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

struct Case {
    const char* kind;
    const char* file;
    std::string from, to;
    const char* problem;
};

// Each kind of mistake in each kind of content file stops the run with exit 3 naming the file, the field and
// the problem: never an abort, a stack overflow or a warning with a run that goes on.
TEST(MalformedContentTest, EachKindOfMistakeEndsTheRunWithExitThreeNamingTheFile) {
    // 9223372036854775808 is 2^63, one above the largest signed 64-bit integer; 1e999 is
    // well-formed JSON but far beyond a double's maximum of about 1.8e308.
    const Case cases[] = {
        {"a number past the range of a double in a level template", "Environments/1.json", "[0,0.03,20]",
         "[0,1e999,20]", "transform.position[1]: the number 1e999 is out of range"},
        {"a number past the range of a double in a configuration asset", "Assets/AppConfigs.json",
         "\"AppLoadingTime\": 0.2", "\"AppLoadingTime\": -1e999", "AppLoadingTime: the number -1e999 is out of range"},
        {"a whole number past 64 bits", "Assets/AppConfigs.json", "\"AppTargetFrameRate\": 60",
         "\"AppTargetFrameRate\": 9223372036854775808", "the whole number 9223372036854775808 is out of range"},
        {"nesting thousands of levels deep", "Environments/1.json", "\"_coins\":[]", "\"_coins\":" + Nested(5000),
         "components[0]._coins[0][0][0][0][0]...: nested deeper than 256 levels"},
        {"a bad field in a screen template", "MainMenu.json", "\"fontSize\": 112", "\"fontSize\": \"big\"",
         "fontSize: expected a number, found a string"},
    };
    for (const Case& c : cases) {
        testsupport::ContentCopy content;
        const std::string file = content.Replace(c.file, c.from, c.to);
        testsupport::TempDir data;
        // The frame limit ends a run that wrongly accepts the content, which then fails on its
        // exit code.
        auto run = testsupport::RunProcess(testsupport::GameExecutable(),
                                           {"--headless", "--autoplay", "--frames", "600", "--assets",
                                            content.root.str(), "--data-dir", data.str()});
        // EXPECT, not ASSERT, lets the remaining cases run after a failure.
        EXPECT_EQ(run.exitCode, 3) << c.kind << "\n" << run.err;
        EXPECT_THAT(run.err, HasSubstr(file + ": ")) << c.kind;
        EXPECT_THAT(run.err, HasSubstr(c.problem)) << c.kind;
    }
}

}  // namespace
