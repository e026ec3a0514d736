/*
 * Checks that colliders and bodies stay matched when the object tree changes after physics has
 * already run. Each test builds a scene, steps it, then adds, destroys, moves, re-parents or
 * rescales something and steps again, because the change is looked for in the simulation and not
 * just in the components. Results are read as resting heights, which give away a collider's size
 * and owner, or as rays aimed where a shape should or should not be. The last test covers a mesh
 * with a bad index instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "PhysicsScene.h"
#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

namespace physics_test {
namespace {

TEST(Hierarchy, ABodyAddedToAStaticColliderTakesItOver) {
    PhysicsScene scene;
    scene.Ground();
    GameObject& seat = scene.world.CreateObject("Seat");
    seat.transform().SetPosition({0, 3, 0});
    seat.AddComponent<BoxCollider>();
    scene.Step(10);
    EXPECT_FLOAT_EQ(seat.transform().position().y, 3);  // static so far
    seat.AddComponent<Rigidbody>();
    scene.Step(100);
    // The box is one unit high, so resting on the ground at y = 0 puts its centre at 0.5.
    EXPECT_NEAR(seat.transform().position().y, 0.5f, 0.05f);
    // One, not two: the ground has a collider but no Rigidbody and is not counted.
    EXPECT_EQ(scene.physics.bodyCount(), 1);
}

TEST(Hierarchy, ColliderLeftByItsBodyBecomesStatic) {
    PhysicsScene scene;
    scene.Ground();
    GameObject& crate = scene.Box("Crate", {0, 0.5f, 0});
    scene.Step(20);
    scene.world.Destroy(*crate.GetComponent<Rigidbody>());
    scene.Step(2);
    EXPECT_EQ(scene.physics.bodyCount(), 0);
    GameObject& ball = scene.Ball("Ball", {0, 3, 0});
    scene.Step(100);
    // The crate's top is at 1 and the ball's radius is 0.5, hence 1.5. Had the collider vanished
    // with its body, the ball would rest at 0.5.
    EXPECT_NEAR(ball.transform().position().y, 1.5f, 0.05f);  // resting on the crate, now part of the scenery
}

TEST(Hierarchy, CollidersAddedLaterJoinTheBodyAndMovedChildrenFollow) {
    PhysicsScene scene;
    GameObject& vehicle = scene.world.CreateObject("Vehicle");
    Rigidbody& body = vehicle.AddComponent<Rigidbody>();
    // There is no ground in this scene. Kinematic keeps the vehicle at the origin, so the fixed
    // rays below still line up.
    body.SetKinematic(true);
    vehicle.AddComponent<BoxCollider>();
    scene.Step();
    GameObject& blade = scene.world.CreateObject("Blade", &vehicle.transform());
    blade.transform().SetLocalPosition({0, 0, 3});
    // With depth 0.2 at z = 3 the blade covers z from 2.9 to 3.1, well clear of the vehicle's own
    // box, so a ray down at z = 3 can meet only the blade.
    blade.AddComponent<BoxCollider>().SetSize({2, 1, 0.2f});
    scene.Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 3}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Blade");
    EXPECT_EQ(hit.rigidbody, &body);
    // The blade frame slides back within its body: the compound follows at the next step.
    blade.transform().SetLocalPosition({0, 0, 2.5f});
    scene.Step();
    // At z = 2.5 the blade covers 2.4 to 2.6, so a hit here would mean its old shape was left
    // behind.
    EXPECT_FALSE(Physics::Raycast({0, 5, 3}, {0, -1, 0}, hit, 10, Physics::AllLayers));
    ASSERT_TRUE(Physics::Raycast({0, 5, 2.5f}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Blade");
}

TEST(Hierarchy, AChildColliderMovedUnderAnotherBodyJoinsIt) {
    PhysicsScene scene;
    GameObject& first = scene.Box("First", {0, 10, 0});
    GameObject& second = scene.Box("Second", {10, 10, 0});
    for (GameObject* box : {&first, &second}) box->GetComponent<Rigidbody>()->SetKinematic(true);
    GameObject& hook = scene.world.CreateObject("Hook", &first.transform());
    // Puts the hook at world height 8, below the box that spans 9.5 to 10.5, so the level rays at
    // y = 8 meet the hook alone.
    hook.transform().SetLocalPosition({0, -2, 0});
    hook.AddComponent<SphereCollider>();
    scene.Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 8, 5}, {0, 0, -1}, hit));
    EXPECT_EQ(hit.rigidbody, first.GetComponent<Rigidbody>());
    // The false keeps the local offset (0, -2, 0) and not the world position, so the hook jumps to
    // (10, 8, 0) under its new parent.
    hook.transform().SetParent(&second.transform(), false);
    scene.Step();
    ASSERT_TRUE(Physics::Raycast({10, 8, 5}, {0, 0, -1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Hook");
    EXPECT_EQ(hit.rigidbody, second.GetComponent<Rigidbody>());
    EXPECT_FALSE(Physics::Raycast({0, 8, 5}, {0, 0, -1}, hit, 10));
}

TEST(Hierarchy, ShrinkingABodyShrinksItsCollider) {
    // A hull fragment fading out by scale, as debris does.
    PhysicsScene scene;
    scene.Ground();
    GameObject& fragment = scene.world.CreateObject("Fragment");
    fragment.transform().SetPosition({0, 1, 0});
    const Vector3 cube[] = {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                            {-1, -1, 1},  {1, -1, 1},  {-1, 1, 1},  {1, 1, 1}};
    fragment.AddComponent<MeshCollider>().SetConvexPoints(cube);
    fragment.AddComponent<Rigidbody>();
    scene.Step(100);
    EXPECT_NEAR(fragment.transform().position().y, 1.0f, 0.05f);
    for (int i = 0; i < 50; ++i) {
        // Goes from 0.985 down to 1 - 0.015 * 50 = 0.25 with a step after each change, so the body
        // must follow many small rescales while it rests on the ground.
        float scale = 1 - 0.015f * static_cast<float>(i + 1);
        fragment.transform().SetLocalScale({scale, scale, scale});
        scene.Step();
    }
    scene.Step(50);
    EXPECT_NEAR(fragment.transform().position().y, 0.25f, 0.05f);  // a quarter-size cube rests lower
}

// A ball growing step by step (its own size, rescaled in place) and one of the same size beside it that keeps
// its size: each rests on its own radius.
TEST(Hierarchy, GrowingBallRestsHigherWhileItsTwinKeepsItsSize) {
    PhysicsScene scene;
    scene.Ground();
    GameObject& growing = scene.Ball("Growing", {0, 0.5f, 0});
    GameObject& twin = scene.Ball("Twin", {3, 0.5f, 0});
    scene.Step(50);
    for (int i = 0; i < 50; ++i) {
        // Ends at 1 + 0.02 * 50 = 2, so the radius grows from 0.5 to 1. The twin's near side is at
        // x = 2.5, so the two never touch.
        float scale = 1 + 0.02f * static_cast<float>(i + 1);
        growing.transform().SetLocalScale({scale, scale, scale});
        scene.Step();
    }
    scene.Step(50);
    EXPECT_NEAR(growing.transform().position().y, 1.0f, 0.05f);  // twice the radius
    EXPECT_NEAR(twin.transform().position().y, 0.5f, 0.05f);
}

TEST(Hierarchy, BadTriangleMeshIsReportedAndStillCollides) {
    PhysicsScene scene;
    std::string logged;
    // The sink is shared by the whole process and holds a reference to the local string, so the
    // previous one has to be put back before this test returns. The checks in between are EXPECT,
    // which do not leave early.
    Log::Sink previous = Log::SetSink([&](LogLevel, std::string_view line) { logged += std::string(line); });
    GameObject& floor = scene.world.CreateObject("BrokenFloor");
    floor.AddComponent<MeshCollider>().SetMesh(
        CollisionMesh::FromTriangles({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 7}));
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
    Log::SetSink(previous);
    EXPECT_NE(logged.find("BrokenFloor"), std::string::npos);
    EXPECT_NE(logged.find("out of range"), std::string::npos);
}

}  // namespace
}  // namespace physics_test
