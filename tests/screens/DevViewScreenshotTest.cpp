#include <gtest/gtest.h>

#include <string>

#include "support/ScreenshotImage.h"
#include "support/TempDir.h"

// The developer panel over the gameplay display, opened by its preview scene's five taps and drawn by the game in
// a virtual X display; without --dev the display shows no panel.
namespace {

using testsupport::ScreenshotImage;

class DevViewScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    }
    // The shot is taken 2 s of game time in, on the fixed step.
    ScreenshotImage Shoot(const std::string& flags) {
        const std::string shot = dir.str() + "/shot.png", log = dir.str() + "/log.txt";
        const std::string command = std::string(CRUSHWELL_EXE) + " --scene PreviewDevView " + flags + " --data-dir " +
                                    dir.str() + "/save --reset --fixed-step --max-seconds 2 --size 540x960 --screenshot " +
                                    shot;
        EXPECT_EQ(testsupport::RunInVirtualDisplay(command, log), 0) << testsupport::ReadText(log);
        return ScreenshotImage::Load(shot);
    }
    testsupport::TempDir dir;
};

constexpr unsigned kNavy = 0x1B2440, kWhite = 0xFFFFFF, kGreen = 0x35C96A, kRed = 0xFF5A5F;

}  // namespace

// Fractions of the screen from the top left.
TEST_F(DevViewScreenshotTest, WithDevTheOpenPanelShowsItsLinesAndTheKeypadOfTheFieldBeingEdited) {
    const ScreenshotImage image = Shoot("--dev");
    if (image.width == 0) return;
    EXPECT_GT(image.Share(0.10, 0.655, 0.90, 0.685, kNavy, 30), 0.8) << "the panel between its lines and keypad";
    EXPECT_GT(image.Share(0.66, 0.14, 0.90, 0.175, kWhite, 30), 0.5) << "the first line's field";
    EXPECT_GT(image.Share(0.08, 0.15, 0.40, 0.165, kWhite, 40), 0.05) << "the first line's name";
    EXPECT_GT(image.Share(0.32, 0.878, 0.90, 0.922, kGreen, 30), 0.5) << "the keypad's OK key";
    EXPECT_GT(image.Share(0.73, 0.70, 0.90, 0.745, kRed, 30), 0.4) << "the keypad's DEL key";
}

TEST_F(DevViewScreenshotTest, WithoutDevThereIsNoPanel) {
    const ScreenshotImage image = Shoot("");
    if (image.width == 0) return;
    EXPECT_LT(image.Share(0.10, 0.30, 0.90, 0.69, kNavy, 30), 0.02);
}
