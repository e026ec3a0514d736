/*
 * Checks how a seated person is held still and then thrown off its bench. After the activation
 * delay the person shows the sitting pose with no bodies in the physics world, until the bench has
 * moved two units or OnBreak is called. Either event sets isBroken first and may unpin the puppet
 * some steps later, so tests call UntilUnpinned before they read the hips' velocity. A push gives
 * the gentle throw and OnBreak the hard one, both along the bench's forward direction.
 */
#include <gtest/gtest.h>

#include "demolition/PuppetActivator.h"
#include "demolition/PuppetBouncer.h"
#include "demolition/PuppetFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CapsuleCollider.h"

using namespace demolition_test;

namespace {

// A person sitting on a bench that stands in the street.
struct SeatedPerson : PuppetWorld {
    engine::GameObject* street = nullptr;
    engine::GameObject* bench = nullptr;
    test_support::PersonRig person;
    PuppetBouncer* bouncer = nullptr;
    PuppetActivator* activator = nullptr;

    // The bench stays inactive while everything is wired up and is activated last, so the bouncer
    // finds all its references set when it starts.
    SeatedPerson() {
        States({"Idle", PuppetBouncer::kSittingState}, 2);
        street = &world.CreateObject("Street");
        bench = &world.CreateObject("Bench", &street->transform());
        bench->SetActive(false);
        bench->transform().SetPosition({0, 0, 5});
        bench->AddComponent<engine::BoxCollider>().SetSize({1.5f, 0.45f, 0.4f});
        person = Person({0, 0, 4.6f}, {true, false});
        person.root->transform().SetParent(&bench->transform(), true);
        activator = &person.root->AddComponent<PuppetActivator>();
        activator->_puppetBehaviour = person.puppet;
        bouncer = &bench->AddComponent<PuppetBouncer>();
        bouncer->_ragdollRig = person.ragdoll;
        bouncer->_puppetBehaviour = person.puppet;
        bouncer->_puppetAnimator = person.animator;
        bouncer->_puppetBouncePoint = person.ragdoll->BodyOf("Hips");
        bouncer->_puppetParent = &person.root->transform();
        bouncer->_parentTo = &street->transform();
        bouncer->_puppetCollider = person.root->GetComponent<engine::CapsuleCollider>();
        bouncer->_activator = activator;
        bench->SetActive(true);
    }
    bool Pinned() const { return person.puppet->state() == engine::PuppetState::Pinned; }
    // Frames until the person is thrown loose (or a second has gone by).
    void UntilUnpinned() {
        // The limit of 50 steps keeps a person who is never thrown from hanging the test; callers
        // then assert that Pinned is false.
        for (int i = 0; i < 50 && Pinned(); ++i) Step();
    }
};

TEST(PuppetBouncerTest, SitsHiddenForTheActivationDelayThenShowsTheSittingPoseWithNothingSimulated) {
    SeatedPerson scene;
    scene.Step();
    EXPECT_FALSE(scene.person.root->activeSelf());
    EXPECT_FALSE(scene.activator->enabled());
    EXPECT_FALSE(scene.bouncer->_puppetCollider->enabled());
    EXPECT_EQ(scene.person.ragdoll->mode(), engine::RagdollMode::Disabled);
    EXPECT_NEAR(scene.bouncer->initPosition.z, 4.6f, 1e-4f);
    scene.Seconds(0.12);
    EXPECT_TRUE(scene.person.root->activeSelf());
    EXPECT_EQ(scene.person.animator->GetCurrentStateName(), PuppetBouncer::kSittingState);
    scene.Seconds(1);
    EXPECT_FALSE(scene.person.ragdoll->simulating());
    // Not even the person's standing body counts here: nothing of the seated person is simulated.
    EXPECT_EQ(scene.physics.bodyCount(), 0);
    EXPECT_FALSE(scene.bouncer->isBroken);
}

TEST(PuppetBouncerTest, ASeatPushedTwoUnitsThrowsThePersonGentlyAndOneAndNineDoesNot) {
    SeatedPerson scene;
    scene.Seconds(0.5);
    scene.bench->transform().SetPosition({1.9f, 0, 5});
    scene.Step(3);
    EXPECT_FALSE(scene.bouncer->isBroken);
    // This move is only 0.1, yet it breaks the seat: distance is measured from where the bench
    // started, and exactly 2.0 is enough.
    scene.bench->transform().SetPosition({2.0f, 0, 5});
    scene.Step();
    EXPECT_TRUE(scene.bouncer->isBroken);
    scene.UntilUnpinned();
    ASSERT_FALSE(scene.Pinned());
    const engine::Vector3 thrown = scene.person.ragdoll->BodyOf("Hips")->velocity();
    EXPECT_NEAR(thrown.y, PuppetBouncer::kGentleUp, 0.05f);
    EXPECT_NEAR(thrown.z, PuppetBouncer::kGentleForward, 0.05f);  // the bench faces +z
    // Off the bench, upright, standing on a body of its own that does not turn, watched by its activator.
    EXPECT_EQ(scene.person.root->transform().parent(), &scene.street->transform());
    EXPECT_LT(engine::Vector3::Angle(scene.person.root->transform().up(), engine::Vector3::up()), 0.1f);
    ASSERT_TRUE(scene.bouncer->_puppetRigidbody);
    EXPECT_EQ(scene.bouncer->_puppetRigidbody->constraints(), engine::RigidbodyConstraints::FreezeRotation);
    // The seat's collider and its new body are what the person stands as once it gets up.
    EXPECT_EQ(scene.person.ragdoll->standing(), scene.bouncer->_puppetRigidbody.get());
    EXPECT_TRUE(scene.activator->enabled());
    EXPECT_EQ(scene.person.ragdoll->mode(), engine::RagdollMode::Active);
    EXPECT_TRUE(scene.person.ragdoll->simulating());
}

TEST(PuppetBouncerTest, AnExplosionThrowsThePersonHardOnceAndASecondDoesNothing) {
    SeatedPerson scene;
    // The person is a child of the bench and turns with it, so the throw is expected along +x
    // instead of +z.
    scene.bench->transform().SetRotation(engine::Quaternion::Euler({0, 90, 0}));  // facing +x
    scene.Seconds(0.5);
    scene.bouncer->OnBreak();
    EXPECT_TRUE(scene.bouncer->isBroken);
    // Called again before the throw has shown; a throw added twice would give about 5 instead of
    // 2.5 below.
    scene.bouncer->OnBreak();
    scene.UntilUnpinned();
    ASSERT_FALSE(scene.Pinned());
    const engine::Vector3 thrown = scene.person.ragdoll->BodyOf("Hips")->velocity();
    EXPECT_NEAR(thrown.x, 2.5f, 0.05f);
    EXPECT_NEAR(thrown.y, 2.5f, 0.05f);
    // A later blast finds it thrown already.
    scene.Step(5);
    scene.bouncer->OnBreak();
    scene.Step();
    // Gravity has been slowing the hips for several steps, so an upward speed back at 2.5 would
    // mean a second throw.
    EXPECT_LT(scene.person.ragdoll->BodyOf("Hips")->velocity().y, 2.5f);
    EXPECT_EQ(scene.bench->GetComponents<engine::Rigidbody>().size(), 0u);
    // Three OnBreak calls still leave exactly one body on the person and none on the bench.
    EXPECT_EQ(scene.person.root->GetComponents<engine::Rigidbody>().size(), 1u);
}

}  // namespace
