#include <gtest/gtest.h>

#include <cmath>

#include "citybuilder/CameraController.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/RawInput.h"
#include "engine/input/ScriptedInput.h"
#include "frame/Events/CityBuilder.h"

namespace {

// The city camera's pivot with its controller, dragged through the trackpad's hub events and the pointer axis.
class CityCameraTest : public ::testing::Test {
protected:
    CityCameraTest() {
        engine::RawInput::Clear();
        engine::GameObject& rig = world.CreateObject("CityPan");
        pivot = &world.CreateObject("Pivot", &rig.transform()).transform();
        rig.SetActive(false);
        camera = &rig.AddComponent<CB::CameraController>();
        camera->CameraPivot = pivot;
        rig.SetActive(true);
    }
    ~CityCameraTest() override { engine::RawInput::Clear(); }
    void Frames(int count, double seconds = 0.02) {
        for (int i = 0; i < count; ++i) world.Frame(seconds);
    }
    // Holds a finger on the trackpad moving `mouseX` a frame for `frames` frames, then lets go.
    void Drag(float mouseX, int frames) {
        CityBuilder::DoMouseDragBegins();
        engine::Input::scripted().SetAxis("Mouse X", mouseX);
        Frames(frames);
        engine::Input::scripted().ClearAxis("Mouse X");
        CityBuilder::DoMouseDragEnds();
    }
    float x() const { return pivot->localPosition().x; }

    engine::World world;
    engine::InputSystem& input = world.AddSubsystem<engine::InputSystem>();
    engine::Transform* pivot = nullptr;
    CB::CameraController* camera = nullptr;
};

}  // namespace

TEST_F(CityCameraTest, WithNoPanAreaADragGoesAtMostTheOvershootEitherWayAndTheReleaseEasesBack) {
    for (float mouseX : {-5.0f, 5.0f}) {
        Drag(mouseX, 120);
        EXPECT_NEAR(std::fabs(x()), camera->Bounds.x, 0.01f) << mouseX;
        EXPECT_LE(std::fabs(x()), camera->Bounds.x + 1e-4f);
        EXPECT_EQ(x() > 0, mouseX < 0) << "dragging right pushes the pivot left";
        Frames(150);
        EXPECT_NEAR(x(), 0, 0.01f) << mouseX;
    }
}

TEST_F(CityCameraTest, APushThatRoundsToNothingEndsTheCoastingAndOneThatDoesNotGoesOn) {
    camera->MaxPanArea = {26, -0.5f};
    pivot->SetLocalPosition({13, 0, 0});
    struct Case {
        float push;
        bool coasting;
    };
    for (Case c : {Case{0.004f, false}, Case{0.006f, true}}) {
        camera->Pan = true;
        camera->Horizontal = c.push;
        camera->ProcessInput();
        EXPECT_EQ(camera->Pan, c.coasting) << c.push;
    }
}

TEST_F(CityCameraTest, ReleasedBeyondTheFarEndThePushStopsAtOnceAndThePivotEasesBackToTheEnd) {
    camera->MaxPanArea = {26, -0.5f};
    pivot->SetLocalPosition({24, -0.5f, 0});
    Drag(-5, 60);
    ASSERT_GT(x(), 26);
    EXPECT_LE(x(), 26 + camera->Bounds.x + 1e-4f);
    const float released = x();
    Frames(1);  // the push is zeroed: the pivot holds still
    EXPECT_FLOAT_EQ(camera->Horizontal, 0);
    EXPECT_NEAR(x(), released, 1e-4f);
    Frames(150);
    EXPECT_NEAR(x(), 26, 0.01f);
    EXPECT_NEAR(pivot->localPosition().y, -0.5f, 0.01f);
    EXPECT_FALSE(camera->Pan);
}

// Mended: the easing share is frame time times the rate; a long frame took the pivot past its target and two
// in a row swung it ever wider. It covers at most the whole remaining distance.
TEST_F(CityCameraTest, LongFramesLandTheEasingOnItsTargetInsteadOfOvershooting) {
    pivot->SetLocalPosition({-3, 0, 0});
    Frames(1, 0.5);  // 5 a second x 0.5 s would be 2.5 times the distance
    EXPECT_NEAR(x(), 0, 1e-5f);
    Frames(2, 0.5);
    EXPECT_NEAR(x(), 0, 1e-5f);
    camera->Pan = true;
    camera->Horizontal = 2;
    Frames(2, 0.5);  // the push decays without changing sign
    EXPECT_GE(camera->Horizontal, 0);
    EXPECT_LE(x(), camera->Bounds.x + 1e-4f);
}

TEST_F(CityCameraTest, ItFollowsTheTrackpadOnlyWhileEnabled) {
    camera->SetEnabled(false);
    CityBuilder::DoMouseDragBegins();
    EXPECT_FALSE(camera->Dragbegins);
    camera->SetEnabled(true);
    CityBuilder::DoMouseDragBegins();
    EXPECT_TRUE(camera->Dragbegins);
    CityBuilder::DoMouseDragOverTrackpad();
    CityBuilder::DoMouseDragEnds();
    EXPECT_FALSE(camera->Dragbegins);
    camera->DebugBoundsUpdate();
    EXPECT_FLOAT_EQ(camera->MaxPanArea.x, CB::CameraController::kPlotSpacing);
}
