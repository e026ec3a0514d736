/*
 * Checks what happens to pieces after a break: which layer they get, when they sleep, how they
 * fade, and how the system forgets those destroyed from outside. It also drives breaks through the
 * bomb and the timer instead of direct damage. The layer test changes settings that are shared by
 * the whole process, so its fixture puts them back before and after. The other tests build a
 * scene, run a frame to initialize the bodies, strike, and then count frames of 0.02 s against the
 * life, fade or delay they have set.
 */
#include <gtest/gtest.h>

#include "FractureScene.h"
#include "engine/core/Layers.h"
#include "engine/core/Value.h"
#include "engine/fracture/WreckBomb.h"
#include "engine/fracture/WreckTimer.h"
#include "engine/physics/PhysicsSettings.h"

namespace fracture_test {
namespace {

// The game's debris layers: small and fading pieces collide with the world but not with other debris.
class DebrisLayers : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts from the defaults, whatever ran before. The settings must be loaded before a test
        // creates its world, so they are set here and not in the test body.
        Restore();
        LoadPhysicsSettings(Value::Parse(R"({"layers": {"Debris": 12, "DebrisSmall": 14},
            "ignoreLayerCollisions": [["DebrisSmall", "Debris"], ["DebrisSmall", "DebrisSmall"]]})", "Physics.json"),
                            "Physics.json");
    }
    void TearDown() override { Restore(); }
    // Defaults and Layers are static, so without this reset the debris layers would stay on for
    // later tests in the same process.
    static void Restore() {
        PhysicsSettings::Defaults() = PhysicsSettings();
        Layers::Reset();
    }
};

TEST_F(DebrisLayers, OnlyTheLargestPiecesPileUpOnEachOtherAndFadingOnesLeaveThemAlone) {
    FractureScene scene;
    WreckRigid& block = scene.Block("Block", {0, 0, 0}, {8, 12, 8});
    block.fragmentCount = 64;
    // One second whole and one second fading, so a piece lives from 0 to 2 s.
    block.lifeTime = 1;
    block.fadeTime = 1;
    scene.Step();
    ASSERT_TRUE(block.Demolish({4, 3, 0}));
    int large = 0, small = 0;
    float largest = 0, smallest = 1e9f;
    for (GameObject* piece : scene.Fragments()) {
        const float mass = piece->GetComponent<Rigidbody>()->mass();
        if (piece->layer == 12) {
            ++large;
            // Keeps the lightest large piece and the heaviest small one. If these two are in
            // order, every large piece is at least as heavy as every small one.
            smallest = std::min(smallest, mass);
        } else {
            EXPECT_EQ(piece->layer, 14);
            ++small;
            largest = std::max(largest, mass);
        }
    }
    EXPECT_GT(large, 4);
    EXPECT_LE(large, scene.fracture.settings.maxLargeFragments);
    // More than half of the 64 pieces must be small, so the cap on large ones really takes effect.
    EXPECT_GT(small, 32);
    EXPECT_LE(largest, smallest);  // the large ones are the heavy ones
    // 55 frames are 1.1 s: past the life of 1 s but before the end at 2 s, so there are still
    // pieces to look at.
    scene.Step(55);                // past their life: fading
    for (GameObject* piece : scene.Fragments()) EXPECT_EQ(piece->layer, 14);
}

TEST(FractureSystem, PiecesThatComeToRestSleepBeforeTheUsualSettlingTime) {
    FractureScene scene;
    WreckRigid& crate = scene.Block("Crate", {0, 0, 0}, {0.8f, 0.5f, 0.8f}, WreckObjectType::Mesh, 1);
    // A weak push keeps the pieces close, so they can come to rest within the second allowed.
    crate.pushSpeed = 0.5f;
    scene.Step();
    ASSERT_TRUE(crate.ApplyDamage(1, {0.4f, 0.25f, 0}));
    scene.Step(50);  // a second: Bullet alone would want a full second of rest first
    ASSERT_FALSE(scene.Fragments().empty());
    for (GameObject* piece : scene.Fragments()) {
        EXPECT_TRUE(piece->GetComponent<Rigidbody>()->IsSleeping()) << piece->transform().position();
    }
    // A sleeping piece is woken by what strikes it.
    GameObject& ball = scene.world.CreateObject("Ball");
    ball.transform().SetPosition(scene.Fragments().front()->transform().position() + Vector3{0, 3, 0});
    ball.AddComponent<BoxCollider>().SetSize({0.4f, 0.4f, 0.4f});
    ball.AddComponent<Rigidbody>().SetMass(20);
    scene.Step(40);
    int awake = 0;
    for (GameObject* piece : scene.Fragments()) awake += !piece->GetComponent<Rigidbody>()->IsSleeping();
    EXPECT_GT(awake, 0);
}

TEST(FractureSystem, ABombTurnsTheHeartOfABuildingToDustAndBringsTheRestDown) {
    FractureScene scene;
    // The bomb's damage of 400 is twice this maximum of 200, which leaves room for the loss over
    // distance.
    WreckRigid& tower = scene.Block("Tower", {0, 0, 0}, {6, 12, 6}, WreckObjectType::ConnectedCluster, 200);
    tower.columnWidth = 3;
    tower.fadeType = WreckFadeType::None;
    GameObject& charge = scene.world.CreateObject("Charge");
    charge.transform().SetPosition({0, 0.5f, 0});
    WreckBomb& bomb = charge.AddComponent<WreckBomb>();
    bomb.range = 6;
    bomb.damage = 400;
    scene.Step();
    DemolitionLog log;
    // Blast strikes within the call, so everything below is read without running a frame.
    bomb.Blast();
    EXPECT_TRUE(tower.demolished());
    EXPECT_FLOAT_EQ(tower.integrity(), 0);
    // The ground row went up in dust (with what reached down to the blast's heart); the shards above fly.
    const std::size_t flying = scene.Fragments().size();
    // The same size and columns give 16 shards in four rows; without the ground row at most 12 are
    // left to fly.
    EXPECT_LE(flying, 12u);
    EXPECT_GE(flying, 6u);
    // The pieces have not moved yet. The second storey starts at about 3, so a centre below 2.5
    // would belong to a ground shard that should have become dust.
    for (GameObject* piece : scene.Fragments()) EXPECT_GT(piece->transform().position().y, 2.5f);
    EXPECT_GE(log.CountOf(tower), 1);
}

TEST(FractureSystem, MeshRootShardsDrawOnAChildSoThatFadingShrinksOnlyTheDrawing) {
    FractureScene scene;
    GameObject& root = scene.world.CreateObject("Blocks");
    root.AddComponent<Rigidbody>().SetMass(100);
    for (int y = 0; y < 2; ++y) {
        GameObject& block = scene.world.CreateObject("Block", &root.transform());
        // Centres at 0.5 and 1.5 stack the two unit boxes, the upper one filling y = 1 to 2.
        block.transform().SetLocalPosition({0, y + 0.5f, 0});
        block.AddComponent<BoxCollider>();
        block.AddComponent<MeshRenderer>().mesh = "box";
        // Gives each block a child of its own, to see later where it ends up.
        scene.world.CreateObject("Sign", &block.transform());
    }
    WreckRigid& wreck = root.AddComponent<WreckRigid>();
    wreck.objectType = WreckObjectType::MeshRoot;
    wreck.maxDamage = 1;
    wreck.lifeTime = 0.2f;
    wreck.fadeTime = 1;
    scene.Step();
    ASSERT_EQ(wreck.connectivity()->shardCount(), 2);
    // The strike at y = 1.8 with a radius of 0.2 reaches down to 1.6, so it touches the upper
    // block alone.
    ASSERT_TRUE(wreck.ApplyDamage(5, {0, 1.8f, 0.5f}, 0.2f));
    GameObject* top = nullptr;
    for (GameObject* piece : scene.Fragments()) top = piece;
    ASSERT_NE(top, nullptr);
    // The shard keeps its renderer but switches it off; a child named Visual draws the same mesh
    // in its place.
    EXPECT_FALSE(top->GetComponent<MeshRenderer>()->enabled());
    GameObject& visual = top->transform().GetChild(0)->gameObject();
    EXPECT_EQ(visual.name, "Visual");
    ASSERT_NE(visual.GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(visual.GetComponent<MeshRenderer>()->mesh, "box");
    EXPECT_EQ(visual.transform().childCount(), 1);  // the block's own children went along
    // 35 frames are 0.7 s: the life of 0.2 s and then 0.5 s of the one second fade.
    scene.Step(35);                                 // half way through its fade
    EXPECT_LT(visual.transform().localScale().x, 0.9f);
    // The shard's own scale and collider stay whole while the child shrinks, so fading does not
    // change what the physics collides with.
    EXPECT_FLOAT_EQ(top->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(top->GetComponent<BoxCollider>()->size().x, 1);
}

TEST(FractureSystem, AWreckTimerStrikesOnceAfterItsDelay) {
    // The timer has two ways to strike, a plain hit and a collapse, and the same delay holds for
    // both.
    for (bool collapse : {false, true}) {
        FractureScene scene;
        DemolitionLog log;
        WreckRigid& tower = scene.Block("Tower", {0, 0, 0}, {6, 9, 6}, WreckObjectType::ConnectedCluster, 100);
        GameObject& script = scene.world.CreateObject("Script");
        WreckTimer& timer = script.AddComponent<WreckTimer>();
        timer.target = &tower;
        timer.delay = 0.5f;
        // More than the tower's maximum of 100, so the plain hit breaks it in one blow.
        timer.damage = 150;
        timer.point = {3, 1, 0};
        timer.collapse = collapse;
        // 24 frames are 0.48 s, just short of the delay of 0.5 s; two more make 0.52 s.
        scene.Step(24);
        EXPECT_FALSE(tower.demolished());
        scene.Step(2);
        EXPECT_TRUE(timer.fired());
        EXPECT_TRUE(tower.demolished());
        EXPECT_EQ(tower.connectivity()->collapsing(), collapse);
        const float damage = tower.damage();
        scene.Step(10);
        // Ten more frames add no damage, so the timer does not strike again.
        EXPECT_FLOAT_EQ(tower.damage(), damage);
    }
}

}  // namespace
}  // namespace fracture_test

namespace fracture_test {
namespace {

TEST(FractureSystem, FragmentsDestroyedWithTheirSceneAreForgottenAndThePoolStartsAfresh) {
    FractureScene scene;
    WreckRigid& first = scene.Block("First", {0, 0, 0}, {2, 2, 2});
    WreckRigid& tower = scene.Block("Tower", {8, 0, 0}, {4, 6, 4}, WreckObjectType::ConnectedCluster);
    tower.columnWidth = 2;
    scene.Step();
    ASSERT_TRUE(first.Demolish({1, 1, 0}));
    ASSERT_TRUE(tower.Demolish({10, 1, 0}));
    // The pieces are destroyed while still flying, which takes them away without their passing
    // through the fade and the pool.
    scene.Step(5);
    // What a scene unload does: its objects go, the standing shards with their building.
    for (GameObject* piece : scene.Fragments()) scene.world.DestroyImmediate(*piece);
    // The tower reference is dead from here on; its standing shards go with the object.
    scene.world.DestroyImmediate(tower.gameObject());
    // A few frames let the system notice that its pieces are gone before the count is read.
    scene.Step(3);
    EXPECT_EQ(scene.fracture.liveFragmentCount(), 0);
    WreckRigid& next = scene.Block("Next", {0, 0, 6}, {2, 2, 2});
    scene.Step();
    ASSERT_TRUE(next.Demolish({1, 1, 6}));
    EXPECT_GT(scene.fracture.liveFragmentCount(), 0);
    // 400 frames are 8 s, in which the default life and fade run out and the count returns to
    // zero.
    scene.Step(400);
    EXPECT_EQ(scene.fracture.liveFragmentCount(), 0);
}

}  // namespace
}  // namespace fracture_test
