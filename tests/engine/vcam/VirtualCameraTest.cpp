/*
 * Tests how virtual cameras steer the real one. The tests place virtual cameras with parts such as
 * a transposer, an aim, noise or group framing in a world, step it in frames of 0.02 s and mostly
 * read the result from the main camera, where the brain writes the chosen and blended pose. Timing
 * checks count frames, and the frame in which the brain first sees a change already counts towards
 * the blend. Screen size, scripted input, the axis provider and the resource root outlive a single
 * world, so whatever a test changes there has to be put back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/CameraInput.h"
#include "engine/vcam/CameraNoise.h"
#include "engine/vcam/CameraTargetGroup.h"
#include "engine/vcam/GroupFraming.h"
#include "engine/vcam/LookAtAim.h"
#include "engine/vcam/StateDrivenCamera.h"
#include "engine/vcam/Transposer.h"
#include "engine/vcam/VirtualCamera.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Value.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Holds a world with an input system and one main camera that carries the brain. The tests add
// virtual cameras through Vcam, advance time through Frames and read the outcome through
// CameraPosition.
class VcamTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The screen size is shared by the whole process, so the old one is kept for TearDown. The
        // fixed 540 by 960 gives the framing checks a known portrait shape.
        previous_ = {Screen::width(), Screen::height()};
        Screen::SetSize(540, 960);
        GameObject& rig = world.CreateObject("Main Camera");
        rig.tag = "MainCamera";
        camera = &rig.AddComponent<Camera>();
        brain = &rig.AddComponent<CameraBrain>();
    }
    void TearDown() override {
        Screen::SetSize(previous_.first, previous_.second);
        // An empty provider brings back the normal input, even when a test stopped before doing so
        // itself.
        CameraInput::SetAxisProvider({});
    }
    void Frames(int count) {
        // All expected times rest on this step: 50 frames make one second.
        for (int i = 0; i < count; ++i) world.Frame(0.02);
    }
    VirtualCamera& Vcam(const std::string& name, Vector3 position, Transform* parent = nullptr, int priority = 10) {
        GameObject& object = world.CreateObject(name, parent);
        // The object stays inactive until its position and priority are set, so the camera is
        // first switched on with its final values. Switching on also matters for order, because
        // among equal priorities the camera enabled last wins.
        object.SetActive(false);
        object.transform().SetPosition(position);
        auto& vcam = object.AddComponent<VirtualCamera>();
        vcam.priority = priority;
        object.SetActive(true);
        return vcam;
    }
    Vector3 CameraPosition() const { return camera->transform().position(); }

    World world;
    InputSystem& input = world.AddSubsystem<InputSystem>();
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;

private:
    std::pair<int, int> previous_;
};

// States and triggers named after the shots, any state to any state.
std::unique_ptr<AnimatorController> ShotController() {
    auto controller = std::make_unique<AnimatorController>();
    // Each name serves as trigger, state and transition condition at once. Setting the trigger
    // "Gameplay" therefore leads to the state "Gameplay" from wherever the animator is, with no
    // need for a transition per pair of states.
    for (const char* name : {"Mainmenu", "Gameplay"}) {
        controller->parameters.push_back({name, AnimatorParameterType::Trigger});
        AnimatorState state;
        state.name = name;
        controller->states.push_back(state);
        AnimatorTransition transition;
        transition.to = name;
        transition.conditions.push_back({name, AnimatorConditionMode::If, 0});
        controller->anyStateTransitions.push_back(transition);
    }
    controller->defaultState = "Mainmenu";
    // Resolve comes last, when the parameters, states, transitions and default state it works on
    // are all filled in.
    controller->Resolve();
    return controller;
}

}  // namespace

TEST_F(VcamTest, AnAnimatorTriggerSwitchesTheLiveChildAndTheBrainBlendsOverTheSetTime) {
    auto controller = ShotController();
    GameObject& shots = world.CreateObject("Shots");
    // Kept inactive until the animator has its controller and the state-driven camera has its
    // animator and blends.
    shots.SetActive(false);
    auto& animator = shots.AddComponent<Animator>();
    animator.controller = controller.get();
    auto& stateDriven = shots.AddComponent<StateDrivenCamera>();
    stateDriven.animatedTarget = &animator;
    stateDriven.defaultBlend = {CameraBlendStyle::Linear, 1.0f, {}};
    // The entry is directed: it covers PlayCam to MenuCam only, so the way from the menu to play
    // still takes the default blend of one second.
    stateDriven.customBlends.push_back({"PlayCam", "MenuCam", {CameraBlendStyle::Cut, 0, {}}});
    shots.SetActive(true);
    VirtualCamera& menu = Vcam("MenuCam", {0, 10, -10}, &shots.transform());
    VirtualCamera& play = Vcam("PlayCam", {0, 2, -4}, &shots.transform());
    // Ties animator states to shots. It is filled in after the children are made, since it holds
    // pointers to them.
    stateDriven.instructions = {{"Mainmenu", &menu}, {"Gameplay", &play}};

    Frames(2);
    EXPECT_EQ(stateDriven.liveChild(), &menu);
    // The brain sees the parent as its active camera; which child supplies the picture is known
    // only to the parent.
    EXPECT_EQ(brain->ActiveVirtualCamera(), &stateDriven);
    EXPECT_EQ(CameraPosition(), Vector3(0, 10, -10));

    animator.SetTrigger("Gameplay");
    Frames(1);
    EXPECT_EQ(stateDriven.liveChild(), &play);
    EXPECT_TRUE(brain->IsBlending());
    // Linear over 1 s: a quarter of the way after a quarter of a second.
    Frames(12);
    // The trigger frame and these 12 make 13 frames, or 0.26 s. From y = 10 to 2 that gives 10 - 8
    // * 0.26 = 7.92, and from z = -10 to -4 it gives -8.44.
    EXPECT_NEAR(CameraPosition().y, 10 - 8 * 0.26f, 0.05f);
    EXPECT_NEAR(CameraPosition().z, -10 + 6 * 0.26f, 0.05f);
    // That makes 1 + 12 + 37 = 50 frames. The blend still counts as running at the full second and
    // is over one frame later, with the camera exactly on the new shot.
    Frames(37);
    EXPECT_TRUE(brain->IsBlending());
    Frames(1);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(CameraPosition(), Vector3(0, 2, -4));

    // A custom blend for the pair: back to the menu is a cut.
    animator.SetTrigger("Mainmenu");
    Frames(1);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(CameraPosition(), Vector3(0, 10, -10));
}

TEST_F(VcamTest, TheBrainFollowsTheHighestPriorityAndBlendsWhenItChanges) {
    brain->defaultBlend = {CameraBlendStyle::Linear, 0.5f, {}};
    VirtualCamera& a = Vcam("A", {0, 0, 0}, nullptr, 10);
    VirtualCamera& b = Vcam("B", {10, 0, 0}, nullptr, 5);
    a.fieldOfView = 40;
    b.fieldOfView = 80;
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &a);
    EXPECT_EQ(camera->fieldOfView, 40);

    b.priority = 20;
    Frames(13);  // 0.26 s into 0.5 s: the change is seen in the first of these frames
    // 0.26 / 0.5 is 0.52 of the way, so x is 5.2 and the field of view 60.8: the lens blends
    // together with the position.
    EXPECT_NEAR(CameraPosition().x, 10 * 0.26f / 0.5f, 0.05f);
    EXPECT_NEAR(camera->fieldOfView, 40 + 40 * 0.26f / 0.5f, 0.2f);
    Frames(20);
    EXPECT_EQ(CameraPosition(), Vector3(10, 0, 0));
    EXPECT_EQ(camera->fieldOfView, 80);

    // Changing again in the middle of a blend starts from what is on screen: no jump.
    b.priority = 5;
    // Ten frames are 0.2 s of the 0.5 s, so the camera is about 40 percent of the way back from x
    // = 10, near 6.
    Frames(10);
    const Vector3 midway = CameraPosition();
    EXPECT_GT(midway.x, 1);
    EXPECT_LT(midway.x, 9);
    b.priority = 20;
    Frames(1);
    // Starting over from either camera's own position would move the picture by about 4 or 6 units
    // in this one frame.
    EXPECT_LT((CameraPosition() - midway).magnitude(), 0.5f);
    Frames(30);
    EXPECT_EQ(CameraPosition(), Vector3(10, 0, 0));

    // Equal priorities: the one enabled last; a disabled camera is never live.
    b.priority = 10;
    // Both cameras now have priority 10 and B was created later, so A has to be switched off and
    // on to become the one enabled last.
    a.gameObject().SetActive(false);
    a.gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &a);
    a.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &b);
}

TEST_F(VcamTest, FollowAndLookAtTrackAMovingTarget) {
    GameObject& target = world.CreateObject("Vehicle");
    VirtualCamera& chase = Vcam("Chase", {0, 0, 0});
    auto& body = chase.gameObject().AddComponent<Transposer>();
    body.bindingMode = TransposerBinding::WorldSpace;
    body.followOffset = {0, 5, -10};
    body.xDamping = body.yDamping = body.zDamping = 0;
    chase.gameObject().AddComponent<LookAtAim>();
    chase.follow = &target.transform();
    chase.lookAt = &target.transform();

    for (int i = 0; i < 50; ++i) {
        target.transform().SetPosition({0.1f * static_cast<float>(i), 0, 0.2f * static_cast<float>(i)});
        Frames(1);
        // Without damping the camera must sit on the offset in the same frame in which the target
        // moved, not one frame behind.
        EXPECT_EQ(CameraPosition(), target.transform().position() + Vector3(0, 5, -10));
        const Vector3 toTarget = (target.transform().position() - CameraPosition()).normalized();
        EXPECT_GT(Vector3::Dot(camera->transform().forward(), toTarget), 0.9999f);
    }

    // With damping the camera lags behind a jump and catches up in about the damping time.
    body.xDamping = body.yDamping = body.zDamping = 0.5f;
    const Vector3 before = CameraPosition();
    target.transform().SetPosition(target.transform().position() + Vector3(20, 0, 0));
    Frames(1);
    EXPECT_GT(CameraPosition().x - before.x, 0.5f);
    EXPECT_LT(CameraPosition().x - before.x, 10.0f);
    // With the frame before, 26 frames or 0.52 s have passed, just over the damping of 0.5. Of the
    // 20-unit jump at most 0.25 may be left, a little over one percent.
    Frames(25);
    EXPECT_NEAR(CameraPosition().x, target.transform().position().x, 0.25f);

    // Bound to the target's heading: turning the target swings the camera behind it.
    body.bindingMode = TransposerBinding::LockToTargetWithWorldUp;
    body.xDamping = body.yDamping = body.zDamping = 0;
    target.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    Frames(1);
    const Vector3 offset = CameraPosition() - target.transform().position();
    // A turn of 90 degrees about the vertical makes the target face along x, so the authored
    // offset (0, 5, -10) becomes (-10, 5, 0). The height stays, and with no damping one frame is
    // enough.
    EXPECT_NEAR(offset.x, -10, 1e-3f);
    EXPECT_NEAR(offset.y, 5, 1e-3f);
    EXPECT_NEAR(offset.z, 0, 1e-3f);
}

TEST_F(VcamTest, FollowAndLookAtLeftEmptyComeFromTheStateDrivenCamera) {
    GameObject& target = world.CreateObject("Vehicle");
    target.transform().SetPosition({3, 0, 7});
    GameObject& shots = world.CreateObject("Shots");
    auto& stateDriven = shots.AddComponent<StateDrivenCamera>();
    VirtualCamera& child = Vcam("Child", {0, 0, 0}, &shots.transform());
    auto& body = child.gameObject().AddComponent<Transposer>();
    body.bindingMode = TransposerBinding::WorldSpace;
    body.xDamping = body.yDamping = body.zDamping = 0;
    child.gameObject().AddComponent<LookAtAim>();
    stateDriven.follow = &target.transform();
    stateDriven.lookAt = &target.transform();
    Frames(2);
    // The child's own follow field is still unset here; Follow() gives the target in effect, which
    // falls back to the parent's.
    EXPECT_EQ(child.Follow(), &target.transform());
    // The transposer keeps its default offset of (0, 6, -10), so the target at (3, 0, 7) puts the
    // camera at (3, 6, -3).
    EXPECT_EQ(CameraPosition(), Vector3(3, 6, -3));
    // A child's own target wins over the inherited one.
    GameObject& other = world.CreateObject("Other");
    other.transform().SetPosition({-5, 0, 0});
    child.follow = &other.transform();
    Frames(1);
    EXPECT_EQ(CameraPosition(), Vector3(-5, 6, -10));
}

TEST_F(VcamTest, NoiseGainZeroLeavesTheCameraStillAndGainOneShakesItSmoothly) {
    VirtualCamera& shot = Vcam("Shot", {0, 4, -8});
    auto& noise = shot.gameObject().AddComponent<CameraNoise>();
    noise.amplitudeGain = 0;
    Frames(2);
    const Vector3 still = CameraPosition();
    const Quaternion stillRotation = camera->transform().rotation();
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        // Zero gain must add nothing at all, hence the exact comparison over 30 frames instead of
        // a margin.
        EXPECT_TRUE(ExactlyEqual(CameraPosition(), still));
        EXPECT_EQ(camera->transform().rotation(), stillRotation);
    }

    noise.amplitudeGain = 1;
    Frames(1);
    float furthest = 0, largestStep = 0, turned = 0;
    // Taken after the first shaking frame, so that the step from rest into the wobble is not
    // counted as a jump between frames.
    Vector3 last = CameraPosition();
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        furthest = std::max(furthest, (CameraPosition() - still).magnitude());
        largestStep = std::max(largestStep, (CameraPosition() - last).magnitude());
        turned = std::max(turned, Quaternion::Angle(camera->transform().rotation(), stillRotation));
        last = CameraPosition();
    }
    const float amplitude = noise.positionAmplitude.magnitude();
    // Within these 3 seconds the shake must reach a fair part of its amplitude without going far
    // beyond it.
    EXPECT_GT(furthest, amplitude * 0.3f);
    EXPECT_LT(furthest, amplitude * 1.5f);
    EXPECT_LT(largestStep, amplitude * 0.25f);  // smooth: no jumps between frames
    EXPECT_GT(turned, 0.1f);
    // The virtual camera itself does not shake: only what the brain shows does.
    EXPECT_EQ(shot.transform().position(), Vector3(0, 4, -8));

    // Twice the gain, twice the shake, at the same point of the wobble.
    CameraState a, b;
    CameraNoise probe;
    probe.Apply(a, 0.5f);
    probe.amplitudeGain = 2;
    // A time step of 0 leaves the noise at the moment the first call reached, so the two results
    // differ by the gain alone.
    probe.Apply(b, 0);
    EXPECT_NEAR(b.positionCorrection.magnitude(), 2 * a.positionCorrection.magnitude(), 1e-5f);
}

TEST_F(VcamTest, TargetGroupBoundsCoverTheirMembers) {
    GameObject& zone = world.CreateObject("Zone");
    zone.transform().SetPosition({100, 0, 0});
    auto& group = zone.AddComponent<CameraTargetGroup>();
    EXPECT_TRUE(group.IsEmpty());
    // With no members there is nothing to average, so the group answers with the position of its
    // own object.
    EXPECT_EQ(group.Position(), Vector3(100, 0, 0));

    auto& a = world.CreateObject("A").transform();
    auto& b = world.CreateObject("B").transform();
    auto& c = world.CreateObject("C").transform();
    auto& gone = world.CreateObject("Gone").transform();
    a.SetPosition({0, 0, 0});
    b.SetPosition({10, 0, 0});
    c.SetPosition({0, 0, 50});
    gone.SetPosition({-80, 0, 0});
    group.AddMember(a, 1, 1);
    group.AddMember(b, 3, 2);
    group.AddMember(c, 0, 5);  // no weight: does not count
    group.AddMember(gone, 1, 1);
    // The member's entry is not removed by hand: the group has to skip a target that has been
    // destroyed. Counting it would stretch the box to x = -81.
    Destroy(gone.gameObject());
    Frames(1);

    const Bounds box = group.BoundingBox();
    // Only A with radius 1 and B with radius 2 count. In x the box runs from 0 - 1 to 10 + 2, and
    // in y and z B's larger radius decides.
    EXPECT_EQ(box.min(), Vector3(-1, -2, -2));
    EXPECT_EQ(box.max(), Vector3(12, 2, 2));
    // (0 * 1 + 10 * 3) / 4 = 7.5. The default position is instead the middle of the box, (-1 + 12)
    // / 2 = 5.5, which ignores the weights.
    EXPECT_EQ(group.WeightedCenter(), Vector3(7.5f, 0, 0));
    EXPECT_EQ(group.Position(), Vector3(5.5f, 0, 0));
    group.positionMode = GroupPositionMode::GroupAverage;
    EXPECT_EQ(group.Position(), Vector3(7.5f, 0, 0));
    // Every counted member's sphere lies inside the group's sphere.
    for (const CameraGroupMember& m : group.members) {
        if (!m.target || m.weight <= 0) continue;
        // The radius has to fit the position mode in use. From the average at x = 7.5, A needs 7.5
        // + 1 = 8.5 and B only 2.5 + 2 = 4.5.
        EXPECT_LE((m.target->position() - group.Position()).magnitude() + m.radius, group.Radius() + 1e-4f);
    }
    EXPECT_EQ(group.FindMember(b), 1);
    EXPECT_TRUE(group.RemoveMember(b));
    // Removing a member that is no longer there changes nothing and is reported as false;
    // FindMember answers -1.
    EXPECT_FALSE(group.RemoveMember(b));
    EXPECT_EQ(group.FindMember(b), -1);
}

TEST_F(VcamTest, AGroupCameraLooksAtTheGroupAndPullsBackUntilAllOfItIsInView) {
    GameObject& zone = world.CreateObject("Zone");
    auto& group = zone.AddComponent<CameraTargetGroup>();
    const Vector3 points[] = {{-12, 0, 0}, {12, 0, 4}, {0, 0, 20}, {3, 6, 10}};
    for (const Vector3& p : points) {
        Transform& t = world.CreateObject("Member").transform();
        t.SetPosition(p);
        group.AddMember(t, 1, 2);
    }
    VirtualCamera& birdsEye = Vcam("BirdsEye", {0, 30, -30});
    birdsEye.transform().SetRotation(Quaternion::Euler(45, 0, 0));
    // Without damping the framing must settle within the two frames run below.
    birdsEye.gameObject().AddComponent<GroupFraming>().damping = 0;
    birdsEye.gameObject().AddComponent<LookAtAim>();
    birdsEye.follow = &zone.transform();
    birdsEye.lookAt = &zone.transform();
    Frames(2);

    // With radius 2 around every point the box is centred at (0, 3, 10), and the aim must point
    // there.
    const Vector3 toCentre = (group.Position() - CameraPosition()).normalized();
    EXPECT_GT(Vector3::Dot(camera->transform().forward(), toCentre), 0.9999f);
    for (const Vector3& p : points) {
        const Vector3 v = camera->WorldToViewportPoint(p);
        // A point behind the camera can also yield x and y within 0 to 1, so the depth is checked
        // as well.
        EXPECT_GT(v.z, 0);
        EXPECT_GT(v.x, 0.02f) << p;
        EXPECT_LT(v.x, 0.98f) << p;
        EXPECT_GT(v.y, 0.02f) << p;
        EXPECT_LT(v.y, 0.98f) << p;
    }
    // It keeps its own direction: from above and behind, as authored.
    EXPECT_NEAR(Vector3::Angle(camera->transform().forward(), Quaternion::Euler(45, 0, 0) * Vector3::forward()), 0, 0.5f);
    // A wider group pulls it further back.
    const float near = (CameraPosition() - group.Position()).magnitude();
    group.members[0].target->SetPosition({-40, 0, 0});
    Frames(1);
    // The member at x = -12 moves to -40, so the box grows from 28 to 56 units wide, twice the
    // width; the distance must grow by more than half.
    EXPECT_GT((CameraPosition() - group.Position()).magnitude(), near * 1.5f);
}

TEST_F(VcamTest, TheInputAxisProviderCanBeReplaced) {
    Input::scripted().SetAxis("Horizontal", 0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(CameraInput::GetInputAxis("Horizontal"), 0.5f);

    // An orbiting camera turns with the axis it reads.
    GameObject& target = world.CreateObject("Target");
    VirtualCamera& orbit = Vcam("Orbit", {0, 0, 0});
    auto& body = orbit.gameObject().AddComponent<Transposer>();
    body.bindingMode = TransposerBinding::WorldSpace;
    body.xDamping = body.yDamping = body.zDamping = 0;
    body.orbitAxis = "Mouse X";
    body.orbitSpeed = 90;
    orbit.follow = &target.transform();
    CameraInput::SetAxisProvider([](std::string_view axis) { return axis == "Mouse X" ? 1.0f : 0.0f; });
    EXPECT_TRUE(CameraInput::hasCustomProvider());
    // The scripted value of 0.5 is still set; a custom provider replaces it completely, also for
    // axes it does not know.
    EXPECT_EQ(CameraInput::GetInputAxis("Horizontal"), 0.0f);
    Frames(50);  // one second at 90 degrees a second
    // One frame turns 90 * 0.02 = 1.8 degrees. The margin accepts 49 or 50 turning frames, so it
    // does not matter whether the first one already counts.
    EXPECT_NEAR(body.orbitAngle(), 90 - 1.8f, 2.0f);

    // A provider that answers 0 for everything keeps the cameras still.
    CameraInput::SetAxisProvider([](std::string_view) { return 0.0f; });
    const float angle = body.orbitAngle();
    const Vector3 position = CameraPosition();
    Frames(20);
    EXPECT_EQ(body.orbitAngle(), angle);
    EXPECT_EQ(CameraPosition(), position);
    CameraInput::SetAxisProvider({});
    EXPECT_FLOAT_EQ(CameraInput::GetInputAxis("Horizontal"), 0.5f);
    // The scripted axis is shared input state and would otherwise stay at 0.5 for later tests.
    Input::scripted().ClearAxis("Horizontal");
}

TEST_F(VcamTest, ForcingAPoseForgetsTheDamping) {
    GameObject& target = world.CreateObject("Target");
    VirtualCamera& shot = Vcam("Shot", {0, 0, 0});
    auto& body = shot.gameObject().AddComponent<Transposer>();
    body.bindingMode = TransposerBinding::WorldSpace;
    body.xDamping = body.yDamping = body.zDamping = 2;
    shot.follow = &target.transform();
    Frames(2);
    body.followOffset = {0, 20, -3};
    // With a damping of 2, a single frame would cover only a small part of the way to the new
    // offset. After the forced pose the next frame lands on the offset at once, and the forced
    // position itself is not kept.
    shot.ForceCameraPosition({0, 1, 1}, Quaternion::identity());
    Frames(1);
    EXPECT_EQ(CameraPosition(), Vector3(0, 20, -3));
}

TEST_F(VcamTest, ShotsWrittenAsContentFollowTheAnimatorsStates) {
    testsupport::TempDir assets;
    assets.Write("Animators/Camera.json", R"({ "type": "AnimatorController",
      "parameters": [ {"name": "Mainmenu", "type": "Trigger"}, {"name": "Gameplay", "type": "Trigger"} ],
      "defaultState": "Mainmenu", "states": [ {"name": "Mainmenu"}, {"name": "Gameplay"} ],
      "anyStateTransitions": [ {"to": "Mainmenu", "conditions": [{"parameter": "Mainmenu"}]},
                               {"to": "Gameplay", "conditions": [{"parameter": "Gameplay"}]} ] })");
    const std::string previousRoot = Resources::Root();
    // The root must be set before the template is built, because the animator names its controller
    // by a path below it.
    Resources::SetRoot(assets.str());
    auto shots = Template::FromValue(Value::Parse(R"({ "name": "Cameras",
      "components": [ { "type": "Animator", "controller": "Animators/Camera" },
                      { "type": "StateDrivenCamera", "animatedTarget": { "ref": "", "component": "Animator" },
                        "defaultBlend": { "style": "EaseInOut", "time": 1 },
                        "customBlends": [ { "from": "Chase", "to": "Menu", "blend": { "style": "Cut" } } ],
                        "instructions": [ { "state": "Mainmenu", "camera": { "ref": "Menu", "component": "VirtualCamera" } },
                                          { "state": "Gameplay", "camera": { "ref": "Chase", "component": "VirtualCamera" } } ] } ],
      "children": [
        { "name": "Menu", "transform": { "position": [6, 4, 8], "rotation": [15, -140, 0] },
          "components": [ { "type": "VirtualCamera", "fieldOfView": 45 } ] },
        { "name": "Chase",
          "components": [ { "type": "VirtualCamera", "fieldOfView": 55 },
                          { "type": "Transposer", "followOffset": [0, 9, -11], "zDamping": 0.6 },
                          { "type": "LookAtAim", "trackedObjectOffset": [0, 1.5, 0] },
                          { "type": "CameraNoise", "amplitudeGain": 0 } ] } ] })", "cameras.json"), "cameras.json", "Cameras");
    GameObject& cameras = world.Instantiate(shots->root());
    GameObject& vehicle = world.CreateObject("Vehicle");
    cameras.GetComponent<StateDrivenCamera>()->follow = &vehicle.transform();
    cameras.GetComponent<StateDrivenCamera>()->lookAt = &vehicle.transform();
    Frames(2);
    EXPECT_EQ(CameraPosition(), Vector3(6, 4, 8));
    EXPECT_EQ(camera->fieldOfView, 45);
    cameras.GetComponent<Animator>()->SetTrigger("Gameplay");
    // 60 frames are 1.2 s, longer than the blend of 1 s. The exact result also needs the noise
    // gain of 0 and a vehicle standing still at the origin.
    Frames(60);
    EXPECT_EQ(CameraPosition(), Vector3(0, 9, -11));
    EXPECT_EQ(camera->fieldOfView, 55);
    cameras.GetComponent<Animator>()->SetTrigger("Mainmenu");
    // One frame is enough because the custom blend from Chase to Menu is a cut.
    Frames(1);
    EXPECT_EQ(CameraPosition(), Vector3(6, 4, 8));
    Destroy(cameras);
    // Gives the destroyed cameras a frame to go away before the root changes.
    Frames(1);
    Resources::SetRoot(previousRoot);  // drops the loaded controller: only once nothing uses it
}
