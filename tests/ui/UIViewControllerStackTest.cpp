/*
 * Checks how the view controller stacks screens, driving it through the static EventManager calls
 * for show, hide, hide-all and count. Each screen is a small JSON asset in a temporary directory,
 * and its component writes "object name.step" into one shared log, which the tests compare with
 * the expected order. The fixture must wire the refs and show the controller before a test fires
 * an event, because a hidden controller ignores show requests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "frame/Events/EventManager.h"
#include "support/TempDir.h"
#include "ui/UIViewController.h"

using Keel::Events::EventManager;

namespace {

// The screens are built from assets, so the fixture has no pointer to read them through; they log
// here instead. It outlives each test, hence the clear in SetUp.
std::vector<std::string> calls;

// Records the order of the base class's steps.
class RecordingScreen : public Keel::UIView::BaseUIViewController<Keel::UIView::BaseUIViewRefs> {
protected:
    void RegisterEvents() override { calls.push_back(name() + ".RegisterEvents"); }
    void UnregisterEvents() override { calls.push_back(name() + ".UnregisterEvents"); }
    void InitializeTexts() override { calls.push_back(name() + ".InitializeTexts"); }
    void InitializeButtons() override { calls.push_back(name() + ".InitializeButtons"); }
};

}  // namespace

// The string has to equal the "type" in the JSON that SetUp writes, or the screens would load
// without the recorder.
REFLECT_COMPONENT(RecordingScreen, "StackTestScreen") {}

namespace {

class UIViewControllerStackTest : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        for (const char* screen : {"MainMenu", "LevelComplete", "LevelFail"}) {
            // The two raw strings close around the name, giving { "name": "MainMenu",
            // "components": ... }. The object name is what prefixes the log entries.
            assets.Write(std::string(screen) + ".json", std::string(R"({ "name": ")") + screen +
                                                            R"(", "components": [ { "type": "StackTestScreen" } ] })");
        }
        engine::Resources::SetRoot(assets.str());
        engine::GameObject& root = world.CreateObject("Views");
        auto& refs = root.AddComponent<Keel::UIView::UIViewRefs>();
        refs.ViewContainer = &world.CreateObject("Container", &root.transform()).transform();
        controller = &root.AddComponent<Keel::UIView::UIViewController>();
        controller->_ViewRefs = &refs;
        controller->Show({});
    }
    void TearDown() override {
        // Hidden while the world still exists, since the members are destroyed after TearDown. The
        // asset root is static, so it is put back for the tests that follow.
        controller->Hide();
        engine::Resources::SetRoot(CRUSHWELL_ASSET_DIR);
    }
    void Show(Views view) { EventManager::DoFireShowViewEvent({view, {}}); }
    // Valid after the view has been shown once; before that BoundView returns null.
    engine::GameObject& ScreenObject(Views view) { return controller->BoundView(view)->gameObject(); }

    testsupport::TempDir assets;
    engine::World world;
    Keel::UIView::UIViewController* controller = nullptr;
};

TEST_F(UIViewControllerStackTest, TheFirstShowSetsTheScreenUpOnceAndLaterShowsOnlyRegister) {
    Show(Views::MainMenu);
    EXPECT_EQ(calls, (std::vector<std::string>{"MainMenu.RegisterEvents", "MainMenu.InitializeButtons",
                                               "MainMenu.InitializeTexts"}));
    EXPECT_TRUE(ScreenObject(Views::MainMenu).activeSelf());
    EventManager::DoFireHideViewEvent();
    // Drops the entries made by the first show and the hide, so that the next check sees the
    // second show alone.
    calls.clear();
    Show(Views::MainMenu);
    EXPECT_EQ(calls, (std::vector<std::string>{"MainMenu.RegisterEvents"}));
}

TEST_F(UIViewControllerStackTest, ShowingTwiceStacksTwiceAndHidingTakesTheTopOff) {
    Show(Views::MainMenu);
    Show(Views::MainMenu);
    // The count is of stack entries, not objects: one MainMenu object, two entries.
    EXPECT_EQ(EventManager::DoFireGetOpenViewsCountEvent(), 2);
    EventManager::DoFireHideViewEvent();
    EXPECT_FALSE(ScreenObject(Views::MainMenu).activeSelf());  // the object is hidden, one entry stays
    EXPECT_EQ(EventManager::DoFireGetOpenViewsCountEvent(), 1);
    EventManager::DoFireHideViewEvent();
    EventManager::DoFireHideViewEvent();  // on an empty stack: nothing
    EXPECT_EQ(EventManager::DoFireGetOpenViewsCountEvent(), 0);
}

TEST_F(UIViewControllerStackTest, HideAllGoesFromTheTopDownAndALaterScreenIsDrawnAbove) {
    Show(Views::MainMenu);
    Show(Views::LevelComplete);
    Show(Views::LevelFail);
    EXPECT_GT(ScreenObject(Views::LevelFail).transform().GetSiblingIndex(),
              ScreenObject(Views::MainMenu).transform().GetSiblingIndex());
    calls.clear();
    EventManager::DoFireHideAllViewsEvent();
    EXPECT_EQ(calls, (std::vector<std::string>{"LevelFail.UnregisterEvents", "LevelComplete.UnregisterEvents",
                                               "MainMenu.UnregisterEvents"}));
    EXPECT_EQ(EventManager::DoFireGetOpenViewsCountEvent(), 0);
    Show(Views::MainMenu);  // the screen objects are kept and reused
    EXPECT_EQ(ScreenObject(Views::MainMenu).transform().parent(), controller->_ViewRefs->ViewContainer.get());
}

TEST_F(UIViewControllerStackTest, ShowingWhileTheControllerIsHiddenDoesNothing) {
    controller->Hide();
    Show(Views::MainMenu);
    EXPECT_EQ(controller->BoundView(Views::MainMenu), nullptr);
    // Shown again so that the Hide in TearDown has a shown controller to work on.
    controller->Show({});
}

}  // namespace
