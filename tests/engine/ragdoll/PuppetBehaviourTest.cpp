/*
 * Drives a rigged person through going limp, falling, resting and getting up, and checks its
 * bodies, skeleton and state on the way. The tests build a RagdollScene, add a person with
 * MakePerson, act on the puppet or the ragdoll and then advance the world with Step. Simulated
 * time moves only through Step, so limits in seconds appear as counts of 0.02 s steps. Puppet
 * settings such as minimumLimpSeconds are changed before Unpin(), so that they hold for the whole
 * fall.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/PuppetBehaviour.h"
#include "engine/ragdoll/RagdollController.h"
#include "support/PersonRig.h"

namespace {

using namespace engine;
using test_support::MakePerson;
using test_support::PersonRig;

// Half the ground's edge: the ground spans -10 to 10 in x and z. The box and InsideGround both use
// it, so they agree on where the edge is.
constexpr float kGroundHalf = 10;

// The ground box is 1 thick and centred at y -0.5, which puts its top at y 0, the height the
// checks measure from. world must stay declared before physics, whose initialiser uses it.
struct RagdollScene {
    World world;
    PhysicsWorld& physics = world.AddSubsystem<PhysicsWorld>();
    RagdollScene() {
        GameObject& ground = world.CreateObject("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({2 * kGroundHalf, 1, 2 * kGroundHalf});
    }
    // Fifty steps make a second, so Step(100) is 2 s.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) world.Frame(0.02);
    }
};

// Every body inside the ground's edges and on or in its top, never through it: no centre of mass below the
// surface. (At a hard landing a corner may dig in for a few steps, as deep as 0.1 at a 3 m fall head first,
// before the contact pushes it out; at rest nothing is sunk in by more than 0.03.)
constexpr float kDeepestCorner = 0.12f;

::testing::AssertionResult InsideGround(RagdollController& ragdoll) {
    for (const RagdollController::Body& body : ragdoll.bodies()) {
        const Bounds bounds = body.rigidbody->GetComponent<Collider>()->bounds();
        const float centre = body.rigidbody->worldCenterOfMass().y;
        // The two limits differ on purpose: a body whose lowest corner is at -0.1 passes while its
        // centre of mass is above 0, and fails at -0.13 wherever its centre is.
        if (centre < 0 || bounds.min().y < -kDeepestCorner) {
            return ::testing::AssertionFailure() << body.bone << " went through the ground: centre " << centre << ", lowest " << bounds.min().y;
        }
        // Only the centre of the bounds counts here, so a limb that hangs partly over the edge
        // still passes.
        if (std::fabs(bounds.center.x) > kGroundHalf || std::fabs(bounds.center.z) > kGroundHalf) {
            return ::testing::AssertionFailure() << body.bone << " left the ground";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(PuppetBehaviour, AnUnpinnedPersonDroppedFromThreeMetresRestsOnTheGroundWithinThreeSeconds) {
    // Leaning as a person knocked loose does, a different way each time.
    const Vector3 leans[] = {{6, 30, 4}, {20, 120, 4}, {34, 210, -8}, {-10, 300, 12}};
    for (const Vector3& lean : leans) {
        SCOPED_TRACE(::testing::Message() << "lean " << lean.x << ", " << lean.y << ", " << lean.z);
        // A new world for each lean, so that no fall meets the bodies of the one before.
        RagdollScene scene;
        PersonRig person = MakePerson(scene.world, {0, 3, 0});
        person.root->transform().SetRotation(Quaternion::Euler(lean));
        person.puppet->minimumLimpSeconds = 100;  // stays down: this is about the fall
        person.puppet->Unpin();
        EXPECT_EQ(person.puppet->state(), PuppetState::Unpinned);
        // At rest: still for a quarter of a second (not a moment's balance on its feet before it topples).
        int restedAt = -1, stillSteps = 0;
        // 150 steps are 3 s. The loop goes on after rest is found, so the remaining steps also
        // check that the bodies stay at rest.
        for (int step = 0; step < 150; ++step) {
            scene.Step();
            ASSERT_TRUE(InsideGround(*person.ragdoll)) << "step " << step;
            const bool still = person.ragdoll->FastestSpeed() < 0.05f && person.ragdoll->FastestTurn() < 0.3f;
            // One moving step starts the count again, so only unbroken stillness counts. Twelve
            // steps are 0.24 s: still from step 80 on gives restedAt 91.
            stillSteps = still ? stillSteps + 1 : 0;
            if (restedAt < 0 && stillSteps == 12) restedAt = step;
            if (restedAt >= 0) {
                // Twice the speed that counted as still, so a body hovering near the first limit
                // does not fail the test, but real jitter does.
                EXPECT_LT(person.ragdoll->FastestSpeed(), 0.1f) << "jitters at step " << step;
            }
        }
        EXPECT_GE(restedAt, 0) << "still moving after 3 s at " << person.ragdoll->FastestSpeed();
        // The skeleton lies where the bodies do.
        EXPECT_NEAR(person.Bone("Hips").position().y, person.ragdoll->BodyOf("Hips")->transform().position().y, 1e-4f);
        EXPECT_LT(person.Bone("Hips").position().y, 0.4f);
        // Two more seconds for the bodies to fall asleep, before the stricter limit on sinking in
        // is applied.
        scene.Step(100);
        EXPECT_TRUE(person.ragdoll->AllAsleep());
        for (const RagdollController::Body& body : person.ragdoll->bodies()) {
            EXPECT_GT(body.rigidbody->GetComponent<Collider>()->bounds().min().y, -0.03f) << body.bone << " rests sunk in";
        }
    }
}

// At 25 m/s a limb moves 0.5 in one step, ten times the slab's thickness of 0.05, so looking for
// overlaps only at the end of each step could miss the slab altogether.
TEST(PuppetBehaviour, ALimbFallingFastDoesNotPassThroughAThinFloor) {
    RagdollScene scene;
    GameObject& slab = scene.world.CreateObject("Slab");
    slab.transform().SetPosition({0, 2, 0});
    slab.AddComponent<BoxCollider>().SetSize({4, 0.05f, 4});
    PersonRig person = MakePerson(scene.world, {0, 12, 0});
    person.puppet->minimumLimpSeconds = 100;
    person.puppet->Unpin();
    for (auto& body : person.ragdoll->bodies()) body.rigidbody->SetVelocity({0, -25, 0});
    // The slab is about 10 below, some 0.4 s or 20 steps at this speed, so 100 steps cover the
    // impact and what follows it.
    scene.Step(100);
    for (const RagdollController::Body& body : person.ragdoll->bodies()) {
        EXPECT_GT(body.rigidbody->transform().position().y, 2) << body.bone << " fell through the slab";
    }
}

// A pose held by constant keys: arms forwards, a knee bent, the head turned.
AnimationClip PoseClip() {
    AnimationClip clip;
    clip.name = "Pose";
    clip.loop = true;
    clip.length = 1;
    // Appends one rotation track with a single key at time 0 on each axis. The path is relative to
    // the person's model, where the pinned test looks the bone up again.
    auto rotate = [&](const char* path, Vector3 degrees) {
        TransformTrack track;
        track.path = path;
        track.property = TrackProperty::Rotation;
        track.x.AddKey(0, degrees.x);
        track.y.AddKey(0, degrees.y);
        track.z.AddKey(0, degrees.z);
        clip.tracks.push_back(track);
    };
    rotate("Hips/Spine/UpperArm_L", {-60, 0, 0});
    rotate("Hips/Spine/UpperArm_R", {-30, 0, 10});
    rotate("Hips/UpperLeg_L/LowerLeg_L", {30, 0, 0});
    rotate("Hips/Spine/Head", {0, 40, 0});
    return clip;
}

TEST(PuppetBehaviour, APinnedPersonHoldsItsAnimatedPoseWhilePushedGently) {
    RagdollScene scene;
    AnimationClip clip = PoseClip();
    AnimatorController controller;
    controller.states.push_back({"Pose", &clip, 1, {}});
    PersonRig person = MakePerson(scene.world, {0, 0, 0}, true);
    person.animator->controller = &controller;
    GameObject& pusher = scene.world.CreateObject("Pusher");
    // The box's near face starts at x -1. Unhindered at 0.5 m/s it would advance 1.2 in the 120
    // steps, to x 0.2, so it reaches the person standing at the origin.
    pusher.transform().SetPosition({-1.5f, 0.5f, 0});
    pusher.AddComponent<BoxCollider>().SetSize({1, 1, 1});
    auto& body = pusher.AddComponent<Rigidbody>();
    body.SetMass(20);
    body.SetVelocity({0.5f, 0, 0});
    scene.Step(120);
    EXPECT_EQ(person.puppet->state(), PuppetState::Pinned);
    EXPECT_FALSE(person.ragdoll->simulating());
    for (const TransformTrack& track : clip.tracks) {
        // The expected pose is read back from the clip's own keys, so a change to PoseClip needs
        // no change here.
        const Quaternion wanted = Quaternion::Euler({track.x.Evaluate(0), track.y.Evaluate(0), track.z.Evaluate(0)});
        Transform* bone = person.model->transform().Find(track.path);
        ASSERT_NE(bone, nullptr);
        EXPECT_LT(Quaternion::Angle(bone->localRotation(), wanted), 10) << track.path;
    }
    // Upright on its feet, though it was pushed along.
    EXPECT_LT(Vector3::Angle(person.root->transform().up(), Vector3::up()), 1);
    EXPECT_NEAR(person.root->transform().position().y, 0, 0.05f);
    scene.physics.SetGravity(scene.physics.gravity());
    // controller and clip were declared after scene and so are destroyed before it. The animator
    // lets go of them while they still exist.
    person.animator->controller = nullptr;
}

TEST(PuppetBehaviour, AKnockedPersonGetsUpWithinFiveSecondsOfRestAndSaysSo) {
    RagdollScene scene;
    PersonRig person = MakePerson(scene.world, {0, 0, 0});
    int regained = 0;
    // Counts the calls instead of setting a flag, so that a second report for the same recovery
    // would be noticed.
    person.puppet->regainBalance().Add([&] { ++regained; });
    scene.Step(5);
    person.standing->SetVelocity({3, 0, 0});  // the blow's speed carries into the limp bodies
    person.puppet->Unpin();
    scene.Step();
    EXPECT_GT(person.ragdoll->BodyOf("Hips")->velocity().x, 1);
    int restedAt = -1, stoodAt = -1;
    // Gives up after 600 steps, or 12 s, so a person who never rises fails the test instead of
    // hanging it.
    for (int step = 0; step < 600 && stoodAt < 0; ++step) {
        scene.Step();
        // Keeps the first step at which the puppet counts itself as resting. The 5 s limit runs
        // from here, not from the knock, and allows 250 steps up to stoodAt.
        if (restedAt < 0 && person.puppet->restingSeconds() > 0) restedAt = step;
        if (regained) stoodAt = step;
    }
    ASSERT_GE(restedAt, 0);
    ASSERT_GE(stoodAt, 0) << "never got up";
    EXPECT_LE((stoodAt - restedAt) * 0.02f, 5);
    EXPECT_EQ(regained, 1);
    EXPECT_EQ(person.puppet->state(), PuppetState::Pinned);
    EXPECT_FALSE(person.ragdoll->simulating());
    EXPECT_TRUE(person.standing->isActiveAndEnabled());
    // Standing where it fell, in its bind pose again.
    EXPECT_GT(person.root->transform().position().x, 0.3f);
    EXPECT_NEAR(person.Bone("Hips").localPosition().y, 0.62f, 0.01f);
    EXPECT_LT(Quaternion::Angle(person.Bone("Spine").localRotation(), Quaternion::identity()), 1);
    scene.Step(20);
    EXPECT_NEAR(person.root->transform().position().y, 0, 0.05f);
}

TEST(PuppetBehaviour, APersonLyingUnderSomethingStaysDownUntilThereIsRoomToStand) {
    RagdollScene scene;
    PersonRig person = MakePerson(scene.world, {0, 0, 0});
    person.puppet->standHeight = 1.2f;
    person.puppet->Unpin();
    scene.Step(60);  // lying
    GameObject& roof = scene.world.CreateObject("Roof");
    // The roof's underside is at 0.8, below the standHeight of 1.2. It is added only after 1.2 s,
    // when the person is already down, so it does not get in the way of the fall.
    roof.transform().SetPosition({0, 0.9f, 0});
    roof.AddComponent<BoxCollider>().SetSize({4, 0.2f, 4});
    scene.Step(300);
    EXPECT_EQ(person.puppet->state(), PuppetState::Unpinned);
    roof.SetActive(false);
    for (int step = 0; step < 300 && person.puppet->state() == PuppetState::Unpinned; ++step) scene.Step();
    // Leaving Unpinned is enough: the loop ends as soon as the person begins to rise, not when it
    // stands.
    EXPECT_NE(person.puppet->state(), PuppetState::Unpinned);
}

TEST(PuppetBehaviour, AGetUpCutShortByAnotherKnockGoesLimpAgainFromWhereItIs) {
    RagdollScene scene;
    PersonRig person = MakePerson(scene.world, {0, 0, 0});
    // The rise takes 100 steps, so the second knock, 20 steps into it, lands well before its end.
    person.puppet->getUpSeconds = 2;
    person.puppet->Unpin();
    for (int step = 0; step < 600 && person.puppet->state() != PuppetState::GettingUp; ++step) scene.Step();
    ASSERT_EQ(person.puppet->state(), PuppetState::GettingUp);
    scene.Step(20);
    // Taken before the second knock. Had the bodies started again from the earlier lying pose
    // instead of the current one, the hips would be away from here.
    const Vector3 hips = person.Bone("Hips").position();
    person.puppet->Unpin();
    EXPECT_EQ(person.puppet->state(), PuppetState::Unpinned);
    scene.Step();
    EXPECT_LT(Vector3::Distance(person.ragdoll->BodyOf("Hips")->transform().position(), hips), 0.1f);
}

TEST(RagdollController, DisabledModeSimulatesNothingAndActiveModeResumesTheState) {
    RagdollScene scene;
    PersonRig person = MakePerson(scene.world, {0, 0, 0});
    person.ragdoll->SetMode(RagdollMode::Disabled);
    person.puppet->Unpin();
    scene.Step(10);
    EXPECT_FALSE(person.ragdoll->simulating());
    EXPECT_FALSE(person.standing->isActiveAndEnabled());
    // The ground has no Rigidbody and does not count, so zero means that neither the limbs nor the
    // standing body are simulated.
    EXPECT_EQ(scene.physics.bodyCount(), 0);
    person.ragdoll->SetMode(RagdollMode::Active);
    scene.Step();
    EXPECT_TRUE(person.ragdoll->simulating());
    // Exactly the limbs: the standing body must stay out while the person is limp.
    EXPECT_EQ(scene.physics.bodyCount(), static_cast<int>(person.ragdoll->bodies().size()));
}

TEST(RagdollController, MakesElevenBodiesWithJointsAndTakesTheSkeletonsScale) {
    RagdollScene scene;
    PersonRig person = MakePerson(scene.world, {0, 0, 0});
    // Scaled after the person is made, so the bodies must take up the scale the skeleton has when
    // it goes limp.
    person.model->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    ASSERT_EQ(person.ragdoll->bodies().size(), 11u);
    person.puppet->Unpin();
    scene.Step();
    const Transform& hips = person.Bone("Hips");
    EXPECT_NEAR(person.ragdoll->BodyOf("Hips")->transform().position().y, hips.position().y, 0.05f);
    EXPECT_NEAR(person.ragdoll->BodyOf("Hips")->transform().lossyScale().x, 1.5f, 1e-4f);
}

}  // namespace
