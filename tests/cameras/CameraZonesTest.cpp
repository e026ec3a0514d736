/*
 * Tests how the vehicle's entering and leaving of trigger volumes becomes requests to the camera.
 * A test fires a trigger relay's event with a collider of its choice, the zone component answers
 * by raising the static camera events, and the fixture records them while the real state machine
 * listens too. Group zones also need a frame to run before their members are in place. Steps that
 * only prepare a situation are followed by clearing the record, so each check sees just what came
 * after.
 */
#include <gtest/gtest.h>

#include <vector>

#include "cameras/CameraTrigger.h"
#include "cameras/GroupTarget.h"
#include "cameras/OverrideTargetListener.h"
#include "cameras/TargetGroupHandler.h"
#include "cameras/VantageStatesHandler.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/vcam/VirtualCamera.h"
#include "frame/Events/CameraEvents.h"
#include "frame/Events/EventManager.h"
#include "frame/Events/Handler.h"
#include "frame/Shared/TriggerObject.h"

using CameraState = Enums::CameraState;
using Keel::Events::EventManager;
using Keel::Events::Handler;

namespace {

// A world with the camera state machine, a vehicle of two colliders (hull and blade) and what the cameras are
// asked for while the test runs.
class CameraZonesTest : public ::testing::Test {
protected:
    // The handler is registered before any zone exists, so that it follows what the zones ask for.
    // Both vehicle colliders sit on tagged children of a tagged parent; the crate has neither the
    // tag nor that parent, which makes it the outsider in the tests.
    CameraZonesTest() {
        engine::GameObject& cameras = world.CreateObject("Cameras");
        handler = &cameras.AddComponent<VantageStatesHandler>();
        handler->RegisterEvents();
        vehicle = &world.CreateObject("Bulldozer");
        vehicle->tag = "Player";
        hull = &world.CreateObject("Hull", &vehicle->transform()).AddComponent<engine::BoxCollider>();
        hull->gameObject().tag = "Player";
        blade = &world.CreateObject("Blade", &vehicle->transform()).AddComponent<engine::BoxCollider>();
        blade->gameObject().tag = "Player";
        bystander = &world.CreateObject("Crate").AddComponent<engine::BoxCollider>();
        EventManager::OnGetVehicleTransform += Handler(this, &CameraZonesTest::Vehicle);
        CameraEvents::OnStateChanged += Handler(this, &CameraZonesTest::OnState);
        CameraEvents::OnCameraTargetOverride += Handler(this, &CameraZonesTest::OnOverride);
        // Tests begin in a view of play, because outside one the zones leave the camera alone. The
        // record is emptied afterwards so that this step does not count as a request.
        handler->SetState(CameraState::Gameplay);
        requested.clear();
    }
    // The events are static and outlive the fixture. The vectors are declared after the world and
    // so are destroyed before it; without unsubscribing here, an event raised while the world's
    // objects go down would write into a dead vector.
    ~CameraZonesTest() override {
        EventManager::OnGetVehicleTransform -= Handler(this, &CameraZonesTest::Vehicle);
        CameraEvents::OnStateChanged -= Handler(this, &CameraZonesTest::OnState);
        CameraEvents::OnCameraTargetOverride -= Handler(this, &CameraZonesTest::OnOverride);
    }
    // Answers the game's question for the vehicle, which is how a group zone gets the vehicle as a
    // member.
    VehicleInfo Vehicle() { return VehicleInfo(&vehicle->transform()); }
    void OnState(const CameraState& state) { requested.push_back(state); }
    void OnOverride(const VantageOverrideTargetInfo& info) { overrides.push_back(info); }
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) world.Frame(0.02);
    }
    // A zone's trigger volume: an object of its own with a trigger box and the relay.
    TriggerObject& MakeTrigger(engine::Transform* parent) {
        engine::GameObject& object = world.CreateObject("Trigger", parent);
        object.AddComponent<engine::BoxCollider>().SetTrigger(true);
        return object.AddComponent<TriggerObject>();
    }
    // The trigger is assigned after the component has been added, so it must be in place before
    // the first frame runs. Callers run Frames() before they look at the members.
    TargetGroupHandler& MakeGroupZone() {
        engine::GameObject& zone = world.CreateObject("Zone");
        TriggerObject& trigger = MakeTrigger(&zone.transform());
        auto& group = zone.AddComponent<TargetGroupHandler>();
        group.m_Trigger = &trigger;
        return group;
    }
    GroupTarget& MakePerson(const char* name) { return world.CreateObject(name).AddComponent<GroupTarget>(); }
    // Fires the relay's event directly, so a test decides which collider enters and when, without
    // moving bodies or waiting for a physics step.
    static void Enter(TriggerObject& trigger, engine::Collider& other) { trigger._OnTriggerEnter.Invoke(&other); }
    static void Exit(TriggerObject& trigger, engine::Collider& other) { trigger._OnTriggerExit.Invoke(&other); }

    engine::World world;
    // Initialized right after the world and before the constructor body runs, so the physics world
    // exists by the time the first collider is made.
    engine::PhysicsWorld& physics = world.AddSubsystem<engine::PhysicsWorld>(world);
    VantageStatesHandler* handler = nullptr;
    engine::GameObject* vehicle = nullptr;
    engine::BoxCollider* hull = nullptr;
    engine::BoxCollider* blade = nullptr;
    engine::BoxCollider* bystander = nullptr;
    std::vector<CameraState> requested;
    std::vector<VantageOverrideTargetInfo> overrides;
};

using States = std::vector<CameraState>;

// A camera trigger for a low view: in a trench, and back to the chase view.
class CameraTriggerTest : public CameraZonesTest {
protected:
    // The zone is switched off while the component is added and its fields are set, so that it
    // comes on with its trigger and both states already there. Adding it to an active object would
    // enable it with the fields still unset.
    CameraTriggerTest() {
        engine::GameObject& zone = world.CreateObject("Trench");
        trigger = &MakeTrigger(&zone.transform());
        zone.SetActive(false);
        camera = &zone.AddComponent<CameraTrigger>();
        camera->m_Trigger = trigger;
        camera->m_EnterState = CameraState::TrenchView;
        camera->m_ExitState = CameraState::Gameplay;
        zone.SetActive(true);
    }
    TriggerObject* trigger = nullptr;
    CameraTrigger* camera = nullptr;
};

}  // namespace

TEST_F(CameraTriggerTest, EnteringAsksForItsStateLeavingForTheOtherAndOthersCountNot) {
    Enter(*trigger, *bystander);
    EXPECT_TRUE(requested.empty());
    Enter(*trigger, *hull);
    EXPECT_EQ(requested, States{CameraState::TrenchView});
    EXPECT_TRUE(camera->m_InTrigger);
    Exit(*trigger, *hull);
    EXPECT_EQ(requested, (States{CameraState::TrenchView, CameraState::Gameplay}));
    EXPECT_FALSE(camera->m_InTrigger);
}

TEST_F(CameraTriggerTest, TheVehicleIsInFromItsFirstColliderInToItsLastOut) {
    // The vehicle's colliders inside go 1, 2, 1, 0. Only the step from none to one and the step
    // back to none may ask for a state, so the second entry and the first exit add nothing to the
    // record.
    Enter(*trigger, *hull);
    Enter(*trigger, *blade);
    Exit(*trigger, *hull);  // the blade is still inside
    EXPECT_EQ(requested, States{CameraState::TrenchView});
    EXPECT_TRUE(camera->m_InTrigger);
    Exit(*trigger, *blade);
    EXPECT_EQ(requested, (States{CameraState::TrenchView, CameraState::Gameplay}));
}

TEST_F(CameraTriggerTest, SwitchedOffWithTheVehicleInsideItAsksForTheExitStateOnce) {
    Enter(*trigger, *hull);
    camera->SetEnabled(false);
    // Switching off stands in for the exit that will no longer be heard, so the camera is not left
    // in the trench view.
    EXPECT_EQ(requested, (States{CameraState::TrenchView, CameraState::Gameplay}));
    EXPECT_TRUE(camera->m_InTrigger);  // still set: the vehicle was inside when the zone went
    Enter(*trigger, *blade);           // no longer listening
    EXPECT_EQ(requested.size(), 2u);
}

// Mended: a zone switched off (the level ends, the environment is rebuilt) or left while the camera shows a
// menu, the placement or the city must not pull the camera out of it.
TEST_F(CameraTriggerTest, OutsideAViewOfPlayItNeverSwitchesTheCamera) {
    for (CameraState shown : {CameraState::Mainmenu, CameraState::UpgradeMenu, CameraState::BuildingPlacement,
                              CameraState::CityView}) {
        // The entry happens in a view of play, so the zone really has the vehicle inside when the
        // menu or city view comes up. Going off, coming on, an exit and a new entry must then all
        // stay silent.
        Enter(*trigger, *hull);
        handler->SetState(shown);
        requested.clear();
        camera->SetEnabled(false);
        camera->SetEnabled(true);
        Exit(*trigger, *hull);
        Enter(*trigger, *hull);
        EXPECT_TRUE(requested.empty()) << ToString(shown);
        EXPECT_EQ(handler->currentState(), shown);
        // Takes the vehicle out and returns to the chase view, so that the next state starts from
        // the same situation.
        Exit(*trigger, *hull);
        handler->SetState(CameraState::Gameplay);
        requested.clear();
    }
}

TEST_F(CameraZonesTest, AZoneWithoutAGroupTargetAsksNothingOnEntryAndTheChaseViewOnExit) {
    TargetGroupHandler& zone = MakeGroupZone();
    Frames();
    ASSERT_EQ(zone.members.size(), 1u);  // the vehicle, with room round it
    EXPECT_EQ(zone.members[0].target.get(), &vehicle->transform());
    EXPECT_FLOAT_EQ(zone.members[0].radius, TargetGroupHandler::kVehicleRadius);
    // The vehicle is the only member, so there is no group to frame and entry asks for nothing.
    // Leaving asks for the chase view all the same.
    Enter(*zone.m_Trigger, *hull);
    EXPECT_TRUE(requested.empty());
    EXPECT_TRUE(overrides.empty());
    Exit(*zone.m_Trigger, *hull);
    EXPECT_EQ(requested, States{CameraState::Gameplay});
}

TEST_F(CameraZonesTest, TwoPeopleGiveTheBirdsEyeViewOfTheZoneAndTheirGoingBringsTheChaseViewBackAndEndsTheZone) {
    TargetGroupHandler& zone = MakeGroupZone();
    GroupTarget& first = MakePerson("Walker_1");
    GroupTarget& second = MakePerson("Walker_2");
    engine::GameObject& birdsEye = world.CreateObject("BirdsEyeView");
    auto& birdsEyeCamera = birdsEye.AddComponent<engine::VirtualCamera>();
    birdsEye.AddComponent<OverrideTargetListener>();
    Frames();
    // The vehicle and the two people.
    EXPECT_EQ(zone.members.size(), 3u);
    Enter(*zone.m_Trigger, *hull);
    EXPECT_EQ(requested, States{CameraState::BirdsEyeView});
    ASSERT_EQ(overrides.size(), 1u);
    // Both targets are the zone's own transform, not a person's or the vehicle's. The listener on
    // the bird's-eye camera hands them on to that camera, as the next two checks show.
    EXPECT_EQ(overrides[0].FollowOverride.get(), &zone.transform());
    EXPECT_EQ(overrides[0].LookAtOverride.get(), &zone.transform());
    EXPECT_EQ(birdsEyeCamera.follow.get(), &zone.transform());
    EXPECT_EQ(birdsEyeCamera.lookAt.get(), &zone.transform());

    // One person is still left, so the view stays and the trigger stays on. Only when the second
    // goes does the zone ask for the chase view and switch its trigger object off.
    world.Destroy(first.gameObject());
    Frames();
    EXPECT_EQ(requested, States{CameraState::BirdsEyeView});
    EXPECT_TRUE(zone.m_Trigger->gameObject().activeSelf());
    world.Destroy(second.gameObject());
    Frames();
    EXPECT_EQ(requested, (States{CameraState::BirdsEyeView, CameraState::Gameplay}));
    EXPECT_FALSE(zone.m_Trigger->gameObject().activeSelf());
    // The override is not undone: the bird's-eye camera still frames the zone.
    EXPECT_EQ(birdsEyeCamera.follow.get(), &zone.transform());
}

TEST_F(CameraZonesTest, AGroupTargetAnnouncedTwiceIsOneMember) {
    TargetGroupHandler& zone = MakeGroupZone();
    GroupTarget& person = MakePerson("Walker");
    Frames();
    // The person had already joined by the end of the frame above; announcing again must not add a
    // second entry. The two members are the vehicle and the person.
    person.OnLoadGame();
    EXPECT_EQ(zone.members.size(), 2u);
    EXPECT_TRUE(zone.HasTarget(person.transform()));
}

// Mended: the group emptied while the vehicle is elsewhere, or while a menu or the city is shown (the level's
// things go with the environment), switches the zone off but leaves the camera alone.
TEST_F(CameraZonesTest, AGroupThatEmptiesWithTheVehicleOutsideOrTheCameraInAMenuLeavesTheCameraAlone) {
    struct Case {
        bool vehicleInside;
        CameraState shown;
    };
    // The first case has a view of play but no vehicle inside, the others a vehicle inside but no
    // view of play. Either one alone must be enough to keep the camera where it is.
    for (Case c : {Case{false, CameraState::Gameplay}, Case{true, CameraState::Mainmenu},
                   Case{true, CameraState::BuildingPlacement}, Case{true, CameraState::CityView}}) {
        TargetGroupHandler& zone = MakeGroupZone();
        GroupTarget& person = MakePerson("Walker");
        Frames();
        if (c.vehicleInside) Enter(*zone.m_Trigger, *hull);
        handler->SetState(c.shown);
        requested.clear();
        world.Destroy(person.gameObject());
        Frames();
        EXPECT_TRUE(requested.empty()) << ToString(c.shown) << " inside " << c.vehicleInside;
        EXPECT_FALSE(zone.m_Trigger->gameObject().activeSelf());
        // A zone left over would also take in the person made in the next round, so it is removed,
        // and a frame is run, before that round begins.
        world.Destroy(zone.gameObject());
        handler->SetState(CameraState::Gameplay);
        Frames();
        requested.clear();
    }
}

TEST_F(CameraZonesTest, AnOverrideChangesOnlyTheTargetsItNamesAndOnlyWhileTheListenerIsEnabled) {
    engine::GameObject& shot = world.CreateObject("BirdsEyeView");
    auto& camera = shot.AddComponent<engine::VirtualCamera>();
    auto& listener = shot.AddComponent<OverrideTargetListener>();
    engine::Transform& square = world.CreateObject("Square").transform();
    engine::Transform& tower = world.CreateObject("Tower").transform();
    CameraEvents::DoFireCameraTargetOverrideEvent(VantageOverrideTargetInfo(&square, nullptr));
    EXPECT_EQ(camera.follow.get(), &square);
    // A null target in the override means "leave this one as it is": look-at was unset before and
    // stays so. Once the listener is disabled, an override naming both targets changes neither.
    EXPECT_EQ(camera.lookAt.get(), nullptr);
    listener.SetEnabled(false);
    CameraEvents::DoFireCameraTargetOverrideEvent(VantageOverrideTargetInfo(&tower, &tower));
    EXPECT_EQ(camera.follow.get(), &square);
    EXPECT_EQ(camera.lookAt.get(), nullptr);
}

// The zones' silence in menus, placement and the city rests on this division.
// PostBuildingPlacement counts as play although BuildingPlacement does not.
TEST(VantagePlayStates, OnlyTheChaseViewAndTheZonesViewsAreViewsOfPlay) {
    for (CameraState state : {CameraState::Gameplay, CameraState::TrenchView, CameraState::BirdsEyeView,
                              CameraState::PostBuildingPlacement}) {
        EXPECT_TRUE(VantageStatesHandler::IsPlayState(state)) << ToString(state);
    }
    for (CameraState state : {CameraState::None, CameraState::Mainmenu, CameraState::UpgradeMenu,
                              CameraState::BuildingPlacement, CameraState::CityView}) {
        EXPECT_FALSE(VantageStatesHandler::IsPlayState(state)) << ToString(state);
    }
}
