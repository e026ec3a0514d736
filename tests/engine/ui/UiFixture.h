#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/RawInput.h"
#include "engine/platform/Application.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

// A world with input and a UI on a screen of a chosen size, driven in frames of 0.02 s; screens are built from
// the same JSON form content uses.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RawInput::Clear();
        previousSize_ = {engine::Screen::width(), engine::Screen::height()};
        SetScreen(540, 960);
    }
    void TearDown() override {
        engine::RawInput::Clear();
        engine::Screen::SetSize(previousSize_.first, previousSize_.second);
    }

    void SetScreen(int width, int height) { engine::Screen::SetSize(width, height); }
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) world.Frame(0.02);
    }

    // Instantiates a template given as JSON text.
    engine::GameObject& Build(const std::string& json) {
        templates_.push_back(engine::Template::FromValue(engine::Value::Parse(json, "test.json"), "test.json", "Test"));
        return world.Instantiate(templates_.back()->root());
    }

    engine::GameObject& Find(const std::string& path) {
        for (engine::GameObject* root : roots()) {
            if (root->name == path) return *root;
            const auto slash = path.find('/');
            if (slash != std::string::npos && path.substr(0, slash) == root->name) {
                if (engine::Transform* found = root->transform().Find(path.substr(slash + 1))) return found->gameObject();
            }
        }
        throw std::runtime_error("no object " + path);
    }
    engine::RectTransform& RectAt(const std::string& path) { return *Find(path).GetComponent<engine::RectTransform>(); }
    // The element's rectangle on the screen, in pixels.
    engine::Rect ScreenRect(const std::string& path) {
        ui().Layout();
        return engine::UISystem::ScreenRectOf(RectAt(path));
    }
    engine::UISystem& ui() { return engine::UISystem::Of(world); }
    // The main camera, at `position` looking at `target` (world-space canvases are seen through it).
    engine::GameObject& AddMainCamera(engine::Vector3 position, engine::Vector3 target);

    engine::World world;
    engine::InputSystem& input = world.AddSubsystem<engine::InputSystem>();

private:
    std::vector<engine::GameObject*> roots() {
        std::vector<engine::GameObject*> found;
        world.ForEachObject([&](engine::GameObject& o) {
            if (!o.parentObject()) found.push_back(&o);
        });
        return found;
    }
    std::vector<std::unique_ptr<engine::Template>> templates_;
    std::pair<int, int> previousSize_;
};

// Rectangles compare within a pixel.
#define EXPECT_RECT_NEAR(actual, x_, y_, w_, h_)          \
    do {                                                   \
        const engine::Rect r_ = (actual);                  \
        EXPECT_NEAR(r_.x, (x_), 1.0f) << "x of " #actual;   \
        EXPECT_NEAR(r_.y, (y_), 1.0f) << "y of " #actual;   \
        EXPECT_NEAR(r_.width, (w_), 1.0f) << "width of " #actual; \
        EXPECT_NEAR(r_.height, (h_), 1.0f) << "height of " #actual; \
    } while (false)
