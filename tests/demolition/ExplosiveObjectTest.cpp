/*
 * Tests what sets a barrel off, when, and what it takes with it. A touch, a knock or OnExplode
 * marks the barrel in _Exploded at once, while exploded() turns true only after its delays have
 * run on the simulated clock. The scene with a vehicle raises the start event, after which tests
 * let the arming time pass and call the collision callbacks by hand. The explosion count in
 * RunStats is static, so it is reset before a test that reads it.
 */
#include <gtest/gtest.h>

#include "demolition/BreakableObject.h"
#include "demolition/ExplosiveObject.h"
#include "demolition/HazardsFixture.h"
#include "engine/core/RunStats.h"
#include "engine/physics/Collision.h"
#include "frame/Events/EventManager.h"

using namespace demolition_test;

namespace {

struct BarrelScene : HazardWorld {
    ExplosiveObject* barrel = nullptr;
    engine::GameObject* vehicle = nullptr;
    engine::Collider* vehicleCollider = nullptr;

    BarrelScene() {
        engine::RunStats::Reset();
        barrel = &Barrel({0, 0, 0});
        // Standing 20 units off, far outside the barrel's trigger radius of 1, the vehicle makes
        // no contact of its own; contacts come from the tests' direct calls.
        vehicle = &Thing("Vehicle", {20, 0, 0}, "Player", false);
        vehicleCollider = vehicle->GetComponent<engine::Collider>();
        Step();
        // The tests count their seconds from this event: the barrel is still inert at 2 and armed
        // by 3.5.
        Keel::Events::EventManager::DoFireStartGameEvent();
    }
    bool Exploded() const { return barrel->_Exploded; }
    void Hit(float relativeSpeed) {
        engine::Collision hit;
        hit.collider = vehicleCollider;
        hit.gameObject = vehicle;
        // The velocity lies along one axis, so its length is exactly the speed passed in.
        hit.relativeVelocity = {0, 0, relativeSpeed};
        barrel->OnCollisionEnter(hit);
    }
};

TEST(ExplosiveObjectTest, InertTwoSecondsAfterPlayAndSetOffByTheSameTouchAtThreeAndAHalf) {
    BarrelScene scene;
    scene.Seconds(2);
    scene.barrel->OnTriggerEnter(*scene.vehicleCollider);
    EXPECT_FALSE(scene.Exploded());
    EXPECT_FALSE(scene.barrel->m_init);
    scene.Seconds(1.5);
    EXPECT_TRUE(scene.barrel->m_init);
    scene.barrel->OnTriggerEnter(*scene.vehicleCollider);
    EXPECT_TRUE(scene.Exploded());
    EXPECT_FALSE(scene.barrel->_BarrelObject->activeSelf());  // the barrel vanishes at once
    EXPECT_FALSE(scene.barrel->exploded());                   // the blast comes after the delays
    // Leaves room for the fixture's default delay of 0.1 s and the short walk over the colliders
    // in range.
    scene.Seconds(0.3);
    EXPECT_TRUE(scene.barrel->exploded());
    EXPECT_EQ(engine::RunStats::explosions(), 1);
}

TEST(ExplosiveObjectTest, OnlyListedTagsSetItOffByTouch) {
    BarrelScene scene;
    scene.Seconds(3.5);
    engine::GameObject& walker = scene.Thing("Walker", {-20, 0, 0}, "Untagged", false);
    // The barrel is armed by now, so the tag alone decides. The refused touch must not use the
    // barrel up, as the same one is set off below.
    scene.barrel->OnTriggerEnter(*walker.GetComponent<engine::Collider>());
    EXPECT_FALSE(scene.Exploded());
    engine::GameObject& shard = scene.Thing("Shard", {-20, 0, 5}, "Destructible", false);
    scene.barrel->OnTriggerEnter(*shard.GetComponent<engine::Collider>());
    EXPECT_TRUE(scene.Exploded());
}

TEST(ExplosiveObjectTest, AKnockCountsOnlyAboveTheThreshold) {
    struct Case {
        float speed;
        bool armed;
        bool explodes;
    };
    // A speed of exactly 5 is not enough and 5.1 is, while 9 does nothing one second in, before
    // arming. Each case needs a new scene because _Exploded stays set.
    for (const Case& c : {Case{5.0f, true, false}, Case{5.1f, true, true}, Case{9.0f, false, false}}) {
        BarrelScene scene;
        scene.Seconds(c.armed ? 3.5 : 1.0);
        scene.Hit(c.speed);
        EXPECT_EQ(scene.Exploded(), c.explodes) << "relative speed " << c.speed << (c.armed ? " armed" : " inert");
    }
}

TEST(ExplosiveObjectTest, ThreeBarrelsChainOneAfterAnotherAndEachGoesOffOnce) {
    HazardWorld scene;
    engine::RunStats::Reset();
    ExplosiveObject& first = scene.Barrel({0, 0, 0});
    ExplosiveObject& second = scene.Barrel({2, 0, 0});
    ExplosiveObject& third = scene.Barrel({4, 0, 0});
    scene.Step();
    // No start event was raised here, so OnExplode works without the arming that a touch or a
    // knock needs.
    first.OnExplode();
    EXPECT_TRUE(first._Exploded);
    EXPECT_FALSE(second._Exploded);
    scene.Seconds(0.06);  // still within the first barrel's delay: nothing reached
    EXPECT_FALSE(second._Exploded);
    EXPECT_FALSE(third._Exploded);
    scene.Seconds(0.3);  // the chain walked the colliders in range, 0.01 s a collider
    EXPECT_TRUE(second._Exploded);
    EXPECT_TRUE(third._Exploded);
    // Gives the second and third barrels time to finish their own delays before the blasts are
    // counted.
    scene.Seconds(1);
    EXPECT_TRUE(first.exploded() && second.exploded() && third.exploded());
    // Their own chain reactions found the first (and each other) already gone off.
    EXPECT_EQ(engine::RunStats::explosions(), 3);
    // A chain reaction started again from a barrel that has gone off must add nothing to the
    // count.
    first.OnChainReaction();
    scene.Seconds(0.5);
    EXPECT_EQ(engine::RunStats::explosions(), 3);
}

TEST(ExplosiveObjectTest, ABarrelOutOfRangeIsNotReached) {
    HazardWorld scene;
    // A range of 3 against a distance of 10; the default range of 7 would not reach it either.
    ExplosiveObject& first = scene.Barrel({0, 0, 0}, 3);
    ExplosiveObject& far = scene.Barrel({10, 0, 0}, 3);
    scene.Step();
    first.OnExplode();
    scene.Seconds(1);
    EXPECT_TRUE(first.exploded());
    EXPECT_FALSE(far._Exploded);
}

TEST(ExplosiveObjectTest, TheBlastBreaksThePropsInRange) {
    HazardWorld scene;
    ExplosiveObject& barrel = scene.Barrel({0, 0, 0});
    engine::GameObject& prop = scene.Thing("Mailbox", {3, 0, 0}, "Interactable", false);
    // The prop's collider is a trigger, so the barrel's search for things in range has to include
    // triggers.
    prop.GetComponent<engine::Collider>()->SetTrigger(true);
    auto& breakable = prop.AddComponent<BreakableObject>();
    engine::GameObject& broken = scene.world.CreateObject("Mailbox_root");
    // The broken model starts hidden, so a break shows as the two active flags changing places.
    broken.SetActive(false);
    breakable._Solid = &prop;
    breakable._Broken = &broken;
    scene.Step();
    barrel.OnExplode();
    EXPECT_TRUE(breakable._isBroken);  // at once, before the blast
    EXPECT_TRUE(broken.activeSelf());
    EXPECT_FALSE(prop.activeSelf());
}

}  // namespace
