/*
 * Checks that a bomb strikes what lies in its range and goes off once. BombScene puts one charge
 * near the ground at the origin, and each test places breakable blocks or plain crates at chosen
 * distances from it. Damage is read right after the blast, the speeds of blocks and crates one
 * frame later.
 */
#include <gtest/gtest.h>

#include "FractureScene.h"
#include "engine/fracture/WreckBomb.h"

namespace fracture_test {
namespace {

struct BombScene : FractureScene {
    WreckBomb* bomb = nullptr;
    BombScene() {
        GameObject& charge = world.CreateObject("Charge");
        charge.transform().SetPosition({0, 0.5f, 0});
        bomb = &charge.AddComponent<WreckBomb>();
        bomb->range = 5;
        bomb->damage = 300;
        bomb->force = 10;
    }
    // A crate has a body but no WreckRigid, so a blast can throw it but not break it. Its position
    // is its centre, unlike a block's, so y = 0.5 sets it on the ground.
    GameObject& Crate(std::string name, Vector3 at) {
        GameObject& crate = world.CreateObject(std::move(name));
        crate.transform().SetPosition(at);
        crate.AddComponent<BoxCollider>();
        crate.AddComponent<Rigidbody>();
        return crate;
    }
};

TEST(WreckBomb, DamagesAndThrowsOnlyWhatIsInRange) {
    BombScene scene;
    // With the range at 5, this block's near side is 2 from the bomb across the ground and the far
    // block's is 8.5.
    WreckRigid& near = scene.Block("Near", {2.5f, 0, 0}, {1, 2, 1}, WreckObjectType::Mesh, 100);
    WreckRigid& far = scene.Block("Far", {9, 0, 0}, {1, 2, 1}, WreckObjectType::Mesh, 100);
    GameObject& crateIn = scene.Crate("CrateIn", {-3, 0.5f, 0});
    GameObject& crateOut = scene.Crate("CrateOut", {-8, 0.5f, 0});
    // Lets everything settle for 0.6 s, so the speeds measured later come from the blast and not
    // from landing.
    scene.Step(30);
    scene.bomb->Explode();
    EXPECT_TRUE(scene.bomb->exploded());
    EXPECT_TRUE(near.demolished());
    EXPECT_FALSE(far.demolished());
    EXPECT_FLOAT_EQ(far.damage(), 0);
    scene.Step();
    EXPECT_GT(crateIn.GetComponent<Rigidbody>()->velocity().magnitude(), 1);
    EXPECT_LT(crateOut.GetComponent<Rigidbody>()->velocity().magnitude(), 0.05f);
    // The pieces of what it broke fly away from it.
    float outward = 0;
    // The crates are loose bodies and are in this list as well. CrateIn flies towards -x, so the
    // pieces' speed towards +x has to outweigh it.
    for (GameObject* fragment : scene.Fragments()) outward += fragment->GetComponent<Rigidbody>()->velocity().x;
    EXPECT_GT(outward, 0);
    EXPECT_LT(far.GetComponent<Rigidbody>()->velocity().magnitude(), 0.05f);
}

TEST(WreckBomb, GoesOffOnceAfterItsDelay) {
    BombScene scene;
    // A maximum of 1000 is more than the bomb's 300, so the block stays whole and its damage can
    // be read.
    WreckRigid& block = scene.Block("Block", {2, 0, 0}, {1, 2, 1}, WreckObjectType::Mesh, 1000);
    scene.bomb->delay = 0.5f;
    scene.Step();
    scene.bomb->Explode();
    EXPECT_TRUE(scene.bomb->armed());
    // 20 frames are 0.4 s, short of the delay; six more make 0.52 s.
    scene.Step(20);
    EXPECT_FALSE(scene.bomb->exploded());
    EXPECT_FLOAT_EQ(block.damage(), 0);
    scene.Step(6);
    EXPECT_TRUE(scene.bomb->exploded());
    const float taken = block.damage();
    EXPECT_GT(taken, 0);
    EXPECT_LT(taken, 300);  // falls off with the distance
    scene.bomb->Explode(0);
    // Once gone off, the bomb ignores both ways of firing: Blast reports 0 and the block's damage
    // stays as it was.
    EXPECT_EQ(scene.bomb->Blast(), 0);
    EXPECT_FLOAT_EQ(block.damage(), taken);
}

}  // namespace
}  // namespace fracture_test
