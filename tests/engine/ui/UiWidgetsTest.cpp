/*
 * Tests a slider and the tween shortcuts on small UI scenes written as JSON text. Both tests build
 * a scene, run one frame before reading it, then change values in code or by scripted touches. The
 * results are checked in the components' fields and in rectangles measured in screen pixels, with
 * objects found by their path from the root.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

using namespace engine;

namespace {
class UiWidgetsTest : public UiFixture {};
}  // namespace

TEST_F(UiWidgetsTest, ASliderShowsItsValueAndTakesDrags) {
    Build(R"({ "name": "S", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Needle", "components": [ { "type": "RectTransform", "sizeDelta": [600, 60] }, { "type": "Image" },
          { "type": "Slider", "minValue": -3, "maxValue": 3, "value": 0, "fillRect": "Needle/Fill", "handleRect": "Needle/Handle" } ],
        "children": [
          { "name": "Fill", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0] }, { "type": "Image" } ] },
          { "name": "Handle", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [40, 0] }, { "type": "Image" } ] } ] } ] })");
    Frames(1);
    Slider& slider = *Find("S/Needle").GetComponent<Slider>();
    int changes = 0;
    slider.onValueChanged.AddListener([&] { ++changes; });
    EXPECT_NEAR(ScreenRect("S/Needle/Fill").width, 150, 0.5f);  // half of 300 pixels
    // The range -3 to 3 maps to 0 to 1 along the track: the value 0 fills half of the 300 pixels
    // and 3 fills them all, which puts the handle at the right end, 270 + 150 = 420.
    slider.SetValue(3);
    EXPECT_EQ(changes, 1);
    EXPECT_NEAR(ScreenRect("S/Needle/Fill").width, 300, 0.5f);
    EXPECT_NEAR(ScreenRect("S/Needle/Handle").center().x, 420, 0.5f);
    slider.SetValue(7);  // clamped: no change
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(slider.value(), 3);

    // Dragging along it sets the value under the finger.
    Input::scripted().Drag({120, 480}, {270, 480}, 3);
    // The track runs from x = 120 to 420, so the finger ends at (270 - 120) / 300 = 0.5 of it,
    // which is the value 0.
    Frames(5);
    EXPECT_NEAR(slider.value(), 0, 0.02f);
    slider.interactable = false;
    // At x = 400 a working slider would go to about 2.6; this one must keep the 0 left by the
    // drag.
    Input::scripted().Tap({400, 480});
    Frames(3);
    EXPECT_NEAR(slider.value(), 0, 0.02f);
}

TEST_F(UiWidgetsTest, TheTweenShortcutsDriveTheToolkitsValues) {
    Build(R"({ "name": "S", "components": [ { "type": "Canvas" }, { "type": "CanvasGroup" } ], "children": [
      { "name": "Bar", "components": [ { "type": "RectTransform", "anchoredPosition": [-300, 0], "sizeDelta": [400, 50] },
          { "type": "Image", "fillMethod": "Horizontal", "fillAmount": 0 } ] },
      { "name": "Prompt", "components": [ { "type": "RectTransform" }, { "type": "Label", "text": "TAP TO PLAY", "color": "#FFFFFF00" } ] } ] })");
    Frames(1);
    RectTransform& bar = RectAt("S/Bar");
    Image& fill = *Find("S/Bar").GetComponent<Image>();
    Label& prompt = *Find("S/Prompt").GetComponent<Label>();
    CanvasGroup& group = *Find("S").GetComponent<CanvasGroup>();
    // ToAxis works through a getter and setter and changes one component, here x; ToField writes a
    // public member; To takes two lambdas, and SetTarget names the label they act on.
    Tween::ToAxis(bar, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition, 0, 0.0f, 0.4f).SetEase(Ease::Linear);
    Tween::ToField(fill, &Image::fillAmount, 0.6f, 0.4f);
    Tween::To([&] { return prompt.alpha(); }, [&](float a) { prompt.SetAlpha(a); }, 1.0f, 0.4f).SetTarget(prompt);
    Tween::ToField(group, &CanvasGroup::alpha, 0.5f, 0.4f);
    // Ten frames are half of the 0.4 s, so the linear move from -300 is at -150; twelve more run
    // past the end, where the values must rest on their targets.
    Frames(10);
    EXPECT_NEAR(bar.anchoredPosition().x, -150, 1);
    Frames(12);
    EXPECT_NEAR(bar.anchoredPosition().x, 0, 1e-3f);
    EXPECT_NEAR(ScreenRect("S/Bar").center().x, 270, 0.5f);
    EXPECT_NEAR(fill.fillAmount, 0.6f, 1e-4f);
    EXPECT_NEAR(prompt.alpha(), 1, 1e-4f);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-4f);
}
