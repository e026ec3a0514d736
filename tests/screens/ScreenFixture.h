#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/RawInput.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UISystem.h"
#include "frame/Configurations/Configs.h"
#include "frame/Events/EventManager.h"
#include "ui/UIViewController.h"

// The shipped screens in a world of their own: the view controller on a 540 x 960 screen, the configuration
// assets loaded from the content, a fresh save, frames of 0.02 s.
class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RawInput::Clear();
        previousRoot_ = engine::Resources::Root();
        previousSize_ = {engine::Screen::width(), engine::Screen::height()};
        engine::Resources::SetRoot(CRUSHWELL_ASSET_DIR);
        engine::Screen::SetSize(540, 960);
        Keel::Configurations::ConfigsInjector::LoadConfigs();
        world = std::make_unique<engine::World>();
        world->AddSubsystem<engine::InputSystem>();
        views_ = engine::Template::FromValue(engine::Value::Parse(kViews, "views.json"), "views.json", "Views");
        controller = world->Instantiate(views_->root()).GetComponent<Keel::UIView::UIViewController>();
        controller->Show(std::any());
    }
    void TearDown() override {
        world.reset();
        ClearConfigs();
        engine::Screen::SetSize(previousSize_.first, previousSize_.second);
        engine::Resources::SetRoot(previousRoot_);
        engine::RawInput::Clear();
    }

    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) world->Frame(0.02);
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / 0.02 + 0.5)); }
    // Runs frames until the condition holds (at most `maxSeconds`); false when it never did.
    template <class Condition>
    bool Until(Condition condition, double maxSeconds = 20) {
        for (int i = 0; i < static_cast<int>(maxSeconds / 0.02); ++i) {
            if (condition()) return true;
            Frames(1);
        }
        return condition();
    }

    void Show(Views view, std::any model = {}) { Keel::Events::EventManager::DoFireShowViewEvent({view, std::move(model)}); }
    template <class T>
    T* View(Views view) {
        return dynamic_cast<T*>(controller->BoundView(view));
    }
    engine::UISystem& ui() { return engine::UISystem::Of(*world); }
    bool Pressable(const std::string& text) { return ui().FindPressable(text) != nullptr; }
    // A player's tap: pressed in the next frame, released in the one after.
    bool Tap(const std::string& text) {
        if (!ui().Tap(text)) return false;
        Frames(3);
        return true;
    }
    // An object of a shown screen by its path below the screen's root.
    engine::GameObject& Find(Views view, const std::string& path) {
        engine::Transform* found = controller->BoundView(view)->transform().Find(path);
        if (!found) throw std::runtime_error("no object " + path);
        return found->gameObject();
    }

    engine::ScopedPrefs prefs;
    std::unique_ptr<engine::World> world;
    Keel::UIView::UIViewController* controller = nullptr;

private:
    static constexpr const char* kViews = R"({ "name": "Views",
      "components": [ { "type": "Canvas" }, { "type": "UIViewRefs", "ViewContainer": "Container" },
                      { "type": "UIViewController", "_ViewRefs": "" } ],
      "children": [ { "name": "Container", "components": [ { "type": "RectTransform", "anchorMin": [0, 0],
                                                              "anchorMax": [1, 1], "sizeDelta": [0, 0] } ] } ] })";

    // The registry points into the resource cache, which goes when the content root changes: point it back at the
    // defaults instead of leaving stale pointers behind.
    static void ClearConfigs() { Keel::Configurations::Configs::ResetToDefaults(); }
    std::unique_ptr<engine::Template> views_;
    std::string previousRoot_;
    std::pair<int, int> previousSize_;
};
