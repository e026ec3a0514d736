/*
 * Checks the rectangles that canvases give their elements, by building screens from JSON, running
 * a frame and comparing pixels with values worked out from anchors, offsets and scale. One suite
 * repeats the same screen at several sizes; other tests change a rectangle through its setters or
 * its transform and check that the different descriptions of it agree. Scale modes are checked on
 * a bare Canvas without a world. Coordinates count from the lower left corner, and at the
 * fixture's 540 x 960 one reference unit is half a pixel.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/ContentError.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

using namespace engine;

namespace {

// A top bar with a level label and a brick counter, a progress bar with its fill, and a play button: the
// layout shapes the game's screens use.
const char* const kScreen = R"({ "name": "Screen",
  "components": [ { "type": "Canvas" } ],
  "children": [
    { "name": "TopBar",
      "components": [ { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                        "sizeDelta": [0, 200] },
                      { "type": "Image", "color": "#2B2F4A" } ],
      "children": [
        { "name": "Level",
          "components": [ { "type": "RectTransform", "offsetMin": [-200, 20], "offsetMax": [200, -20],
                            "anchorMin": [0.5, 0], "anchorMax": [0.5, 1] },
                          { "type": "Label", "text": "LEVEL 1" } ] },
        { "name": "Bricks",
          "components": [ { "type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
                            "anchoredPosition": [40, 0], "sizeDelta": [260, 110] },
                          { "type": "Image" } ] } ] },
    { "name": "Progress",
      "components": [ { "type": "RectTransform", "anchorMin": [0.1, 1], "anchorMax": [0.9, 1],
                        "anchoredPosition": [0, -280], "sizeDelta": [0, 50] },
                      { "type": "Image", "sprite": "Circle" } ],
      "children": [
        { "name": "Fill",
          "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                            "offsetMin": [6, 6], "offsetMax": [-6, -6] },
                          { "type": "Image", "sprite": "Circle", "fillMethod": "Horizontal", "fillAmount": 0.5 } ] } ] },
    { "name": "Play",
      "components": [ { "type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                        "anchoredPosition": [0, 300], "sizeDelta": [600, 180] },
                      { "type": "Image" }, { "type": "Button" } ] } ] })";

struct ScreenSize {
    int width, height;
};

class UiScreenLayoutTest : public UiFixture, public ::testing::WithParamInterface<ScreenSize> {};
class UiLayoutTest : public UiFixture {};

}  // namespace

TEST_P(UiScreenLayoutTest, AnchoredElementsLandWhereTheReferenceLayoutPutsThem) {
    const ScreenSize size = GetParam();
    SetScreen(size.width, size.height);
    Build(kScreen);
    Frames(1);
    // The whole 1080 x 1920 reference fits; the longer side of the screen gets the extra room.
    const float s = std::min(size.width / 1080.0f, size.height / 1920.0f);
    // Canvas size in reference units. 1080 x 2400 gives s = 1 and a canvas of 1080 x 2400; 960 x
    // 540 gives s = 0.28125 and a canvas about 3413 wide and 1920 high.
    const float cw = size.width / s, ch = size.height / s;
    EXPECT_FLOAT_EQ(Find("Screen").GetComponent<Canvas>()->scaleFactor(), s);

    EXPECT_RECT_NEAR(ScreenRect("Screen"), 0, 0, size.width, size.height);
    // The pivot is on the bar's top edge, so it hangs 200 units down from the top of the canvas.
    EXPECT_RECT_NEAR(ScreenRect("Screen/TopBar"), 0, (ch - 200) * s, cw * s, 200 * s);
    // The offsets inset the label by 20 at both ends of the 200-unit bar: the bottom is ch - 200 +
    // 20 and the height 160.
    EXPECT_RECT_NEAR(ScreenRect("Screen/TopBar/Level"), (cw / 2 - 200) * s, (ch - 180) * s, 400 * s, 160 * s);
    // Centred on the bar's middle at ch - 100, so half of 110 below it is ch - 155.
    EXPECT_RECT_NEAR(ScreenRect("Screen/TopBar/Bricks"), 40 * s, (ch - 155) * s, 260 * s, 110 * s);
    // No pivot is given, so the centre sits at ch - 280 and the bottom 25 lower.
    EXPECT_RECT_NEAR(ScreenRect("Screen/Progress"), 0.1f * cw * s, (ch - 305) * s, 0.8f * cw * s, 50 * s);
    // Inset by 6 on each side; fillAmount 0.5 does not shrink the rectangle.
    EXPECT_RECT_NEAR(ScreenRect("Screen/Progress/Fill"), (0.1f * cw + 6) * s, (ch - 299) * s, (0.8f * cw - 12) * s, 38 * s);
    EXPECT_RECT_NEAR(ScreenRect("Screen/Play"), (cw / 2 - 300) * s, 300 * s, 600 * s, 180 * s);

    // World positions of UI elements are screen pixels, as code that flies icons between them expects.
    const Vector3 play = Find("Screen/Play").transform().position();
    // The position is that of the pivot, the middle of the bottom edge, hence 300 and not the
    // button's centre at 390.
    EXPECT_NEAR(play.x, size.width / 2.0f, 1.0f);
    EXPECT_NEAR(play.y, 300 * s, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Screens, UiScreenLayoutTest,
                         ::testing::Values(ScreenSize{540, 960}, ScreenSize{1080, 1920}, ScreenSize{1080, 2400},
                                           ScreenSize{720, 1280}, ScreenSize{960, 540}),
                         [](const auto& param) {
                             // GoogleTest accepts letters, digits and underscores in these names,
                             // so the sizes read like 540x960.
                             return std::to_string(param.param.width) + "x" + std::to_string(param.param.height);
                         });

TEST_F(UiLayoutTest, ResizingTheWindowLaysTheScreenOutAgain) {
    Build(kScreen);
    Frames(1);
    // Scale 0.5: 600 units become 300 pixels, centred at 270, so the left edge is 120. At scale 1
    // below it is 540 - 300 = 240.
    EXPECT_RECT_NEAR(ScreenRect("Screen/Play"), 120, 150, 300, 90);
    SetScreen(1080, 1920);
    Frames(1);
    EXPECT_RECT_NEAR(ScreenRect("Screen/Play"), 240, 300, 600, 180);
}

TEST(CanvasScaleTest, ScaleModes) {
    struct Case {
        CanvasScaleMode mode;
        float match;
        Vector2 screen;
        float scale;
    };
    // The width and height ratios against 1080 x 1920 decide: 1080 x 2400 gives 1 and 1.25, of
    // which Expand takes the smaller and Shrink the larger. A match of 0 takes the width's ratio
    // and 1 the height's.
    const Case cases[] = {
        {CanvasScaleMode::Expand, 0.5f, {540, 960}, 0.5f},
        {CanvasScaleMode::Expand, 0.5f, {1080, 2400}, 1.0f},
        {CanvasScaleMode::Expand, 0.5f, {1920, 1080}, 0.5625f},
        {CanvasScaleMode::Shrink, 0.5f, {1080, 2400}, 1.25f},
        {CanvasScaleMode::MatchWidthOrHeight, 0.0f, {1080, 2400}, 1.0f},
        {CanvasScaleMode::MatchWidthOrHeight, 1.0f, {1080, 2400}, 1.25f},
        // Halfway in log space: the geometric mean of 0.5 and 2.
        {CanvasScaleMode::MatchWidthOrHeight, 0.5f, {540, 3840}, 1.0f},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        canvas.scaleMode = c.mode;
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFactorFor(c.screen), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
    }
}

TEST_F(UiLayoutTest, OffsetsAnchoredPositionAndSizeDescribeTheSameRectangle) {
    Build(R"({ "name": "Screen", "components": [ { "type": "Canvas" } ],
               "children": [ { "name": "Panel", "components": [ { "type": "RectTransform",
                   "anchorMin": [0.25, 0.25], "anchorMax": [0.75, 0.75], "pivot": [0, 0] } ] } ] })");
    Frames(1);
    RectTransform& panel = RectAt("Screen/Panel");
    panel.SetOffsetMin({10, 20});
    panel.SetOffsetMax({-30, -40});
    EXPECT_EQ(panel.offsetMin(), Vector2(10, 20));
    EXPECT_EQ(panel.offsetMax(), Vector2(-30, -40));
    // sizeDelta is offsetMax minus offsetMin: -30 - 10 and -40 - 20. With the pivot at the lower
    // left, the anchored position equals offsetMin.
    EXPECT_EQ(panel.sizeDelta(), Vector2(-40, -60));
    EXPECT_EQ(panel.anchoredPosition(), Vector2(10, 20));
    // Reference 1080 x 1920 at scale 0.5: the anchors span 540 x 960 units from (270, 480).
    EXPECT_RECT_NEAR(ScreenRect("Screen/Panel"), (270 + 10) * 0.5f, (480 + 20) * 0.5f, 500 * 0.5f, 900 * 0.5f);

    // Changing the size keeps the pivot (lower left here) in place.
    panel.SetSizeWithCurrentAnchors(0, 100);
    // Axis 0 is the width: 100 units in total, anchors included, make 50 pixels, while left,
    // bottom and height stay as they were.
    EXPECT_RECT_NEAR(ScreenRect("Screen/Panel"), 140, 250, 50, 450);
}

TEST_F(UiLayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
    Build(R"({ "name": "Screen", "components": [ { "type": "Canvas" } ],
               "children": [ { "name": "Icon", "components": [ { "type": "RectTransform", "sizeDelta": [100, 100] } ] } ] })");
    Frames(1);
    RectTransform& icon = RectAt("Screen/Icon");
    // A local move (a tween of the local position) is taken as the new anchored position.
    icon.transform().SetLocalPosition({200, -50, 3});
    Frames(1);
    // The parent's pivot and the anchors are both at the centre, so local and anchored position
    // share the same numbers; z is kept apart from the 2D part.
    EXPECT_EQ(icon.anchoredPosition(), Vector2(200, -50));
    EXPECT_EQ(icon.anchoredPosition3D(), Vector3(200, -50, 3));
    // And the anchored position written last wins over an earlier local move.
    icon.transform().SetLocalPosition({10, 10, 3});
    icon.SetAnchoredPosition({-300, 0});
    Frames(1);
    // The 10, 10 is dropped, but z stays 3 because the setter takes two coordinates.
    EXPECT_EQ(icon.transform().localPosition(), Vector3(-300, 0, 3));
    EXPECT_RECT_NEAR(ScreenRect("Screen/Icon"), (540 - 300 - 50) * 0.5f, (960 - 50) * 0.5f, 50, 50);
}

TEST_F(UiLayoutTest, APlainTransformPassesItsParentsRectangleThrough) {
    Build(R"({ "name": "Screen", "components": [ { "type": "Canvas" } ],
               "children": [ { "name": "Container",
                 "children": [ { "name": "View", "components": [ { "type": "RectTransform",
                     "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } ] } ] } ] })");
    Frames(1);
    EXPECT_RECT_NEAR(ScreenRect("Screen/Container/View"), 0, 0, 540, 960);
}

TEST_F(UiLayoutTest, ScreensPlacedWithZeroOffsetsFillTheirContainer) {
    // What the view framework does with a new screen: local position zero, scale one, offsets zero.
    Build(R"({ "name": "Screen", "components": [ { "type": "Canvas" } ],
               "children": [ { "name": "Container", "components": [ { "type": "RectTransform",
                   "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, 100], "offsetMax": [0, -100] } ] } ] })");
    // Starts as a root of its own with a position and size that must leave no trace once the
    // offsets are zeroed.
    GameObject& view = Build(R"({ "name": "MainMenu", "components": [ { "type": "RectTransform",
        "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [35, -12], "sizeDelta": [-80, 40] } ] })");
    view.transform().SetParent(&Find("Screen/Container").transform(), false);
    view.transform().SetLocalPosition(Vector3::zero());
    view.transform().SetLocalScale(Vector3::one());
    auto& rect = *view.GetComponent<RectTransform>();
    // Setting both offsets to zero makes the rectangle equal the anchor area, which clears the
    // -80, 40 size and the 35, -12 position.
    rect.SetOffsetMin(Vector2::zero());
    rect.SetOffsetMax(Vector2::zero());
    Frames(1);
    // Container is inset by 100 units at top and bottom: 50 pixels from below, and (1920 - 200) /
    // 2 = 860 high.
    EXPECT_RECT_NEAR(ScreenRect("Screen/Container/MainMenu"), 0, 50, 540, 860);
    EXPECT_EQ(view.transform().localPosition(), Vector3::zero());
}

TEST_F(UiLayoutTest, ContentOffsetsDoNotDependOnTheOrderOfTheFields) {
    // Offsets written before the pivot and anchors mean the same as after them.
    Build(R"({ "name": "Screen", "components": [ { "type": "Canvas" } ],
               "children": [
                 { "name": "A", "components": [ { "type": "RectTransform", "offsetMin": [10, 10], "offsetMax": [-10, -10],
                     "pivot": [1, 1], "anchorMin": [0, 0], "anchorMax": [1, 1] } ] },
                 { "name": "B", "components": [ { "type": "RectTransform", "pivot": [1, 1], "anchorMin": [0, 0],
                     "anchorMax": [1, 1], "offsetMin": [10, 10], "offsetMax": [-10, -10] } ] } ] })");
    Frames(1);
    // Turning A's offsets into position and size under the centre pivot at once would give
    // position 0; read under pivot [1, 1], that shifts the rectangle by 10 units.
    EXPECT_RECT_NEAR(ScreenRect("Screen/A"), 5, 5, 530, 950);
    EXPECT_RECT_NEAR(ScreenRect("Screen/B"), 5, 5, 530, 950);
}

TEST_F(UiLayoutTest, AnUnknownSpriteNamesTheFileAndTheProblem) {
    try {
        Build(R"({ "name": "Screen", "components": [ { "type": "Canvas" }, { "type": "Image", "sprite": "Bricks" } ] })");
        FAIL() << "no error";
    } catch (const ContentError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("test.json"), std::string::npos) << message;
        EXPECT_NE(message.find("unknown sprite 'Bricks'"), std::string::npos) << message;
    }
}
