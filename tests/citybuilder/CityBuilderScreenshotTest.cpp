#include <gtest/gtest.h>

#include <string>

#include "support/ScreenshotImage.h"
#include "support/TempDir.h"

// The city builder as a player sees it, begun by its preview scenes and drawn by the game in a virtual X display:
// the lot with its sign and the cards after a level, the city's plots with the cards of a placement.
namespace {

using testsupport::ScreenshotImage;

class CityBuilderScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    }
    // The shot is taken `seconds` of game time in, on the fixed step: the same moment on any machine.
    ScreenshotImage Shoot(const std::string& scene, int seconds = 3) {
        const std::string shot = dir.str() + "/shot.png", log = dir.str() + "/log.txt";
        const std::string command = std::string(CRUSHWELL_EXE) + " --scene " + scene + " --data-dir " + dir.str() +
                                    "/save --reset --fixed-step --max-seconds " + std::to_string(seconds) +
                                    " --size 540x960 --screenshot " + shot;
        EXPECT_EQ(testsupport::RunInVirtualDisplay(command, log), 0) << testsupport::ReadText(log);
        return ScreenshotImage::Load(shot);
    }
    testsupport::TempDir dir;
};

constexpr unsigned kWhite = 0xFFFFFF, kCardSky = 0xDDF0FF, kOrange = 0xFF7A2F, kGreen = 0x3CC46B, kPad = 0xEDE6D8, kRuin = 0xF6D365;

// Fractions of the screen from the top left.
void ExpectTheCardsAndTheBackButton(const ScreenshotImage& image) {
    EXPECT_GT(image.Share(0.08, 0.755, 0.28, 0.785, kCardSky, 20), 0.5) << "the first card's picture";
    EXPECT_GT(image.Share(0.72, 0.755, 0.92, 0.785, kCardSky, 20), 0.5) << "the third card's picture";
    EXPECT_GT(image.Share(0.05, 0.72, 0.95, 0.98, kWhite, 30), 0.05) << "the cards' white panels";
    EXPECT_GT(image.Share(0.08, 0.93, 0.28, 0.96, kGreen, 30), 0.30) << "the first card's buy button";
    EXPECT_GT(image.Share(0.06, 0.11, 0.14, 0.16, kOrange, 30), 0.40) << "the back button";
}

}  // namespace

TEST_F(CityBuilderScreenshotTest, ThePlacementShowsTheLotItsSignAndTheCards) {
    const ScreenshotImage image = Shoot("PreviewCityBuilder");
    if (image.width == 0) return;
    ExpectTheCardsAndTheBackButton(image);
    EXPECT_GT(image.Share(0.35, 0.36, 0.65, 0.48, kPad, 20), 0.6) << "the lot's pad";
    EXPECT_GT(image.Share(0.42, 0.505, 0.58, 0.52, kGreen, 30), 0.3) << "the BUILD HERE sign";
}

TEST_F(CityBuilderScreenshotTest, TheCityViewShowsTheRuinsOfItsThreePlotsAndThePlacementsCards) {
    const ScreenshotImage image = Shoot("PreviewCityView");
    if (image.width == 0) return;
    ExpectTheCardsAndTheBackButton(image);
    // The ruins of the first set stand on the three plots along the road, from the bottom left to the top right.
    EXPECT_GT(image.Share(0.10, 0.57, 0.40, 0.66, kRuin, 40), 0.08) << "the first plot's ruin";
    EXPECT_GT(image.Share(0.40, 0.44, 0.70, 0.54, kRuin, 40), 0.08) << "the second plot's ruin";
    EXPECT_GT(image.Share(0.62, 0.34, 0.88, 0.44, kRuin, 40), 0.08) << "the third plot's ruin";
}

// Three drags to the left across the trackpad pan the city to the far end of its pan area: the first plot comes
// to the middle, close up, and the third has gone out of the picture.
TEST_F(CityBuilderScreenshotTest, DraggedAcrossTheTrackpadTheCityPansToItsFirstPlot) {
    const ScreenshotImage image = Shoot("PreviewCityPan", 5);
    if (image.width == 0) return;
    EXPECT_GT(image.Share(0.34, 0.47, 0.60, 0.58, kRuin, 40), 0.08) << "the first plot's ruin, in the middle";
    EXPECT_GT(image.Share(0.05, 0.62, 0.35, 0.75, kRuin, 40), 0.08) << "the second plot's ruin, below it";
    EXPECT_LT(image.Share(0.62, 0.34, 0.88, 0.44, kRuin, 40), 0.02) << "where the first plot stood before the pan";
}
