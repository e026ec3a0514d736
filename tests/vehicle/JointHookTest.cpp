#include <gtest/gtest.h>

#include "../engine/fracture/FractureScene.h"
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
    EXPECT_EQ(sign.transform().parent(), nullptr) << "it fell off the wall";
}

}  // namespace

namespace {

// A shop sign hung on the front of a house, as the levels hang them: it starts under the level's group of
// hooked things and hangs itself on the house when it starts.
struct ShopFront {
    fracture_test::FractureScene scene;
    engine::WreckRigid& house;
    engine::GameObject& hooks = scene.world.CreateObject("Hooks");
    engine::GameObject& sign = scene.world.CreateObject("Sign", &hooks.transform());
    JointHook& hook = sign.AddComponent<JointHook>();

    explicit ShopFront(engine::WreckObjectType type)
        : house(scene.Block("House", {0, 0, 0}, {6, 6, 6}, type)) {
        house.simulationType = engine::WreckSimulation::Sleeping;
        sign.transform().SetPosition({0, 4, 3.4f});
        sign.AddComponent<engine::Rigidbody>().SetMass(5);
        sign.AddComponent<engine::BoxCollider>().SetSize({1.2f, 0.6f, 0.1f});
        auto& board = sign.AddComponent<engine::MeshRenderer>();
        board.mesh = "box";
        board.size = {1.2f, 0.6f, 0.1f};
        hook._Mask.value = 1 << 0;
        scene.Step(2);
    }
    // Down and on its own: back under the group, simulated, seen and solid.
    void ExpectFalling() {
        EXPECT_FALSE(hook.isHooked());
        EXPECT_EQ(sign.transform().parent(), &hooks.transform());
        EXPECT_FALSE(sign.GetComponent<engine::Rigidbody>()->isKinematic());
        EXPECT_TRUE(sign.GetComponent<engine::Collider>()->enabled());
        EXPECT_TRUE(sign.GetComponent<engine::MeshRenderer>()->enabled());
        const float before = sign.transform().position().y;
        scene.Step(25);
        EXPECT_LT(sign.transform().position().y, before - 1) << "it hangs in the air";
    }
};

class HookedOnABreakingHouse : public ::testing::TestWithParam<engine::WreckObjectType> {};

// Whichever way the house breaks (a single body shattering and hiding what hangs on it, or a connected
// building losing shards round the hit, here at the back), the sign comes down.
TEST_P(HookedOnABreakingHouse, TheSignFallsWhenItBreaks) {
    ShopFront front(GetParam());
    ASSERT_TRUE(front.hook.isHooked());
    ASSERT_EQ(front.sign.transform().parent(), &front.house.transform());
    ASSERT_TRUE(front.house.Demolish({0, 1, -3}));
    front.ExpectFalling();
}

// Knocked down by the machine first, it no longer belongs to the house: the house breaking later leaves it be.
TEST_P(HookedOnABreakingHouse, ASignThePlayerKnockedDownStaysDownWhenTheHouseBreaks) {
    ShopFront front(GetParam());
    engine::GameObject& blade = front.scene.world.CreateObject("Blade");
    blade.tag = "Player";
    front.hook.OnTriggerEnter(blade.AddComponent<engine::BoxCollider>());
    ASSERT_TRUE(front.house.Demolish({0, 1, 3}));
    front.ExpectFalling();
}

INSTANTIATE_TEST_SUITE_P(JointHook, HookedOnABreakingHouse,
                         ::testing::Values(engine::WreckObjectType::Mesh, engine::WreckObjectType::ConnectedCluster),
                         [](const auto& param) {
                             return param.param == engine::WreckObjectType::Mesh ? "SingleBody" : "ConnectedBuilding";
                         });

// Set off before it had hooked on (at the end of its first frame), it stays down.
TEST(JointHook, ALetGoHookNeverHooksOnAgain) {
    fracture_test::FractureScene scene;
    scene.Block("House", {0, 0, 0}, {6, 6, 6});
    engine::GameObject& sign = scene.world.CreateObject("Sign");
    sign.transform().SetPosition({0, 4, 3.4f});
    sign.AddComponent<engine::Rigidbody>();
    sign.AddComponent<engine::BoxCollider>().SetSize({1.2f, 0.6f, 0.1f});
    auto& hook = sign.AddComponent<JointHook>();
    hook.OnBreak();
    scene.Step(2);
    EXPECT_FALSE(hook.isHooked());
    EXPECT_EQ(sign.transform().parent(), nullptr);
    EXPECT_FALSE(sign.GetComponent<engine::Rigidbody>()->isKinematic());
}

}  // namespace
