/*
 * Checks the UI system's list of buttons that can be pressed at this moment, and tapping one of
 * them by its label or name. The menu mixes plain cases with buttons that are ruled out for
 * different reasons, so the list is tested for what it omits as much as for what it holds. Tap
 * answers at once whether it found a pressable button, but the press itself travels as a scripted
 * finger over the following frames. Tests therefore step frames before they look at click counts
 * or input buttons.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

const char* const kMenu = R"({ "name": "Menu", "components": [ { "type": "Canvas" } ],
  "children": [
    { "name": "PlayButton", "components": [ { "type": "RectTransform", "anchoredPosition": [0, -200], "sizeDelta": [500, 160] },
        { "type": "Image" }, { "type": "Button" } ],
      "children": [ { "name": "Caption", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
          { "type": "Label", "text": "PLAY" } ] } ] },
    { "name": "SettingsButton", "components": [ { "type": "RectTransform", "anchoredPosition": [400, 800], "sizeDelta": [140, 140] },
        { "type": "Image", "sprite": "Gear" }, { "type": "Button" } ] },
    { "name": "CityButton", "components": [ { "type": "RectTransform", "anchoredPosition": [-400, 800], "sizeDelta": [140, 140] },
        { "type": "Image" }, { "type": "Button", "interactable": false } ] },
    { "name": "Popup", "active": false, "components": [ { "type": "RectTransform", "sizeDelta": [600, 600] } ],
      "children": [ { "name": "Close", "components": [ { "type": "RectTransform", "sizeDelta": [100, 100] }, { "type": "Image" }, { "type": "Button" } ] } ] },
    { "name": "Bottom", "components": [ { "type": "RectTransform", "anchoredPosition": [0, -600], "sizeDelta": [800, 300] },
        { "type": "CanvasGroup", "alpha": 0 } ],
      "children": [ { "name": "Multiply", "components": [ { "type": "RectTransform", "sizeDelta": [300, 120] }, { "type": "Image" }, { "type": "Button" } ] } ] },
    { "name": "Covered", "components": [ { "type": "RectTransform", "anchoredPosition": [0, 300], "sizeDelta": [200, 100] },
        { "type": "Image" }, { "type": "Button" } ] },
    { "name": "Banner", "components": [ { "type": "RectTransform", "anchoredPosition": [0, 300], "sizeDelta": [1080, 300] },
        { "type": "Image", "color": "#FFFFFF10" } ] },
    { "name": "GearUp", "components": [ { "type": "RectTransform", "anchoredPosition": [400, -800], "sizeDelta": [150, 150] },
        { "type": "Image" }, { "type": "InputButton", "buttonName": "GearUp" } ] } ] })";

class PressableButtonsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Build(kMenu);
        Frames(1);
    }
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        // The text is the label's when the button has one below it, as with PLAY; otherwise it is
        // the object's name.
        for (const PressableButton& b : ui().PressableButtons()) texts.push_back(b.text());
        return texts;
    }
};

}  // namespace

TEST_F(PressableButtonsTest, ListsWhatAPlayerCouldPressNowTopToBottom) {
    // Not the switched-off city button, the inactive popup's close button, the faded group's button or the
    // button under the banner.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"SettingsButton", "PLAY", "GearUp"}));
    // The list is kept in a local because play refers into it.
    const auto buttons = ui().PressableButtons();
    const PressableButton& play = buttons[1];
    EXPECT_EQ(play.name, "PlayButton");
    EXPECT_EQ(play.kind, "Button");
    // The canvas is 1080 by 1920 units shown at half size. The button's left edge lies at 540 -
    // 250 = 290 units, or 145 pixels, and its centre at 960 - 200 = 760 units up, or 380 pixels.
    EXPECT_NEAR(play.screenRect.x, (540 - 250) * 0.5f, 1);
    EXPECT_NEAR(play.screenRect.width, 250, 1);
    EXPECT_NEAR(play.center.y, (960 - 200) * 0.5f, 1);
    EXPECT_EQ(buttons[2].kind, "InputButton");

    // Changes show at once.
    Find("Menu/Popup").SetActive(true);
    Find("Menu/CityButton").GetComponent<Button>()->interactable = true;
    // CityButton and SettingsButton share a height, and the one further left comes first. Close
    // sits at height 0 and so precedes PLAY at -200. The popup has no image of its own, so opening
    // it doesn't cover PLAY.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"CityButton", "SettingsButton", "Close", "PLAY", "GearUp"}));
}

TEST_F(PressableButtonsTest, TappingByLabelGoesThroughThePointerPath) {
    int plays = 0;
    Find("Menu/PlayButton").GetComponent<Button>()->onClick.AddListener([&] { ++plays; });
    EXPECT_TRUE(ui().Tap("PLAY"));
    EXPECT_EQ(plays, 0);  // the scripted finger comes down in the next frame and lifts in the one after
    Frames(3);
    EXPECT_EQ(plays, 1);
    // By name too; and nothing for buttons that cannot be pressed.
    EXPECT_TRUE(ui().Tap("PlayButton"));
    Frames(3);
    EXPECT_EQ(plays, 2);
    // A button that exists but can't be pressed answers just like a name that doesn't exist.
    EXPECT_FALSE(ui().Tap("Covered"));
    EXPECT_FALSE(ui().Tap("CityButton"));
    EXPECT_FALSE(ui().Tap("NoSuchButton"));

    // A tap on an on-screen input button presses its input button.
    EXPECT_TRUE(ui().Tap("GearUp"));
    bool down = false;
    // The went-down state lasts one frame, so it is looked for in each frame of the tap.
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        down = down || Input::GetButtonDown("GearUp");
    }
    EXPECT_TRUE(down);
}
