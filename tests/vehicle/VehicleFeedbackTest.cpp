/*
 * Steps small scenes and reads back what the player would see of the machine's motion: skid
 * trails, stuck dust, scrolling treads, spinning wheels, a yielding blade frame, suspension and
 * idle bob, plus a loose body that freezes on its support. Each test builds its own VehicleScene,
 * fills the component's public fields by hand and then lets time pass with Step or Seconds. The
 * skid mark tests share one wired-up machine and steer it through the stick, while treads and
 * wheels are driven by direct UpdateView calls. Values in the scene's shared state are set before
 * the update that uses them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "VehicleScene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "vehicle/BulldozerPushFrame.h"
#include "vehicle/RaycastGroundCheck.h"
#include "vehicle/SkidMark.h"
#include "vehicle/Suspension.h"
#include "vehicle/Tread.h"
#include "vehicle/VehicleAnimationController.h"
#include "vehicle/VehicleSkidMarks.h"
#include "vehicle/Wheel.h"

namespace vehicle_test {
namespace {

// The machine with its dirt: a shaking body, two stuck-dust emitters and a trail template.
struct DirtyVehicle {
    VehicleParts parts;
    VehicleSkidMarks* skid = nullptr;
    Transform* body = nullptr;
    ParticleSystem* dust[2] = {nullptr, nullptr};

    // Everything hangs below the machine's root, so parts has to be built first, as its place in
    // the initialiser list ensures. The skid component gets its references only after it is added,
    // so build this before the scene's first step.
    explicit DirtyVehicle(VehicleScene& scene) : parts(scene.Vehicle()) {
        World& world = scene.world;
        GameObject& bodyObject = world.CreateObject("Body", &parts.root->transform());
        body = &bodyObject.transform();
        GameObject& trail = world.CreateObject("Trail", &parts.root->transform());
        trail.AddComponent<TrailRenderer>();
        // The template stays hidden; the trail that is being laid is expected to be active, which
        // tells the two apart.
        trail.SetActive(false);
        GameObject& anchor = world.CreateObject("TrailAnchor", &parts.root->transform());
        anchor.transform().SetLocalPosition({0, 0, -1.5f});
        skid = &parts.root->AddComponent<VehicleSkidMarks>();
        skid->rb = parts.body;
        skid->vehicleController = parts.controller;
        skid->trailRendererObject = &trail;
        skid->container = &anchor.transform();
        skid->Body = body;
        for (int i = 0; i < 2; ++i) {
            dust[i] = &world.CreateObject("Dust", &parts.root->transform()).AddComponent<ParticleSystem>();
            // The emitters must not start by themselves, or the emission seen later would say
            // nothing about being stuck.
            dust[i]->playOnAwake = false;
            dust[i]->rateOverTime = 20;
            skid->stuckEffects.emplace_back(dust[i]);
        }
    }
    // Counts trails that were let go. A trail being laid hangs below the anchor and so has a
    // parent, and the template carries no SkidMark, so neither is included.
    int LooseTrails(World& world) const {
        int count = 0;
        world.ForEachObject([&](GameObject& object) {
            if (object.GetComponent<SkidMark>() && !object.parentObject()) ++count;
        });
        return count;
    }
};

TEST(VehicleSkidMarks, PushingHardWhileStuckShakesTheBodyAndLoopsTheDustUntilLetGo) {
    VehicleScene scene;
    // The wall stands straight ahead on +z, so full throttle presses the machine against it and
    // the push lasts long enough to count as stuck.
    scene.PlainWall({0, 0, 3});
    DirtyVehicle vehicle(scene);
    scene.Stick(0, 1);
    scene.Seconds(1.5);
    ASSERT_TRUE(vehicle.skid->stuck());
    EXPECT_GE(vehicle.body->localPosition().x, 0.0f);
    EXPECT_LE(vehicle.body->localPosition().x, 0.1f);
    for (ParticleSystem* dust : vehicle.dust) {
        EXPECT_TRUE(dust->looping);
        EXPECT_TRUE(dust->isEmitting());
    }
    // The shake can leave the body anywhere from 0 to 0.1, so it is put at the far end to give the
    // way back a known start. After 50 steps of 0.02 s it must be below 0.04, which takes a share
    // of at least about 1.8 % a step, and a share of the rest never quite reaches 0.
    vehicle.body->SetLocalPosition({0.1f, 0, 0});
    scene.Stick(0, 0);
    scene.Seconds(1);
    EXPECT_FALSE(vehicle.skid->stuck());
    for (ParticleSystem* dust : vehicle.dust) {
        EXPECT_FALSE(dust->looping);
        EXPECT_FALSE(dust->isEmitting());
    }
    EXPECT_LT(vehicle.body->localPosition().x, 0.1f * 0.4f);  // a share of the way back each frame
    EXPECT_GT(vehicle.body->localPosition().x, 0.0f);
}

TEST(VehicleSkidMarks, FullThrottleLaysOneTrailThatIsLeftBehindAndThenExpires) {
    VehicleScene scene;
    DirtyVehicle vehicle(scene);
    scene.Stick(0, 1);
    scene.Seconds(1);
    GameObject* first = vehicle.skid->trailBeingLaid();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->parentObject(), &vehicle.skid->container->gameObject());
    scene.Seconds(0.5);
    EXPECT_EQ(vehicle.skid->trailBeingLaid(), first);  // still the same one

    // Half throttle is already too little to go on laying, so the trail is let go although the
    // machine still drives.
    scene.Stick(0, 0.5f);
    scene.Step(2);
    EXPECT_EQ(vehicle.skid->trailBeingLaid(), nullptr);
    // Held as a Ref because the object is looked at again after its life has run out, where a
    // plain pointer could not show whether it still exists.
    Ref<GameObject> left = first;
    EXPECT_EQ(left->parentObject(), nullptr);  // it stays on the ground where it was
    EXPECT_EQ(vehicle.LooseTrails(scene.world), 1);

    scene.Stick(0, 1);
    scene.Step(2);
    ASSERT_NE(vehicle.skid->trailBeingLaid(), nullptr);
    EXPECT_NE(vehicle.skid->trailBeingLaid(), first);

    scene.Seconds(4.2);
    // Gone from the ground after its life: back in the trail pool, hidden, to be laid again.
    ASSERT_TRUE(left);
    EXPECT_FALSE(left->activeInHierarchy());
    EXPECT_EQ(vehicle.LooseTrails(scene.world), 0);
    EXPECT_NE(vehicle.skid->trailBeingLaid(), nullptr);  // the one being laid lives on
}

TEST(VehicleSkidMarks, NoTrailWhileStillRollingBackwards) {
    VehicleScene scene;
    DirtyVehicle vehicle(scene);
    scene.Stick(0, 1);
    // Full throttle would soon turn the roll into forward motion, so the backward speed is set
    // again before each step. The check sits inside the loop because a trail that appeared for one
    // step only would be missed at the end.
    for (int i = 0; i < 20; ++i) {
        vehicle.parts.body->SetVelocity({0, 0, -6});
        scene.Step();
        ASSERT_EQ(vehicle.skid->trailBeingLaid(), nullptr) << i;
    }
}

TEST(VehicleFeedback, TreadsScrollWithTheThrottleAndNotBelowATenth) {
    VehicleScene scene;
    GameObject& tracks = scene.world.CreateObject("Tracks");
    auto& left = scene.world.CreateObject("L", &tracks.transform()).AddComponent<MeshRenderer>();
    auto& right = scene.world.CreateObject("R", &tracks.transform()).AddComponent<MeshRenderer>();
    Tread& tread = tracks.AddComponent<Tread>();
    tread._leftRenderer = &left;
    tread._rightRenderer = &right;
    scene.state.shared.VehicleMaxSpeed = 25;
    scene.state.shared.VehicleTracksSpeedMultiplier = 2;
    struct Case {
        float throttle;
        bool reverse;
        float perUpdate;
    };
    // The expected shifts match throttle * 2 / 25, negated in reverse: 0.5 * 2 / 25 is 0.04, hence
    // -0.04. A throttle of exactly 0.1 still gives nothing, and a negative one does not scroll
    // backwards, since direction comes from the reverse flag alone.
    for (Case c : {Case{1, false, 0.08f}, Case{0.5f, true, -0.04f}, Case{0.1f, false, 0}, Case{-1, false, 0}}) {
        // The offset carries over from case to case, so each case is measured from where the last
        // one ended.
        const float before = left.material().textureOffset.x;
        for (int i = 0; i < 3; ++i) tread.UpdateView(c.throttle, 0, c.reverse);
        EXPECT_NEAR(left.material().textureOffset.x - before, 3 * c.perUpdate, 1e-5f) << c.throttle;
        EXPECT_FLOAT_EQ(right.material().textureOffset.x, left.material().textureOffset.x);
        EXPECT_FLOAT_EQ(tread.leftOffset().x, left.material().textureOffset.x);
    }
}

TEST(VehicleFeedback, WheelsSpinWithTheThrottleBackwardsInReverse) {
    VehicleScene scene;
    Transform& spin = scene.world.CreateObject("Spin").transform();
    Wheel& wheel = scene.world.CreateObject("Wheels").AddComponent<Wheel>();
    wheel._axis = {1, 0, 0};
    wheel.wheelTransforms.emplace_back(&spin);
    scene.state.shared.VehicleWheelRotationSpeedMult = 10;
    scene.Step();  // a frame time of 0.02 s
    // One update turns 1 * 10 * 0.02 = 0.2 degrees. The steering value of 0.7 must leave the spin
    // unchanged.
    wheel.UpdateView(1, 0.7f, false);
    EXPECT_NEAR(spin.localEulerAngles().x, 0.2f, 1e-3f);
    // Two updates back from 0.2 end at 0.2 - 0.2 - 0.2 = -0.2. Euler angles may report that as
    // 359.8, which is why DeltaAngle is used for the comparison.
    wheel.UpdateView(1, 0, true);
    wheel.UpdateView(1, 0, true);
    EXPECT_NEAR(Mathf::DeltaAngle(0, spin.localEulerAngles().x), -0.2f, 1e-3f);
    EXPECT_EQ(wheel._direction, -1);
}

TEST(VehicleFeedback, TheBladeFrameGivesWayBeforeAWallAndComesBackWhenClear) {
    VehicleScene scene;
    GameObject& blade = scene.world.CreateObject("Blade");
    blade.SetActive(false);  // woken once its frame is set, as content is
    blade.transform().SetPosition({0, 1, 0});
    GameObject& frame = scene.world.CreateObject("Frame", &blade.transform());
    frame.transform().SetLocalPosition({0, 0, 0.5f});
    auto& push = blade.AddComponent<BulldozerPushFrame>();
    push._pushFrame = &frame.transform();
    // A mask with one bit per layer, so it has to agree with the wall's layer number 8 set below.
    push._layer = 1 << 8;
    blade.SetActive(true);
    GameObject& wall = scene.PlainWall({0, 0, 3});
    wall.layer = 8;
    GameObject& other = scene.PlainWall({3, 0, 3});  // another layer: not looked for
    (void)other;
    scene.Step(2);
    EXPECT_TRUE(push.pushing());
    // The frame rests at 0.5 and gives way by 0.55, ending slightly behind the blade's own origin.
    EXPECT_NEAR(frame.transform().localPosition().z, 0.5f - 0.55f, 1e-5f);
    wall.transform().SetPosition({0, 0, 40});
    scene.Step(2);  // the moved wall is known to the queries from the next step on
    EXPECT_FALSE(push.pushing());
    EXPECT_GT(frame.transform().localPosition().z, -0.05f);  // easing back, not jumping
    EXPECT_LT(frame.transform().localPosition().z, 0.3f);
    scene.Seconds(1);
    EXPECT_NEAR(frame.transform().localPosition().z, 0.5f, 1e-3f);
}

TEST(VehicleFeedback, ALooseBodyRestsFrozenUntilTheGroundUnderItGoes) {
    VehicleScene scene;
    GameObject& platform = scene.PlainWall({0, 0, 0}, {3, 2, 3});
    GameObject& crate = scene.world.CreateObject("Crate");
    crate.transform().SetPosition({0, 2.5f, 0});
    crate.AddComponent<BoxCollider>();
    auto& body = crate.AddComponent<Rigidbody>();
    auto& check = crate.AddComponent<RaycastGroundCheck>();
    check.m_RayDistance = 2;
    scene.Seconds(0.2);
    EXPECT_TRUE(check.frozen());
    ASSERT_TRUE(check.GetHit().has_value());
    // The hit must name the platform: the crate's own collider is close to the ray as well and
    // must not hold the crate up.
    EXPECT_EQ(check.GetHit()->collider, platform.GetComponent<Collider>());
    scene.Seconds(0.5);
    EXPECT_NEAR(crate.transform().position().y, 2.5f, 1e-3f);
    Destroy(platform);
    // A fall of about 2 m takes some 0.64 s under normal gravity, so one second is enough to land.
    // The body is expected to stay unfrozen even with ground beneath it again.
    scene.Seconds(1);
    EXPECT_FALSE(check.frozen());
    EXPECT_EQ(body.constraints(), RigidbodyConstraints::None);
    EXPECT_LT(crate.transform().position().y, 1.0f);  // fell to the ground
}

TEST(VehicleFeedback, SuspensionSitsTheWheelOnTheGroundButNotOnTheMachineItself) {
    VehicleScene scene;
    GameObject& machine = scene.world.CreateObject("Machine");
    machine.transform().SetPosition({0, 1, 0});
    auto& belly = scene.world.CreateObject("Belly", &machine.transform()).AddComponent<BoxCollider>();
    belly.SetSize({2, 0.2f, 2});
    // The ray starts at height 1 + 1 = 2 and the belly fills 1.5 to 1.7. Without m_root to mark it
    // as part of the machine, the ray would stop after 0.3 and lift the wheel to 0 + 1.5 - 0.3 =
    // 1.2.
    belly.transform().SetLocalPosition({0, 0.6f, 0});  // just above the wheel, in the ray's way
    GameObject& wheel = scene.world.CreateObject("Wheel", &machine.transform());
    wheel.transform().SetLocalPosition({0, 0, 0});
    auto& suspension = wheel.AddComponent<Suspension>();
    suspension.m_rayHeight = 1;
    suspension.m_rayDistance = 3;
    suspension.m_offset = 1.5f;  // the wheel's radius above the ray's start
    suspension.m_root = &machine.transform();
    scene.Step(2);
    EXPECT_TRUE(suspension.hit());
    // The ground lies 2 m below the ray's start: 0 + 1.5 - 2.
    EXPECT_NEAR(wheel.transform().localPosition().y, -0.5f, 1e-3f);
    // The ray must start from the wheel's rest position, not from where the last step put it. From
    // the lowered wheel it would start at 1.5 and give 1.5 - 1.5 = 0, and the wheel would jump
    // between the two heights.
    scene.Step(5);
    EXPECT_NEAR(wheel.transform().localPosition().y, -0.5f, 1e-3f);  // steady, step after step

    // The ray now runs from height 11 down to 8 and finds nothing, so the wheel eases back to its
    // rest height of 0.
    machine.transform().SetPosition({0, 10, 0});  // out of reach of the ground
    scene.Step(1);
    EXPECT_FALSE(suspension.hit());
    scene.Seconds(2);
    EXPECT_NEAR(wheel.transform().localPosition().y, 0, 0.01f);
}

TEST(VehicleFeedback, TheIdlingBodyBobsUpAndDownForever) {
    VehicleScene scene;
    scene.state.shared.VehicleBodyVibrationAmplitude = 0.05f;
    scene.state.shared.VehicleBodyVibrationFrequency = 0.1f;
    GameObject& root = scene.world.CreateObject("Vehicle");
    root.SetActive(false);
    Transform& chassis = scene.world.CreateObject("Chassis", &root.transform()).transform();
    chassis.SetLocalPosition({0, 1, 0});
    auto& bob = root.AddComponent<VehicleAnimationController>();
    bob._mainBody = &chassis;
    // The root wakes only now, with the chassis, its rest height and the shared amplitude already
    // in place for the bob to start from.
    root.SetActive(true);
    // Both start outside the possible range, so the first step replaces them.
    float highest = 0, lowest = 10;
    for (int i = 0; i < 60; ++i) {
        scene.Step();
        highest = std::max(highest, chassis.localPosition().y);
        lowest = std::min(lowest, chassis.localPosition().y);
    }
    EXPECT_NEAR(highest, 1.05f, 0.005f);
    // The lowest point is the rest height itself and not 0.95: the amplitude is added upwards
    // only, giving a range of 1.0 to 1.05.
    EXPECT_NEAR(lowest, 1.0f, 0.005f);
    EXPECT_TRUE(bob.idleSequence().IsActive());
}

}  // namespace
}  // namespace vehicle_test
