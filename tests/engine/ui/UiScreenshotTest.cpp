#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "support/ScreenshotImage.h"
#include "support/TempDir.h"

// The UI demo screen as a player sees it, drawn by the game in a virtual X display.
namespace {

using testsupport::HaveXvfb;
using testsupport::ReadText;
using testsupport::RunInVirtualDisplay;

class UiScreenshotTest : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    }
    testsupport::TempDir dir;
};

}  // namespace

TEST_P(UiScreenshotTest, TheDemoScreenShowsItsPanelsAndText) {
    const auto [width, height] = GetParam();
    const std::string shot = dir.str() + "/ui.png", report = dir.str() + "/report.json";
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::string log = dir.str() + "/log.txt";
    const int code = RunInVirtualDisplay(std::string(CRUSHWELL_EXE) + " --scene UiDemo --fixed-step --frames 3 --size " +
                                             size + " --screenshot " + shot + " --report " + report,
                                         log, "1280x2048x24");
    ASSERT_EQ(code, 0) << ReadText(log);
    const testsupport::ScreenshotImage image = testsupport::ScreenshotImage::Load(shot);
    ASSERT_EQ(image.width, width);
    ASSERT_EQ(image.height, height);

    // Panels where the layout puts them (fractions of the screen, from the top left).
    EXPECT_GT(image.Share(0.40, 0.030, 0.60, 0.075, 0xFF7A2F), 0.25) << "the orange level badge";
    EXPECT_GT(image.Share(0.20, 0.110, 0.48, 0.135, 0xFFD23A), 0.40) << "the yellow half of the progress bar";
    EXPECT_LT(image.Share(0.55, 0.110, 0.75, 0.135, 0xFFD23A), 0.02) << "the empty half of the progress bar";
    EXPECT_GT(image.Share(0.86, 0.165, 0.95, 0.205, 0x3D9BFF), 0.30) << "the blue settings button";
    EXPECT_GT(image.Share(0.80, 0.72, 0.92, 0.78, 0x35C96A), 0.30) << "the green gear button";
    EXPECT_GT(image.Share(0.80, 0.83, 0.92, 0.89, 0xFF5A5F), 0.30) << "the red gear button";

    // Text: white letters with their dark outline in the prompt, and white letters on the badge.
    EXPECT_GT(image.Share(0.10, 0.57, 0.90, 0.64, 0xFFFFFF, 16), 0.12) << "the letters of TAP TO PLAY";
    EXPECT_GT(image.Share(0.10, 0.57, 0.90, 0.64, 0x1B2440, 30), 0.06) << "the outline of TAP TO PLAY";
    EXPECT_GT(image.Share(0.40, 0.035, 0.60, 0.07, 0xFFFFFF, 24), 0.10) << "LEVEL 1 on its badge";

    // The whole screen of UI is batched: it costs at most a draw call or two over the demo street (whose
    // breakable buildings may draw more than the UI demo's plain ones).
    if (width != 540) return;
    const std::string streetReport = dir.str() + "/street.json";
    ASSERT_EQ(RunInVirtualDisplay(std::string(CRUSHWELL_EXE) + " --scene Demo --fixed-step --frames 3 --report " +
                                      streetReport, log),
              0)
        << ReadText(log);
    const double withUi = engine::Value::Parse(ReadText(report), report).find("draw_calls_mean")->asNumber();
    const double street = engine::Value::Parse(ReadText(streetReport), streetReport).find("draw_calls_mean")->asNumber();
    EXPECT_LE(withUi - street, 2);
}

INSTANTIATE_TEST_SUITE_P(Sizes, UiScreenshotTest, ::testing::Values(std::pair{540, 960}, std::pair{1080, 1920}),
                         [](const auto& param) {
                             return std::to_string(param.param.first) + "x" + std::to_string(param.param.second);
                         });
