#include <gtest/gtest.h>

#include "../engine/physics/PhysicsScene.h"
#include "demolition/ExplosiveObject.h"
#include "demolition/HazardsFixture.h"
#include "engine/fracture/WreckRigid.h"
#include "engine/physics/FixedJoint.h"
#include "frame/Shared/TriggerObject.h"
#include "vehicle/JointHook.h"

namespace {

using namespace physics_test;

// A sign hung in front of a wall, with a lamp that goes out and a fallen board that shows once it lets go.
struct HookScene {
    PhysicsScene scene;
    GameObject& sign = scene.Box("Sign", {0, 3, 0}, {1, 0.5f, 0.1f}, 5);
    GameObject& lit = scene.world.CreateObject("Lit");
    GameObject& fallen = scene.world.CreateObject("Fallen");
    JointHook* hook = nullptr;

    explicit HookScene(Vector3 wallAt) {
        scene.Box("Wall", wallAt, {4, 6, 0.5f}, 0).GetComponent<Rigidbody>()->SetKinematic(true);
        sign.AddComponent<FixedJoint>();
        fallen.SetActive(false);
        hook = &sign.AddComponent<JointHook>();
        hook->ObjectsToDisable = {&lit};
        hook->ObjectsToEnable = {&fallen};
        scene.Step(2);
    }
};

TEST(JointHook, HangsFromTheNearestColliderWithinTwoMetres) {
    HookScene near({0, 3, 1});
    EXPECT_TRUE(near.hook->isHooked());
    EXPECT_TRUE(near.sign.GetComponent<Rigidbody>()->isKinematic());
    ASSERT_NE(near.sign.transform().parent(), nullptr);
    EXPECT_EQ(near.sign.transform().parent()->gameObject().name, "Wall");

    // Nothing within reach: it stays where it is, as it is.
    HookScene far({0, 3, 4});
    EXPECT_FALSE(far.hook->isHooked());
    EXPECT_FALSE(far.sign.GetComponent<Rigidbody>()->isKinematic());
    EXPECT_EQ(far.sign.transform().parent(), nullptr);
}

TEST(JointHook, BreakingLetsTheBodyFallAndSwapsTheObjects) {
    HookScene scene({0, 3, 1});
    scene.sign.layer = 8;
    scene.hook->OnBreak();
    EXPECT_EQ(scene.sign.GetComponent<FixedJoint>()->breakForce(), 0);
    EXPECT_FALSE(scene.sign.GetComponent<Rigidbody>()->isKinematic());
    EXPECT_EQ(scene.sign.layer, 0);
    EXPECT_FALSE(scene.lit.activeSelf());
    EXPECT_TRUE(scene.fallen.activeSelf());
}

TEST(JointHook, OnlyThePlayerSetsItOffThroughItsTrigger) {
    HookScene scene({0, 3, 4});
    GameObject& zone = scene.scene.world.CreateObject("Zone");
    auto& trigger = zone.AddComponent<TriggerObject>();
    scene.hook->_Trigger = &trigger;
    // A fresh hook subscribes when it starts.
    auto& hook = scene.sign.AddComponent<JointHook>();
    hook._Trigger = &trigger;
    hook.ObjectsToEnable = {&scene.fallen};
    scene.scene.Step();
    GameObject& crate = scene.scene.Box("Crate", {5, 0, 0});
    trigger._OnTriggerEnter.Invoke(crate.GetComponent<Collider>());
    EXPECT_FALSE(scene.fallen.activeSelf());
    crate.tag = "Player";
    trigger._OnTriggerEnter.Invoke(crate.GetComponent<Collider>());
    EXPECT_TRUE(scene.fallen.activeSelf());
}

TEST(JointHook, ItsBuildingBreakingBringsItDown) {
    HookScene scene({0, 3, 1});
    GameObject& wall = *scene.scene.world.Find("Wall");
    auto& wreck = wall.AddComponent<WreckRigid>();
    ASSERT_TRUE(scene.hook->isHooked());
    WreckRigid::OnDemolition.Invoke(wreck);
    EXPECT_FALSE(scene.hook->isHooked());
    EXPECT_EQ(scene.sign.transform().parent(), nullptr);
    EXPECT_FALSE(scene.sign.GetComponent<Rigidbody>()->isKinematic());
    EXPECT_TRUE(scene.fallen.activeSelf());
}

}  // namespace

namespace {

// A barrel going off beside a hooked sign breaks it loose, as it breaks any prop in its range.
TEST(JointHook, ABlastInRangeLetsItGo) {
    demolition_test::HazardWorld scene;
    engine::GameObject& wall = scene.Thing("Wall", {0, 3, 1}, "Untagged", true);
    (void)wall;
    engine::GameObject& sign = scene.world.CreateObject("Sign");
    sign.transform().SetPosition({0, 3, 0.4f});
    sign.AddComponent<engine::Rigidbody>();
    sign.AddComponent<engine::BoxCollider>().SetSize({1, 0.5f, 0.1f});
    auto& hook = sign.AddComponent<JointHook>();
    ExplosiveObject& barrel = scene.Barrel({2, 0, 0});
    scene.Seconds(0.1);
    ASSERT_TRUE(hook.isHooked());
    barrel.OnExplode();
    scene.Seconds(0.5);
    EXPECT_FALSE(hook.isHooked());
    EXPECT_FALSE(sign.GetComponent<engine::Rigidbody>()->isKinematic());
}

}  // namespace
