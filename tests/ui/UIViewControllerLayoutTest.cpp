/*
 * Checks that screens shown through the view controller fill their container whatever rectangle
 * their templates were saved with, and that the latest one shown lies on top. The templates are
 * written to a temporary directory that becomes the resource root, and the views hierarchy is
 * built from JSON in a fresh world. Resource root and screen size are process-wide, so the test
 * saves them first and puts them back at the end.
 */
#include <gtest/gtest.h>

#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "support/TempDir.h"
#include "ui/UIViewController.h"

namespace {

// The smallest concrete screen: empty hooks, so that only the framework's own layout work is under
// test.
class PlainScreen : public Keel::UIView::BaseUIViewController<Keel::UIView::BaseUIViewRefs> {
protected:
    void RegisterEvents() override {}
    void UnregisterEvents() override {}
    void InitializeTexts() override {}
    void InitializeButtons() override {}
};

}  // namespace

// Registers the class under the type name that the screen template below uses.
REFLECT_COMPONENT(PlainScreen, "LayoutTestScreen") {}

namespace {

// A screen template whose root rectangle was saved somewhere odd: the view framework still makes it fill the
// container.
const char* const kScreen = R"({ "name": "MainMenu",
  "transform": { "position": [40, -30, 0], "scale": [0.5, 0.5, 1] },
  "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [25, 60], "offsetMax": [-10, -80] },
                  { "type": "LayoutTestScreen" } ] })";

// The container is stretched over its parent but stops 120 units short at the lower edge, so a
// screen that filled the whole canvas instead would fail the test.
const char* const kViews = R"({ "name": "Views",
  "components": [ { "type": "Canvas" }, { "type": "UIViewRefs", "ViewContainer": "Container" },
                  { "type": "UIViewController", "_ViewRefs": "" } ],
  "children": [ { "name": "Container", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                          "offsetMin": [0, 120], "offsetMax": [0, 0] } ] } ] })";

}  // namespace

TEST(UIViewControllerLayoutTest, AShownScreenFillsTheViewContainer) {
    testsupport::TempDir assets;
    assets.Write("MainMenu.json", kScreen);
    // Swaps the 8 characters of "MainMenu" in the name, its first occurrence, so both screens
    // carry the same odd rectangle and scale.
    assets.Write("LevelComplete.json", std::string(kScreen).replace(std::string(kScreen).find("MainMenu"), 8, "LevelComplete"));
    const std::string previousRoot = engine::Resources::Root();
    const int width = engine::Screen::width(), height = engine::Screen::height();
    engine::Resources::SetRoot(assets.str());
    // Drops whatever was loaded under the former root, so the templates come from the temporary
    // directory.
    engine::Resources::ClearCache();
    engine::Screen::SetSize(540, 960);
    {
        engine::World world;
        world.AddSubsystem<engine::InputSystem>();
        auto views = engine::Template::FromValue(engine::Value::Parse(kViews, "views.json"), "views.json", "Views");
        engine::GameObject& root = world.Instantiate(views->root());
        auto& controller = *root.GetComponent<Keel::UIView::UIViewController>();
        controller.ShowView({Keel::UIView::Views::MainMenu, {}});
        controller.ShowView({Keel::UIView::Views::LevelComplete, {}});
        // Runs one frame before the layout is measured.
        world.Frame(0.02);

        engine::Transform& container = root.transform().GetChild(0)->gameObject().transform();
        ASSERT_EQ(container.childCount(), 2);
        for (int i = 0; i < 2; ++i) {
            auto& rect = *engine::RectOf(*container.GetChild(i));
            // The template saved offsets of (25, 60) and (-10, -80) and a scale of 0.5; zero
            // offsets and unit scale show that they were overridden.
            EXPECT_EQ(rect.offsetMin(), engine::Vector2::zero());
            EXPECT_EQ(rect.offsetMax(), engine::Vector2::zero());
            EXPECT_EQ(container.GetChild(i)->localScale(), engine::Vector3::one());
            const engine::Rect onScreen = engine::UISystem::ScreenRectOf(rect);
            EXPECT_NEAR(onScreen.x, 0, 0.5f);
            // The container's 120 units come to 60 pixels on this 540x960 screen, which leaves a
            // height of 960 - 60 = 900.
            EXPECT_NEAR(onScreen.y, 60, 0.5f);
            EXPECT_NEAR(onScreen.width, 540, 0.5f);
            EXPECT_NEAR(onScreen.height, 900, 0.5f);
        }
        // The screen shown last is the last sibling: drawn over the other.
        EXPECT_EQ(container.GetChild(1)->gameObject().name, "LevelComplete");
        // Showing a screen that was already shown must move it back to the last place, over
        // LevelComplete.
        controller.ShowView({Keel::UIView::Views::MainMenu, {}});
        EXPECT_EQ(container.GetChild(1)->gameObject().name, "MainMenu");
    }
    engine::Screen::SetSize(width, height);
    engine::Resources::SetRoot(previousRoot);
    engine::Resources::ClearCache();
}
