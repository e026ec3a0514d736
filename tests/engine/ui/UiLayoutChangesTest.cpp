// A canvas is laid out again only when something it shows changed: each change below must reach what the layout
// gives (raycasts, pressable buttons), and a world-space canvas follows its camera.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

// Panel spans -400..400 by -200..200 reference units around the screen centre, and anchors and
// pivot pin Corner into its upper right, over 300..400 by 100..200. Panel has no graphic of its
// own.
const char* const kPanel = R"({ "name": "Hud", "components": [ { "type": "Canvas" } ],
  "children": [
    { "name": "Panel", "components": [ { "type": "RectTransform", "sizeDelta": [800, 400] }, { "type": "CanvasGroup" } ],
      "children": [
        { "name": "Corner", "components": [ { "type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
            "pivot": [1, 1], "sizeDelta": [100, 100] }, { "type": "Image" }, { "type": "Button" } ] } ] } ] })";

// One table row: apply alters a panel that has already been laid out once, and the other fields
// say what the next layout must give. The name becomes part of the test's name, so it must be
// unique and alphanumeric.
struct Change {
    const char* name;
    std::function<void(UiFixture&, GameObject&)> apply;
    // Where a finger must now land on the corner button (screen pixels at 540 x 960), or nothing when it is gone.
    bool pressable;
    // Read when pressable is true; the other rows leave it zero.
    Vector2 centre;
};

class UiLayoutChangesTest : public UiFixture, public ::testing::WithParamInterface<Change> {
public:
    // Screen pixels are half the reference units at 540 x 960.
    static Vector2 At(float x, float y) { return {270 + x * 0.5f, 480 + y * 0.5f}; }
    // SetScreen is protected in the fixture, so the table's lambdas need this public way in. At
    // 1080 x 1920 the scale doubles to 1, which puts the corner at 540 + 350, 960 + 150.
    void SetScreenSize(int w, int h) { SetScreen(w, h); }
};

TEST_P(UiLayoutChangesTest, TheNextLayoutShowsTheChange) {
    Build(kPanel);
    Frames(1);
    ui().PressableButtons();  // laid out and placed once before the change
    // Taken before the change; in the Destroyed row the test returns before the reference is used.
    GameObject& corner = Find("Hud/Panel/Corner");
    GetParam().apply(*this, Find("Hud/Panel"));
    Frames(1);
    const auto buttons = ui().PressableButtons();
    // Being fatal, the assertion also keeps buttons[0] below from reading an empty list.
    ASSERT_EQ(buttons.size(), GetParam().pressable ? 1u : 0u);
    if (!GetParam().pressable) return;
    EXPECT_NEAR(buttons[0].center.x, GetParam().centre.x, 1.0f);
    EXPECT_NEAR(buttons[0].center.y, GetParam().centre.y, 1.0f);
    EXPECT_EQ(ui().Raycast(GetParam().centre).object, &corner);
}

// The corner sits in the panel's top right corner: its centre is at (350, 150) reference units.
INSTANTIATE_TEST_SUITE_P(
    Changes, UiLayoutChangesTest,
    ::testing::Values(
        Change{"Nothing", [](UiFixture&, GameObject&) {}, true, UiLayoutChangesTest::At(350, 150)},
        Change{"Size", [](UiFixture&, GameObject& panel) { panel.GetComponent<RectTransform>()->SetSizeDelta({400, 200}); },
               true, UiLayoutChangesTest::At(150, 50)},
        Change{"Anchor",
               [](UiFixture&, GameObject& panel) {
                   // The pivot stays at [1, 1], so the corner now hangs left of the panel's edge:
                   // its right side is at -400 and its centre at -450, still 150 up.
                   panel.transform().GetChild(0)->gameObject().GetComponent<RectTransform>()->SetAnchors({0, 1}, {0, 1});
               },
               true, UiLayoutChangesTest::At(-450, 150)},
        Change{"Visibility", [](UiFixture&, GameObject& panel) { panel.SetActive(false); }, false, {}},
        Change{"Move", [](UiFixture&, GameObject& panel) { panel.transform().SetLocalPosition({-100, 0, 0}); }, true,
               UiLayoutChangesTest::At(250, 150)},
        Change{"GroupAlpha", [](UiFixture&, GameObject& panel) { panel.GetComponent<CanvasGroup>()->alpha = 0; }, false, {}},
        Change{"GroupLetsPointersThrough",
               [](UiFixture&, GameObject& panel) { panel.GetComponent<CanvasGroup>()->blocksRaycasts = false; }, false, {}},
        Change{"GraphicSwitchedOff",
               [](UiFixture&, GameObject& panel) {
                   // The Button stays enabled; losing its graphic is enough to drop it from the
                   // pressable list.
                   panel.transform().GetChild(0)->gameObject().GetComponent<Image>()->SetEnabled(false);
               },
               false, {}},
        Change{"Destroyed", [](UiFixture&, GameObject& panel) { Destroy(panel.transform().GetChild(0)->gameObject()); },
               false, {}},
        Change{"Screen", [](UiFixture& f, GameObject&) { static_cast<UiLayoutChangesTest&>(f).SetScreenSize(1080, 1920); },
               true, Vector2{540 + 350, 960 + 150}}),
    [](const ::testing::TestParamInfo<Change>& change) { return std::string(change.param.name); });

TEST_F(UiLayoutChangesTest, AWorldSpaceCanvasFollowsItsCamera) {
    GameObject& cameraObject = AddMainCamera({0, 10, -20}, {0, 0, 0});
    Build(R"({ "name": "Sign", "transform": { "position": [0, 2, 0] },
        "components": [ { "type": "Canvas", "renderMode": "WorldSpace" }, { "type": "RectTransform", "sizeDelta": [4, 2] } ],
        "children": [ { "name": "Place", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "sizeDelta": [0, 0] }, { "type": "Image" }, { "type": "Button" } ] } ] })");
    Frames(1);
    GameObject& place = Find("Sign/Place");
    // Projects the sign's centre through the camera as it stands at the time of the call, so the
    // two calls give different points.
    auto seen = [&] { return Camera::main()->WorldToScreenPoint({0, 2, 0}); };
    const Vector3 before = seen();
    EXPECT_EQ(ui().Raycast({before.x, before.y}).object, &place);

    // Position and target shift by the same 8 units, so the view direction is unchanged and the
    // sign merely moves across the screen.
    cameraObject.transform().SetPosition({8, 10, -20});
    cameraObject.transform().LookAt(Vector3{8, 0, 0});
    Frames(1);
    const Vector3 after = seen();
    // The checks below need two clearly separate points: with a small shift the old point could
    // still lie on the sign.
    ASSERT_GT(std::abs(after.x - before.x), 50.0f);
    EXPECT_EQ(ui().Raycast({after.x, after.y}).object, &place);
    // A layout kept from the first camera position would still report Place here.
    EXPECT_EQ(ui().Raycast({before.x, before.y}).object, nullptr);
}

}  // namespace
