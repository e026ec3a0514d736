/*
 * Starts the game executable on a preview scene in a virtual display, loads the screenshot it
 * writes and measures how much of chosen areas has an expected colour. A parameter names the
 * scene, the game time and the window size; Shoot turns it into a command line and returns the
 * image. Areas are fractions of the picture, so the same checks serve different sizes. The shares
 * are loose bounds rather than a pixel comparison.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/ScreenshotImage.h"
#include "support/TempDir.h"

// The screens as a player sees them, each shown through the view controller by its preview scene and drawn by
// the game in a virtual X display.
namespace {

using testsupport::ScreenshotImage;

struct ScreenCase {
    const char* scene;
    double seconds;  // game time before the shot, on the fixed step: the screen has settled
    int width, height;
};

class ScreensScreenshotTest : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so machines without the tool
        // report a skip, not a failure.
        if (!testsupport::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    }
    // Runs the preview and loads its last frame.
    ScreenshotImage Shoot() {
        const ScreenCase& c = GetParam();
        // Picture, log and save all go into this test's own temporary directory, so a run neither
        // sees nor overwrites another run's files.
        const std::string shot = dir.str() + "/shot.png", log = dir.str() + "/log.txt";
        // std::to_string writes a double with six decimals, so 6.5 reaches the game as 6.500000.
        const std::string command = std::string(CRUSHWELL_EXE) + " --scene " + c.scene + " --data-dir " + dir.str() +
                                    "/save --fixed-step --max-seconds " + std::to_string(c.seconds) + " --size " +
                                    std::to_string(c.width) + "x" + std::to_string(c.height) + " --screenshot " + shot;
        // The virtual screen has to hold the largest window, 1080 x 1920. EXPECT is used because
        // ASSERT cannot stand in a function that returns a value.
        EXPECT_EQ(testsupport::RunInVirtualDisplay(command, log, "1280x2048x24"), 0) << testsupport::ReadText(log);
        ScreenshotImage image = ScreenshotImage::Load(shot);
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        return image;
    }
    testsupport::TempDir dir;
};

// Colours are written as 0xRRGGBB.
constexpr unsigned kWhite = 0xFFFFFF, kNavy = 0x1B2440, kOrange = 0xFF7A2F, kYellow = 0xFFD23A, kGreen = 0x35C96A,
                   kBlue = 0x3D9BFF, kRed = 0xFF5A5F;

// Empty subclasses give each screen its own suite, so each can be instantiated with its own scene,
// time and sizes.
class MainMenuShot : public ScreensScreenshotTest {};
class LevelCompleteShot : public ScreensScreenshotTest {};
class LevelFailShot : public ScreensScreenshotTest {};

}  // namespace

TEST_P(MainMenuShot, TheMenuShowsItsLevelCountersPromptAndTheOpenSettings) {
    const ScreenshotImage image = Shoot();
    // Shoot has already reported the wrong width; returning here avoids a row of follow-up
    // failures.
    if (image.width == 0) return;
    // Fractions of the screen from the top left.
    EXPECT_GT(image.Share(0.40, 0.035, 0.60, 0.07, kOrange), 0.25) << "the orange level badge";
    // At 540 x 960 this area spans about x 227 to 313 and y 38 to 62. Letters fill little of their
    // box, so the bound is far lower than for a solid button.
    EXPECT_GT(image.Share(0.42, 0.04, 0.58, 0.065, kWhite, 24), 0.08) << "LEVEL 3 on the badge";
    EXPECT_GT(image.Share(0.86, 0.11, 0.94, 0.16, kBlue), 0.30) << "the settings button";
    EXPECT_GT(image.Share(0.87, 0.20, 0.93, 0.32, kBlue), 0.40) << "the toggles of the open fold-out";
    EXPECT_GT(image.Share(0.87, 0.328, 0.93, 0.335, kWhite, 20), 0.5) << "the fold-out's panel below the toggles";
    // An upper bound, checking that the panel ends where it should.
    EXPECT_LT(image.Share(0.87, 0.36, 0.93, 0.45, kBlue), 0.05) << "nothing of the panel further down";
    EXPECT_GT(image.Share(0.10, 0.59, 0.90, 0.66, kWhite, 16), 0.12) << "the letters of TAP TO PLAY";
    // Same area as the line before: once for the letters' fill, once for their outline.
    EXPECT_GT(image.Share(0.10, 0.59, 0.90, 0.66, kNavy, 30), 0.05) << "the outline of TAP TO PLAY";
}

TEST_P(LevelCompleteShot, TheRewardTheNeedleAndBothButtonsShowOverTheBlurredGame) {
    const ScreenshotImage image = Shoot();
    if (image.width == 0) return;
    EXPECT_GT(image.Share(0.15, 0.13, 0.85, 0.18, kYellow), 0.15) << "the header's yellow letters";
    EXPECT_GT(image.Share(0.25, 0.30, 0.75, 0.45, kWhite, 20), 0.40) << "the white reward card";
    EXPECT_GT(image.Share(0.50, 0.33, 0.75, 0.42, kOrange), 0.10) << "the bricks earned";
    EXPECT_GT(image.Share(0.44, 0.575, 0.56, 0.635, kGreen), 0.30) << "the 8x middle of the scale";
    EXPECT_GT(image.Share(0.07, 0.575, 0.10, 0.635, kRed), 0.30) << "a 2x end of the scale";
    EXPECT_GT(image.Share(0.30, 0.69, 0.70, 0.76, kGreen), 0.40) << "the green get button";
    EXPECT_GT(image.Share(0.35, 0.81, 0.65, 0.85, kWhite, 20), 0.05) << "No Thanks";
    // Taken over the whole picture, since a shutter still closed would cover it in orange.
    EXPECT_LT(image.Share(0.0, 0.0, 1.0, 1.0, kOrange, 10), 0.2) << "the shutter has opened";
}

TEST_P(LevelFailShot, TheHeaderAndTheRetryButtonStandOnTheBlueBackdrop) {
    const ScreenshotImage image = Shoot();
    if (image.width == 0) return;
    EXPECT_GT(image.Share(0.0, 0.96, 0.08, 1.0, 0x2B4C9B, 16), 0.8) << "the backdrop";
    EXPECT_GT(image.Share(0.15, 0.20, 0.85, 0.28, kRed), 0.30) << "the red ribbon";
    EXPECT_GT(image.Share(0.15, 0.21, 0.85, 0.27, kWhite, 20), 0.10) << "LEVEL FAILED";
    EXPECT_GT(image.Share(0.20, 0.38, 0.34, 0.55, kWhite, 12), 0.7) << "the card";
    EXPECT_GT(image.Share(0.30, 0.655, 0.70, 0.735, kGreen), 0.40) << "the green RETRY button";
    EXPECT_GT(image.Share(0.35, 0.67, 0.65, 0.72, kWhite, 20), 0.08) << "RETRY";
}

namespace {
// The size becomes part of the test's name. GoogleTest wants names unique within an instantiation,
// so two cases of equal size in one suite would clash.
std::string CaseName(const ::testing::TestParamInfo<ScreenCase>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}
}  // namespace

// The second size doubles both sides, so each fraction falls on the same part of the screen.
INSTANTIATE_TEST_SUITE_P(Sizes, MainMenuShot,
                         ::testing::Values(ScreenCase{"PreviewMainMenu", 3, 540, 960},
                                           ScreenCase{"PreviewMainMenu", 3, 1080, 1920}),
                         CaseName);
// The longer time lets the shutter open before the shot.
INSTANTIATE_TEST_SUITE_P(Sizes, LevelCompleteShot, ::testing::Values(ScreenCase{"PreviewLevelComplete", 6.5, 540, 960}),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Sizes, LevelFailShot, ::testing::Values(ScreenCase{"PreviewLevelFail", 1.5, 540, 960}),
                         CaseName);
