#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "support/ScreenshotImage.h"
#include "support/TempDir.h"

// These run the game binary in a virtual X display and look at what a player would see.
namespace {

using testsupport::HaveXvfb;
using testsupport::ReadText;
using testsupport::RunInVirtualDisplay;
using Image = testsupport::ScreenshotImage;

int RunCommand(const std::string& command) {
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    }
    testsupport::TempDir dir;
};

}  // namespace

TEST_F(ScreenshotTest, DemoSceneLooksLikeASunnyStreet) {
    const std::string shot = dir.str() + "/shot.png", log = dir.str() + "/log.txt";
    // On the fixed step the street is shot at the same moment on any machine, before its scripted demolition.
    const int code = RunInVirtualDisplay(std::string(CRUSHWELL_EXE) + " --scene Demo --fixed-step --max-seconds 1.5" +
                                         " --screenshot " + shot, log);
    ASSERT_EQ(code, 0) << ReadText(log);
    Image image = Image::Load(shot);
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);

    // Sky at the top of the street's gap: blue above, paler and warmer towards the horizon.
    const int cx = image.width / 2;
    Image::Pixel top = image.at(cx, 2), lower = image.at(cx, image.height / 12);
    EXPECT_GT(top.b, top.r + 20) << "the sky is not blue at the top";
    EXPECT_GT(lower.r - lower.b, top.r - top.b) << "no gradient towards the horizon";

    // The road carries the buildings' shadows: lit asphalt is clearly lighter than shadowed asphalt.
    std::vector<int> road;
    for (int y = image.height * 30 / 100; y < image.height * 55 / 100; ++y) {
        for (int x = image.width * 30 / 100; x < image.width * 70 / 100; ++x) {
            Image::Pixel p = image.at(x, y);
            if (std::abs(p.r - p.g) < 12 && std::abs(p.g - p.b) < 16 && p.luma() < 140) road.push_back(p.luma());
        }
    }
    ASSERT_GT(road.size(), 1000u) << "no road in view";
    std::sort(road.begin(), road.end());
    const int shadowed = road[road.size() / 10], lit = road[road.size() * 9 / 10];
    EXPECT_GT(lit, shadowed * 5 / 4) << "lit " << lit << " vs shadowed " << shadowed;

    // The buildings' cheerful colours: coral or red, teal or green, yellow, blue.
    int coral = 0, teal = 0, yellow = 0, blue = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            Image::Pixel p = image.at(x, y);
            if (p.r > p.g + 50 && p.r > p.b + 50) ++coral;
            if (p.g > p.r + 30 && p.b > p.r + 20) ++teal;
            if (p.r > 170 && p.g > 130 && p.b < 90) ++yellow;
            if (p.b > p.r + 60 && p.b > p.g + 10) ++blue;
        }
    }
    const int enough = image.width * image.height / 200;
    EXPECT_GT(coral, enough);
    EXPECT_GT(teal, enough);
    EXPECT_GT(yellow, enough);
    EXPECT_GT(blue, enough);
}

TEST_F(ScreenshotTest, AThousandDistinctFragmentsWithShadowsTakeAHandfulOfDrawCalls) {
    const std::string report = dir.str() + "/report.json", log = dir.str() + "/log.txt";
    const int code = RunInVirtualDisplay(std::string(CRUSHWELL_EXE) + " --scene FragmentBench --fixed-step --frames 10" +
                                         " --report " + report, log);
    ASSERT_EQ(code, 0) << ReadText(log);
    engine::Value json = engine::Value::Parse(ReadText(report), report);
    const engine::Value* drawCalls = json.find("draw_calls_mean");
    ASSERT_TRUE(drawCalls);
    EXPECT_GT(drawCalls->asNumber(), 0);
    EXPECT_LE(drawCalls->asNumber(), 8);
}

TEST_F(ScreenshotTest, AFixedStepWindowAdvancesEveryClockOnePhysicsStepAFrame) {
    const std::string report = dir.str() + "/report.json", log = dir.str() + "/log.txt";
    ASSERT_EQ(RunInVirtualDisplay(std::string(CRUSHWELL_EXE) + " --scene Demo --fixed-step --frames 25 --report " +
                                      report, log),
              0)
        << ReadText(log);
    engine::Value json = engine::Value::Parse(ReadText(report), report);
    EXPECT_EQ(json.find("frames")->asInteger(), 25);
    EXPECT_EQ(json.find("physics_steps")->asInteger(), 25);
    EXPECT_NEAR(json.find("sim_seconds")->asNumber(), 0.5, 1e-9);
    EXPECT_GT(json.find("draw_calls_mean")->asNumber(), 0) << "the frames are drawn";
}

TEST_F(ScreenshotTest, TerminationSignalQuitsTheWindowedGameCleanly) {
    const std::string report = dir.str() + "/report.json", log = dir.str() + "/log.txt";
    // The signal goes once the window is open (its log line), whatever the machine's speed; the shell's exit code
    // is the game's.
    const std::string inner = std::string(CRUSHWELL_EXE) + " --scene Demo --frames 100000 --log-level info --report " +
                              report + " & pid=$!; while kill -0 $pid 2>/dev/null && ! grep -q \"] window \" " + log +
                              "; do sleep 0.05; done; kill -TERM $pid 2>/dev/null; wait $pid";
    ASSERT_EQ(RunInVirtualDisplay("sh -c '" + inner + "'", log), 0) << ReadText(log);
    engine::Value json = engine::Value::Parse(ReadText(report), report);
    ASSERT_TRUE(json.find("exit_reason"));
    EXPECT_EQ(json.find("exit_reason")->asString(), "quit");
}

TEST(DisplayTest, WithoutADisplayTheGameExitsFiveAndSuggestsHeadless) {
    testsupport::TempDir dir;
    const std::string log = dir.str() + "/log.txt";
    const int code = RunCommand(std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") + CRUSHWELL_EXE +
                         " --scene Demo --frames 1 2> " + log);
    EXPECT_EQ(code, 5);
    EXPECT_NE(ReadText(log).find("--headless"), std::string::npos);
    // And asking for a screenshot headless is refused up front rather than after the run.
    EXPECT_EQ(RunCommand(std::string(CRUSHWELL_EXE) + " --headless --scene Demo --frames 1 --screenshot x.png 2> " + log), 2);
}
