/*
 * Checks the two ways a standing person stops being pinned: a hit from a listed tag above a speed
 * limit, and the loss of the ground once a probe has started. Each test builds its own
 * StandingPerson, moves the world on with Step or Seconds, and reads the puppet's state through
 * Pinned. Hits work from the first step, while the probe waits for m_initialized, which turns true
 * about three seconds in.
 */
#include <gtest/gtest.h>

#include "demolition/PuppetActivator.h"
#include "demolition/PuppetFixture.h"
#include "engine/core/Clock.h"

using namespace demolition_test;

namespace {

struct StandingPerson : PuppetWorld {
    test_support::PersonRig person;
    PuppetActivator* activator = nullptr;
    explicit StandingPerson(engine::Vector3 at = {}) {
        person = Person(at);
        activator = &person.root->AddComponent<PuppetActivator>();
        activator->_puppetBehaviour = person.puppet;
    }
    bool Pinned() const { return person.puppet->state() == engine::PuppetState::Pinned; }
};

TEST(PuppetActivatorTest, OnlyAListedBodyFasterThanTheThresholdKnocksThePersonDownFromTheStart) {
    const struct {
        const char* tag;
        float speed;
        bool knocked;
    } cases[] = {
        {"Player", 1.0f, false}, {"Player", 1.01f, true},  {"Destructible", 3, true},
        {"Untagged", 9, false},  {"Interactable", 9, false}, {"Destructible", 0.5f, false},
    };
    for (const auto& c : cases) {
        // A fresh scene for each row, since a person knocked down by one hit would no longer be
        // pinned for the next.
        StandingPerson scene;
        scene.Step();
        ASSERT_FALSE(scene.activator->m_initialized);  // no waiting for the ground probe
        scene.Hit(*scene.activator, c.tag, c.speed);
        EXPECT_EQ(!scene.Pinned(), c.knocked) << c.tag << " at " << c.speed;
    }
}

TEST(PuppetActivatorTest, AFloorThatVanishesInTheFirstThreeSecondsUnpinsOnlyOnceTheProbeStarts) {
    StandingPerson scene({0, 5, 0});
    engine::GameObject& floor = scene.world.CreateObject("Floor");
    floor.transform().SetPosition({0, 4.75f, 0});
    // The box is 0.5 high and centred at 4.75, so its top is at 5, level with the person's
    // starting position.
    floor.AddComponent<engine::BoxCollider>().SetSize({4, 0.5f, 4});
    scene.person.standing->SetUseGravity(false);  // stays where the floor was: only the probe can notice
    scene.Seconds(1);
    EXPECT_TRUE(scene.Pinned());
    floor.SetActive(false);
    // Now 2.9 s in, just short of the probe's start at three seconds.
    scene.Seconds(1.9);
    EXPECT_TRUE(scene.Pinned());
    EXPECT_FALSE(scene.activator->m_initialized);
    while (!scene.activator->m_initialized) scene.Step();
    EXPECT_NEAR(engine::Time::time(), 3, 0.05f);
    EXPECT_TRUE(scene.Pinned());
    scene.Step();  // the next physics step probes
    EXPECT_FALSE(scene.activator->_hasGround);
    EXPECT_FALSE(scene.Pinned());
}

TEST(PuppetActivatorTest, TheProbeFindsTheGroundUnderTheFeetButNotThePersonsOwnBodies) {
    StandingPerson scene;
    scene.Seconds(3.1);
    EXPECT_TRUE(scene.activator->m_initialized);
    EXPECT_TRUE(scene.activator->_hasGround);
    EXPECT_TRUE(scene.Pinned());
    // Lifted off the ground, the capsule round the probe's start is not ground.
    scene.person.root->transform().SetPosition({0, 3, 0});
    // Without gravity and with no speed the person hangs at height 3, so only the probe can unpin
    // it.
    scene.person.standing->SetUseGravity(false);
    scene.person.standing->SetVelocity({});
    scene.Step(2);
    EXPECT_FALSE(scene.activator->_hasGround);
    EXPECT_FALSE(scene.Pinned());
}

}  // namespace
