/*
 * Checks how a Rigidbody moves under gravity, drag, forces, constraints and moves made by the
 * game. Most tests build a fresh scene, configure a body, advance it by fixed steps of 0.02 s and
 * compare the result with a value worked out by hand. Impulse and VelocityChange pushes show in
 * the velocity at once, so some tests read it without stepping, whereas Force and Acceleration
 * need a step to act. Gravity is switched off where it would blur the quantity being measured.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsScene.h"
#include "engine/physics/Physics.h"

namespace physics_test {
namespace {

TEST(Rigidbody, DroppedBoxComesToRestOnTheGround) {
    PhysicsScene scene;
    scene.Ground();
    GameObject& box = scene.Box("Box", {0, 3, 0});
    // The box falls 2.5 m in about 0.7 s; the rest of the four seconds lets it settle and fall
    // asleep. Its centre then lies half its height above the ground, at 0.5.
    scene.Step(200);
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(box.transform().position().x, 0.0f, 1e-3f);
    EXPECT_LT(body.velocity().magnitude(), 0.05f);
    EXPECT_TRUE(body.IsSleeping());
}

TEST(Rigidbody, FallsFreelyWithGravityAndStaysWithout) {
    PhysicsScene scene;
    GameObject& falling = scene.Box("Falling", {0, 10, 0});
    GameObject& floating = scene.Box("Floating", {5, 10, 0});
    floating.GetComponent<Rigidbody>()->SetUseGravity(false);
    scene.Step(50);  // one second
    // The exact fall is 4.905 m. Updating velocity before position gives 9.81 * 0.02² * (1 + ... +
    // 50), about 5.00 m, and the tolerance covers that difference.
    EXPECT_NEAR(falling.transform().position().y, 10 - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(falling.GetComponent<Rigidbody>()->velocity().y, -9.81f, 0.01f);
    EXPECT_FLOAT_EQ(floating.transform().position().y, 10);
}

TEST(Rigidbody, DragDampsVelocityByOneMinusStepTimesDragEachStep) {
    struct Case {
        float drag;
        int steps;
    };
    for (Case c : {Case{1, 10}, Case{10, 5}, Case{49, 1}, Case{999, 1}}) {
        PhysicsScene scene;
        GameObject& box = scene.Box("Box", {0, 10, 0});
        Rigidbody& body = *box.GetComponent<Rigidbody>();
        body.SetUseGravity(false);
        body.SetDrag(c.drag);
        body.SetVelocity({10, 0, 0});
        scene.Step(c.steps);
        // Drag 10 over five steps gives 10 * 0.8^5, about 3.28. For drag 999 the factor would be 1
        // - 19.98, so it is clamped at zero: the body stops rather than reversing.
        float expected = 10 * std::pow(std::max(0.0f, 1 - 0.02f * c.drag), static_cast<float>(c.steps));
        EXPECT_NEAR(body.velocity().x, expected, 1e-3f + expected * 1e-3f) << "drag " << c.drag;
    }
}

TEST(Rigidbody, ForceModesChangeVelocityAsTheirMeaningSays) {
    struct Case {
        ForceMode mode;
        float mass;
        float expectedSpeed;  // after one step with a push of 10 along x
    };
    // A mass of 2 and a step of 0.02 s tell the modes apart: the same push of 10 gives 0.1, 0.2, 5
    // and 10 m/s. Force and Impulse divide by mass, Force and Acceleration multiply by the step.
    const Case cases[] = {
        {ForceMode::Force, 2, 10 / 2.0f * 0.02f},
        {ForceMode::Acceleration, 2, 10 * 0.02f},
        {ForceMode::Impulse, 2, 10 / 2.0f},
        {ForceMode::VelocityChange, 2, 10},
    };
    for (const Case& c : cases) {
        PhysicsScene scene;
        GameObject& box = scene.Box("Box", {0, 10, 0}, {1, 1, 1}, c.mass);
        Rigidbody& body = *box.GetComponent<Rigidbody>();
        body.SetUseGravity(false);
        body.SetAngularDrag(0);
        scene.Step();
        body.AddForce({10, 0, 0}, c.mode);
        scene.Step();
        EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
        // The position already advances by the new speed, so velocity has to be updated before
        // position within a step.
        EXPECT_NEAR(box.transform().position().x, c.expectedSpeed * 0.02f, 1e-4f) << static_cast<int>(c.mode);
    }
}

TEST(Rigidbody, ForceAtAPointOffTheCentreAlsoTurnsTheBody) {
    PhysicsScene scene;
    GameObject& box = scene.Box("Box", {0, 10, 0});
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    // The point lies 0.5 from the centre along x, so the impulse of 5 along z also gives an
    // angular impulse of 2.5 about y. The linear speed of 5 is the same as for a central push on
    // mass 1.
    body.AddForceAtPosition({0, 0, 5}, {0.5f, 10, 0}, ForceMode::Impulse);
    EXPECT_NEAR(body.velocity().z, 5, 1e-4f);
    EXPECT_GT(body.angularVelocity().magnitude(), 1.0f);
    // The spin from the impulse is cleared so that the next check sees the torque alone. As a
    // VelocityChange it ignores inertia: 2 means 2 rad/s.
    body.SetAngularVelocity({});
    body.AddTorque({0, 2, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(body.angularVelocity().y, 2, 1e-5f);
}

TEST(Rigidbody, InertiaFollowsTheBodysOrientationFromTheFirstStep) {
    // A rod along local x, turned so that it lies along world z: easy to spin about z, hard about x.
    PhysicsScene scene;
    GameObject& rod = scene.world.CreateObject("Rod");
    rod.transform().SetPositionAndRotation({0, 10, 0}, Quaternion::Euler(0, 90, 0));
    rod.AddComponent<BoxCollider>().SetSize({4, 0.5f, 0.5f});
    Rigidbody& body = rod.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetAngularDrag(0);
    // Equal torques about x and z separate the two inertias: about 0.042 along the rod gives 0.048
    // rad/s, and about 1.35 across it gives 0.0015. With the inertia left unrotated the two
    // results would trade places.
    body.AddTorque({0.1f, 0, 0.1f});
    scene.Step();
    const float thin = (0.25f + 0.25f) / 12, long_ = (16 + 0.25f) / 12;  // m (a² + b²) / 12 for mass 1
    EXPECT_NEAR(body.angularVelocity().z, 0.1f / thin * 0.02f, 0.1f * 0.1f / thin * 0.02f);
    EXPECT_NEAR(body.angularVelocity().x, 0.1f / long_ * 0.02f, 0.1f * 0.1f / long_ * 0.02f);
}

TEST(Rigidbody, RelativeForceFollowsTheBodysRotation) {
    PhysicsScene scene;
    GameObject& box = scene.Box("Box", {0, 10, 0});
    box.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    scene.Step();
    // If the rotation were ignored, the speed of 3 would appear on z instead of x.
    body.AddRelativeForce({0, 0, 3}, ForceMode::VelocityChange);  // local forward is world +x
    EXPECT_NEAR(body.velocity().x, 3, 1e-4f);
    EXPECT_NEAR(body.velocity().z, 0, 1e-4f);
}

TEST(Rigidbody, ExplosionThrowsAwayFromTheCentreAndUp) {
    PhysicsScene scene;
    scene.Ground();
    GameObject& near = scene.Box("Near", {2, 0.5f, 0});
    GameObject& far = scene.Box("Far", {-20, 0.5f, 0});
    // The boxes settle first, because the far one is later compared with a velocity of zero.
    scene.Step(60);
    for (GameObject* box : {&near, &far}) {
        // The blast radius of 5 covers the near box, whose closest face is at x = 1.5, but not the
        // far one, which begins 19.5 m away.
        box->GetComponent<Rigidbody>()->AddExplosionForce(10, {0, 0.5f, 0}, 5, 10, ForceMode::VelocityChange);
    }
    Vector3 velocity = near.GetComponent<Rigidbody>()->velocity();
    EXPECT_GT(velocity.x, 0.5f);   // away from the blast
    EXPECT_GT(velocity.y, 2.0f);   // and lifted by the upward modifier
    EXPECT_LT(velocity.magnitude(), 10.0f);  // less than full strength at 1.5 m from the box's edge
    EXPECT_EQ(far.GetComponent<Rigidbody>()->velocity(), Vector3{});  // out of range
    scene.Step(10);
    EXPECT_GT(near.transform().position().y, 1.0f);
}

TEST(Rigidbody, KinematicAndConstraintSwitchesTakeEffectAtTheNextStep) {
    PhysicsScene scene;
    GameObject& box = scene.Box("Box", {0, 10, 0});
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    body.SetKinematic(true);
    scene.Step(10);
    EXPECT_FLOAT_EQ(box.transform().position().y, 10);  // kinematic: gravity does not move it

    body.SetKinematic(false);
    scene.Step();
    EXPECT_LT(box.transform().position().y, 10);
    // The body is falling when y is frozen, so the constraint must also hold back speed it already
    // has. The push along x stays free and covers 3 * 0.1 s = 0.3 m, while the torque must not
    // turn the box.
    body.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    float y = box.transform().position().y;
    body.AddForce({3, 0, 0}, ForceMode::VelocityChange);
    body.AddTorque({0, 0, 5}, ForceMode::VelocityChange);
    scene.Step(5);
    EXPECT_FLOAT_EQ(box.transform().position().y, y);
    EXPECT_GT(box.transform().position().x, 0.25f);
    EXPECT_EQ(box.transform().rotation(), Quaternion::identity());

    body.SetConstraints(RigidbodyConstraints::None);
    scene.Step(5);
    EXPECT_LT(box.transform().position().y, y);
}

TEST(Rigidbody, KinematicBodyMovedByMovePositionPushesOthers) {
    PhysicsScene scene;
    scene.Ground();
    GameObject& pusher = scene.Box("Pusher", {-2, 0.5f, 0}, {1, 1, 1}, 100);
    Rigidbody& kinematic = *pusher.GetComponent<Rigidbody>();
    kinematic.SetKinematic(true);
    GameObject& crate = scene.Box("Crate", {0, 0.5f, 0});
    scene.Step(20);
    for (int i = 0; i < 50; ++i) {
        // Each target is taken from the position reached so far, so a step has to follow every
        // call. Fifty moves of 0.05 carry the pusher from -2 to 0.5; it meets the crate after the
        // first metre.
        kinematic.MovePosition(kinematic.position() + Vector3{0.05f, 0, 0});
        scene.Step();
    }
    EXPECT_NEAR(pusher.transform().position().x, 0.5f, 1e-3f);
    // The pusher's front face ends at x = 1, so a crate half a metre deep from centre to face must
    // have been moved well beyond its start at 0.
    EXPECT_GT(crate.transform().position().x, 0.9f);
}

TEST(Rigidbody, TransformMovedByTheGameTeleportsTheBody) {
    PhysicsScene scene;
    scene.Ground();
    GameObject& box = scene.Box("Box", {0, 0.5f, 0});
    scene.Step(100);
    ASSERT_TRUE(box.GetComponent<Rigidbody>()->IsSleeping());
    box.transform().SetPosition({5, 3, 0});
    scene.Step();
    EXPECT_NEAR(box.transform().position().x, 5, 1e-4f);
    EXPECT_LT(box.transform().position().y, 3);  // woken, and falling from its new place
    // One step of gravity from rest lowers the box by only about 0.004 m, so a larger drop would
    // mean it did not start from the new place.
    EXPECT_GT(box.transform().position().y, 2.9f);
}

TEST(Rigidbody, SleepAndWakeUp) {
    PhysicsScene scene;
    GameObject& box = scene.Box("Box", {0, 10, 0});
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    scene.Step();
    body.Sleep();
    EXPECT_TRUE(body.IsSleeping());
    scene.Step(10);
    // The tolerance leaves room for the 0.004 m fallen in the step before Sleep.
    EXPECT_LT(std::fabs(box.transform().position().y - 10), 0.01f);  // a sleeping body hangs where it is
    body.WakeUp();
    scene.Step(10);
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_LT(box.transform().position().y, 9.9f);
}

// Without an explicit value the centre of mass comes from the collider, here offset by 1 along y.
// The object is not rotated, so world values are simply its position plus the local centre: 10 + 1
// = 11, then 10 - 0.7 = 9.3.
TEST(Rigidbody, CentreOfMassFollowsTheCollidersUntilSet) {
    PhysicsScene scene;
    GameObject& box = scene.world.CreateObject("Box");
    box.transform().SetPosition({0, 10, 0});
    box.AddComponent<BoxCollider>().SetCenter({0, 1, 0});
    Rigidbody& body = box.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    scene.Step();
    EXPECT_EQ(body.centerOfMass(), (Vector3{0, 1, 0}));
    EXPECT_EQ(body.worldCenterOfMass(), (Vector3{0, 11, 0}));
    body.SetCenterOfMass({0, -0.7f, 0.35f});
    scene.Step();
    EXPECT_EQ(body.centerOfMass(), (Vector3{0, -0.7f, 0.35f}));
    EXPECT_EQ(body.worldCenterOfMass(), (Vector3{0, 9.3f, 0.35f}));
    EXPECT_EQ(box.transform().position(), (Vector3{0, 10, 0}));  // the object stays where it was
    // A push through the new centre moves the body without turning it.
    body.AddForceAtPosition({1, 0, 0}, body.worldCenterOfMass(), ForceMode::Impulse);
    EXPECT_LT(body.angularVelocity().magnitude(), 1e-5f);
}

TEST(Rigidbody, CollidersOfChildrenFormOneBodyAndScaleApplies) {
    PhysicsScene scene;
    scene.Ground();
    GameObject& root = scene.world.CreateObject("Dumbbell");
    root.transform().SetPosition({0, 3, 0});
    root.AddComponent<Rigidbody>();
    // The ends have no Rigidbody of their own, so their colliders attach to the root's. Placing
    // them at equal distances on both sides keeps the dumbbell level as it lands.
    for (float x : {-2.0f, 2.0f}) {
        GameObject& end = scene.world.CreateObject("End", &root.transform());
        end.transform().SetLocalPosition({x, 0, 0});
        end.transform().SetLocalScale({2, 2, 2});
        end.AddComponent<SphereCollider>().SetRadius(0.5f);  // 1 m across the scale
    }
    scene.Step(200);
    // Resting on two balls of radius 1: the root sits one metre above the ground.
    EXPECT_NEAR(root.transform().position().y, 1.0f, 0.05f);
    // The ground is not counted, since it has a collider but no Rigidbody.
    EXPECT_EQ(scene.physics.bodyCount(), 1);
}

}  // namespace
}  // namespace physics_test
