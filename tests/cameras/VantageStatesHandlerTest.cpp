/*
 * Runs the shipped camera rig in a small world and checks which shot each camera state leads to.
 * RegisterEvents comes first in each rig test, as it connects the handler to the camera events; a
 * state then arrives by event or by SetState, and frames must run before the animator and the
 * state-driven camera have followed it. The last test needs no rig and looks at the input provider
 * the cameras read their axes from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "cameras/VantageInputWrapper.h"
#include "cameras/VantageStatesHandler.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/CameraInput.h"
#include "engine/vcam/StateDrivenCamera.h"
#include "engine/vcam/VirtualCamera.h"
#include "frame/Events/CameraEvents.h"
#include "frame/Events/EventManager.h"
#include "frame/Events/Handler.h"
#include "support/LogCapture.h"
#include "vehicle/ShippedContent.h"

using namespace engine;
using Keel::Events::EventManager;
using Keel::Events::Handler;

namespace {

// What the rest of the game answers the handler: the level counter and the vehicle.
struct Answers {
    int level = 0;
    Ref<Transform> vehicle;
    int CurrentLevel() { return level; }
    VehicleInfo Vehicle() { return VehicleInfo(vehicle); }
};

// The shipped camera rig in a world of its own, with a stand-in vehicle.
class CameraRigTest : public ::testing::Test {
protected:
    // The tween and animator systems are added before the rig is instantiated, so its components
    // find them from the start. A missing rig throws, because GoogleTest's fatal assertions cannot
    // be used in a constructor.
    CameraRigTest() {
        world.AddSubsystem<TweenSystem>(world);
        world.AddSubsystem<AnimatorSystem>(world);
        Template* rig = Resources::LoadTemplate("Cameras/CrushwellCameras");
        if (!rig) throw std::runtime_error("no camera rig");
        cameras = &world.Instantiate(rig->root());
        handler = cameras->transform().Find("Vantage")->GetComponent<VantageStatesHandler>();
        stateDriven = cameras->transform().Find("Vantage")->GetComponent<StateDrivenCamera>();
        GameObject& vehicle = world.CreateObject("Bulldozer");
        answers.vehicle = &vehicle.transform();
        EventManager::OnGetCurrentLevel += Handler(&answers, &Answers::CurrentLevel);
        EventManager::OnGetVehicleTransform += Handler(&answers, &Answers::Vehicle);
    }
    // The static events hold handlers bound to the answers member, which dies with the fixture, so
    // they have to be removed here.
    ~CameraRigTest() override {
        EventManager::OnGetCurrentLevel -= Handler(&answers, &Answers::CurrentLevel);
        EventManager::OnGetVehicleTransform -= Handler(&answers, &Answers::Vehicle);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Frame(0.02);
    }
    // Without a live shot this gives an empty name, so the comparison fails with a readable
    // message instead of crashing on a null pointer.
    std::string LiveShot() const {
        VirtualCameraBase* live = stateDriven->liveChild();
        return live ? live->gameObject().name : std::string();
    }

    // Declared before the world, so the content is there before the rig is loaded and outlasts the
    // objects made from it.
    vehicle_test::ShippedContent content;
    World world;
    Answers answers;
    GameObject* cameras = nullptr;
    VantageStatesHandler* handler = nullptr;
    StateDrivenCamera* stateDriven = nullptr;
};

TEST_F(CameraRigTest, EveryCameraStateShowsItsOwnShot) {
    handler->RegisterEvents();
    Frames(1);
    struct Case {
        Enums::CameraState state;
        const char* shot;
    };
    // Gameplay is listed twice, so the way back from the bird's-eye view is covered as well as the
    // way in from the menu.
    const Case cases[] = {{Enums::CameraState::Mainmenu, "Mainmenu"},
                          {Enums::CameraState::Gameplay, "Gameplay"},
                          {Enums::CameraState::BirdsEyeView, "BirdsEyeView"},
                          {Enums::CameraState::Gameplay, "Gameplay"},
                          {Enums::CameraState::BuildingPlacement, "BuildingPlacement"},
                          {Enums::CameraState::PostBuildingPlacement, "PostBuildingPlacement"},
                          {Enums::CameraState::CityView, "CityView"},
                          {Enums::CameraState::TrenchView, "TrenchView"},
                          {Enums::CameraState::UpgradeMenu, "UpgradeMenu"}};
    for (const Case& c : cases) {
        CameraEvents::DoChangeCameraState(c.state);
        // The handler's own state is set at once, but the shot changes only as the world's frames
        // run.
        Frames(2);
        EXPECT_EQ(handler->currentState(), c.state);
        EXPECT_EQ(LiveShot(), c.shot);
    }
    // The brain on the real camera shows the rig's state-driven camera.
    const CameraBrain* brain = cameras->transform().Find("Main Camera")->GetComponent<CameraBrain>();
    ASSERT_NE(brain, nullptr);
    EXPECT_EQ(brain->ActiveVirtualCamera(), stateDriven);
    EXPECT_EQ(Camera::main(), brain->OutputCamera());
}

TEST_F(CameraRigTest, ALevelLoadTakesTheMenuShotOfItsLevelOnTheVehicle) {
    handler->RegisterEvents();
    struct Case {
        int level;
        Enums::CameraState state;
    };
    for (Case c : {Case{0, Enums::CameraState::Mainmenu}, Case{3, Enums::CameraState::UpgradeMenu}}) {
        // Starts each case from a state that neither expects, so the load itself has to make the
        // change.
        handler->SetState(Enums::CameraState::Gameplay);
        answers.level = c.level;
        testsupport::LogCapture log;
        // No frame runs after this call: the state and both targets must be set by the time it
        // returns. Level 0 leads to the main menu and level 3 to the upgrade menu.
        handler->LoadGaame();
        EXPECT_EQ(handler->currentState(), c.state) << c.level;
        EXPECT_EQ(stateDriven->Follow(), answers.vehicle.get());
        EXPECT_EQ(stateDriven->LookAt(), answers.vehicle.get());
        EXPECT_TRUE(log.Contains("SETTARGET ---> Bulldozer"));
    }
}

TEST_F(CameraRigTest, ARepeatedStateIsIgnoredAndTheLastStateIsKept) {
    handler->RegisterEvents();
    handler->SetState(Enums::CameraState::Mainmenu);
    // Capturing starts after the menu state is set. Of the two requests for Gameplay, one direct
    // and one by event, only the first may log a transition.
    testsupport::LogCapture log;
    handler->SetState(Enums::CameraState::Gameplay);
    CameraEvents::DoChangeCameraState(Enums::CameraState::Gameplay);
    const auto transitions = std::count_if(log.lines.begin(), log.lines.end(), [](const auto& line) {
        return line.text == "Camera Transition ----> Gameplay";
    });
    EXPECT_EQ(transitions, 1);
    // Had the repeat been taken as a change, the last state would now be Gameplay instead of
    // Mainmenu.
    EXPECT_EQ(handler->lastState(), Enums::CameraState::Mainmenu);
    Frames(2);
    Animator* animator = cameras->transform().Find("Vantage")->GetComponent<Animator>();
    EXPECT_EQ(animator->GetCurrentStateName(), "Gameplay");
}

TEST(VantageInputWrapper, EveryAxisTheCamerasAskForReadsZeroOnceItStarts) {
    World world;
    GameObject& object = world.CreateObject("Input");
    object.AddComponent<VantageInputWrapper>();
    // The component installs its provider when it starts, which takes a frame.
    world.Frame(0.02);
    EXPECT_TRUE(CameraInput::hasCustomProvider());
    // The made-up name at the end shows that the zero does not depend on a list of known axes.
    for (const char* axis : {"Mouse X", "Mouse Y", "Horizontal", "Anything"}) {
        EXPECT_EQ(CameraInput::GetInputAxis(axis), 0.0f) << axis;
    }
    // Removed at once, with no frame in between, and the provider must go with it: it is shared by
    // the whole process and would otherwise reach into later tests.
    world.DestroyImmediate(object);
    EXPECT_FALSE(CameraInput::hasCustomProvider());
}

}  // namespace
