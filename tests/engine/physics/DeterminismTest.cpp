/*
 * Runs one crowded scene twice and demands the same final poses with no tolerance. RunPile builds
 * a fresh world on each call, steps it and returns the poses in the order the bodies were made, so
 * index i means the same body in both runs. The test then compares the two lists entry by entry,
 * and finally checks that the pile really fell.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PhysicsScene.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"

namespace physics_test {
namespace {

struct Pose {
    Vector3 position;
    Quaternion rotation;
};

// A pile of boxes, balls and hulls with a hinged flap, stepped from the same start.
std::vector<Pose> RunPile(int steps) {
    PhysicsScene scene;
    scene.Ground();
    std::vector<GameObject*> bodies;
    // Heights go from 1 to 24.4 in steps of 0.6, so the bodies land one after another. Free fall
    // from 24.4 takes about 2.2 s, which fits in the 150 steps of 0.02 s (3 s) the test runs.
    for (int i = 0; i < 40; ++i) {
        Vector3 at{static_cast<float>(i % 4) * 0.7f, 1.0f + static_cast<float>(i) * 0.6f, static_cast<float>(i % 3) * 0.5f};
        GameObject& object = i % 3 == 0 ? scene.Ball("Ball", at, 0.35f) : scene.Box("Box", at, {0.8f, 0.5f, 0.6f});
        object.transform().SetRotation(Quaternion::Euler(static_cast<float>(i) * 17, static_cast<float>(i) * 31, 0));
        bodies.push_back(&object);
    }
    for (int i = 0; i < 10; ++i) {
        GameObject& hull = scene.world.CreateObject("Hull");
        hull.transform().SetPosition({-3, 1.0f + static_cast<float>(i), 0});
        const Vector3 points[] = {{0, 0, 0}, {1, 0, 0.2f}, {0.1f, 0.9f, 0}, {0, 0.2f, 1}, {0.7f, 0.6f, 0.6f}};
        hull.AddComponent<MeshCollider>().SetConvexPoints(points);
        hull.AddComponent<Rigidbody>();
        bodies.push_back(&hull);
    }
    GameObject& flap = scene.Box("Flap", {2, 3, 2}, {2, 0.1f, 1});
    flap.AddComponent<HingeJoint>().SetAxis({0, 0, 1});
    bodies.push_back(&flap);
    scene.Step(steps);
    std::vector<Pose> poses;
    for (GameObject* object : bodies) poses.push_back({object->transform().position(), object->transform().rotation()});
    return poses;
}

TEST(Determinism, TheSameSceneFromTheSameStartEndsBitForBitTheSame) {
    std::vector<Pose> first = RunPile(150);
    std::vector<Pose> second = RunPile(150);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_TRUE(ExactlyEqual(first[i].position, second[i].position)) << i << ": " << first[i].position << " vs "
                                                                        << second[i].position;
        const Quaternion& a = first[i].rotation;
        const Quaternion& b = second[i].rotation;
        // Plain == on each component: a difference in the last bit fails, and so does a NaN, which
        // is unequal even to itself.
        EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w) << i;
    }
    // And the pile did move (the comparison is not of untouched start poses).
    EXPECT_LT(first.front().position.y, 1.0f);
}

}  // namespace
}  // namespace physics_test
