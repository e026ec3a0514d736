/*
 * Checks the scene queries (rays and spheres) and the collision filters against small hand-placed
 * scenes whose answers follow from simple geometry. The query tests never step the simulation, so
 * objects stay where they are put and a collider must be visible to a query as soon as it is
 * added. The filter tests instead set an ignore rule, step, and read the outcome from how far a
 * box has fallen. Results that may come in any order are turned into sorted name lists before they
 * are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsScene.h"
#include "engine/core/Layers.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

namespace physics_test {
namespace {

constexpr int kWallLayer = 20;

// A column of things above the ground at x = 0: a trigger at y = 6, a static wall box at y = 4 (layer 20), a
// body at y = 2, the ground below.
struct QueryScene : PhysicsScene {
    GameObject& ground = Ground();
    GameObject& body = Box("Body", {0, 2, 0});
    GameObject& wall = world.CreateObject("Wall");
    GameObject& zone = world.CreateObject("Zone");
    QueryScene() {
        body.GetComponent<Rigidbody>()->SetKinematic(true);
        wall.transform().SetPosition({0, 4, 0});
        wall.layer = kWallLayer;
        wall.AddComponent<BoxCollider>();
        zone.transform().SetPosition({0, 6, 0});
        zone.AddComponent<BoxCollider>().SetTrigger(true);
    }
};

// Sorting makes the comparison independent of the order in which hits are reported. Duplicates are
// kept on purpose: a collider reported twice yields its name twice and fails the test.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const RaycastHit& hit : hits) names.push_back(hit.collider->gameObject().name);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (const Collider* collider : colliders) names.push_back(collider->gameObject().name);
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Queries, RaycastFindsTheNearestHitWithItsPointNormalAndOwner) {
    QueryScene scene;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Zone");  // triggers count by default
    // The wall is a unit box centred at y = 4, so its top face is at 4.5 and the ray from y = 10
    // travels 5.5 to reach it.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 100, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name, "Wall");
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    // Without a Rigidbody the hit's transform is that of the collider's own object; under a body
    // it is the body's, as the compound test below shows.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, &scene.wall.transform());

    // Clearing bit 20 of the mask removes the wall, and the ray goes on to the body behind it.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 100, ~(1 << kWallLayer),
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name, "Body");
    EXPECT_EQ(hit.rigidbody, scene.body.GetComponent<Rigidbody>());
    // A range of 3 ends at y = 7, while the highest box, the zone, has its top at 6.5. The next
    // ray points upwards, away from everything.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 3, Physics::AllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, 1, 0}));
}

TEST(Queries, RaycastAllReportsEveryColliderOnceWithinMaskAndTriggerChoice) {
    QueryScene scene;
    EXPECT_EQ(Names(Physics::RaycastAll({0, 10, 0}, {0, -1, 0})),
              (std::vector<std::string>{"Body", "Ground", "Wall", "Zone"}));
    EXPECT_EQ(Names(Physics::RaycastAll({0, 10, 0}, {0, -1, 0}, 100, ~(1 << kWallLayer),
                                        QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"Body", "Ground"}));
    // This changes what a query does when it is given no trigger choice. An explicit Collide, as
    // in the last check, still overrides it.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(Names(Physics::RaycastAll({0, 10, 0}, {0, -1, 0})), (std::vector<std::string>{"Body", "Ground", "Wall"}));
    EXPECT_EQ(Names(Physics::RaycastAll({0, 10, 0}, {0, -1, 0}, 100, Physics::AllLayers,
                                        QueryTriggerInteraction::Collide)),
              (std::vector<std::string>{"Body", "Ground", "Wall", "Zone"}));
}

// At y = 3 the sphere sits midway between the body's top at 2.5 and the wall's bottom at 3.5, so
// radius 0.6 reaches both and 0.4 neither. At y = 5 the same gap of 0.5 separates it from the wall
// and the zone.
TEST(Queries, OverlapSphereFindsCollidersTouchingIt) {
    QueryScene scene;
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 3, 0}, 0.6f)), (std::vector<std::string>{"Body", "Wall"}));
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 3, 0}, 0.4f)), (std::vector<std::string>{}));
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 5, 0}, 0.6f, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"Wall"}));
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 5, 0}, 0.6f)), (std::vector<std::string>{"Wall", "Zone"}));
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 5, 0}, 0.6f, ~(1 << kWallLayer))), (std::vector<std::string>{"Zone"}));
}

// No step runs between the changes and the rays, so a query has to take up added and disabled
// colliders by itself.
TEST(Queries, SeeCollidersMadeThisFrameButNotDisabledOnes) {
    PhysicsScene scene;
    GameObject& box = scene.world.CreateObject("Fresh");
    box.AddComponent<BoxCollider>();
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
    box.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
}

// Two child colliders share the root's body, yet each is hit and filtered as itself: the hit names
// the child's collider, while its rigidbody and transform are the root's.
TEST(Queries, CompoundPartsAnswerForThemselves) {
    PhysicsScene scene;
    GameObject& root = scene.world.CreateObject("Root");
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.SetKinematic(true);
    GameObject& left = scene.world.CreateObject("Left", &root.transform());
    left.transform().SetLocalPosition({-3, 0, 0});
    left.AddComponent<BoxCollider>();
    GameObject& right = scene.world.CreateObject("Right", &root.transform());
    right.transform().SetLocalPosition({3, 0, 0});
    right.layer = kWallLayer;
    right.AddComponent<CapsuleCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, right.GetComponent<Collider>());
    EXPECT_EQ(hit.rigidbody, &body);
    EXPECT_EQ(hit.transform, &root.transform());
    EXPECT_NEAR(hit.point.y, 1, 1e-3f);  // a capsule two high along y
    // The mask is tested against the child's layer 20. The root never gets that layer, so
    // filtering by the root would wrongly let this ray hit.
    EXPECT_FALSE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, 10, ~(1 << kWallLayer)));
    // The sphere spans x from -2.6 to 0.6: it just enters the left box, whose near face is at
    // -2.5, and stays clear of the capsule at x = 3.
    EXPECT_EQ(Names(Physics::OverlapSphere({-1, 0, 0}, 1.6f)), (std::vector<std::string>{"Left"}));
}

TEST(Queries, MeshCollidersAreHitOnTheirTrianglesOrHull) {
    PhysicsScene scene;
    GameObject& floor = scene.world.CreateObject("Floor");
    // The indices wind both triangles so that their normals point up, towards the ray. The ray at
    // x = z = 1 meets the diagonal that the two triangles share, so it also shows that nothing
    // slips through the seam.
    floor.AddComponent<MeshCollider>().SetMesh(
        CollisionMesh::FromTriangles({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2}));
    GameObject& rock = scene.world.CreateObject("Rock");
    rock.transform().SetPosition({20, 0, 0});
    const Vector3 tetra[] = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 2}};
    rock.AddComponent<MeshCollider>().SetConvexPoints(tetra);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 3, 1}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Floor");
    EXPECT_NEAR(hit.point.y, 0, 1e-3f);
    // In the rock's local space the slanted face is x + y + z = 2, so at x = z = 0.2 its height is
    // 2 - 0.4 = 1.6. The floor ends at x = 5 and cannot answer here.
    ASSERT_TRUE(Physics::Raycast({20.2f, 5, 0.2f}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Rock");
    EXPECT_NEAR(hit.point.y, 1.6f, 0.05f);  // the slanted face above (0.2, 0.2)
}

TEST(Queries, IgnoredPairsPassThroughEachOther) {
    PhysicsScene scene;
    GameObject& ground = scene.Ground();
    GameObject& ghost = scene.Box("Ghost", {0, 1, 0});
    GameObject& solid = scene.Box("Solid", {3, 1, 0});
    Physics::IgnoreCollision(*ghost.GetComponent<Collider>(), *ground.GetComponent<Collider>());
    // The arguments are swapped compared with the call above, because an ignored pair has no
    // order.
    EXPECT_TRUE(Physics::GetIgnoreCollision(*ground.GetComponent<Collider>(), *ghost.GetComponent<Collider>()));
    // Fifty steps are one second, enough for a free fall of about 4.9 m; the solid box shows that
    // the ground still holds others.
    scene.Step(50);
    EXPECT_LT(ghost.transform().position().y, -2);
    EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.05f);
    // Undone, the pair collides again.
    Physics::IgnoreCollision(*ghost.GetComponent<Collider>(), *ground.GetComponent<Collider>(), false);
    ghost.transform().SetPosition({0, 1, 0});
    // After a second of falling the ghost moves at nearly 10 m/s, so its speed is cleared to make
    // the second drop start from rest.
    ghost.GetComponent<Rigidbody>()->SetVelocity({});
    scene.Step(50);
    EXPECT_NEAR(ghost.transform().position().y, 0.5f, 0.05f);
}

// The ignore rule belongs to a pair of colliders, not to the whole body. The root must fall 1.5 m
// until the high box, centred on it, rests at y = 0.5; if the low box still collided, the root
// would stop at 1.5. Frozen rotation keeps the column upright.
TEST(Queries, IgnoringOneColliderOfACompoundLeavesTheOthersSolid) {
    PhysicsScene scene;
    GameObject& ground = scene.Ground();
    GameObject& root = scene.world.CreateObject("Root");
    root.transform().SetPosition({0, 2, 0});
    root.AddComponent<Rigidbody>().SetConstraints(RigidbodyConstraints::FreezeRotation);
    GameObject& low = scene.world.CreateObject("Low", &root.transform());
    low.transform().SetLocalPosition({0, -1, 0});
    low.AddComponent<BoxCollider>();
    GameObject& high = scene.world.CreateObject("High", &root.transform());
    high.AddComponent<BoxCollider>();
    Physics::IgnoreCollision(*low.GetComponent<Collider>(), *ground.GetComponent<Collider>());
    scene.Step(150);
    // The low box sinks into the ground; the high one stands on it.
    EXPECT_NEAR(high.transform().position().y, 0.5f, 0.06f);
}

TEST(Queries, LayerMatrixDecidesWhichLayersCollide) {
    PhysicsScene scene;
    scene.Ground();
    GameObject& box = scene.Box("Box", {0, 1, 0});
    box.layer = kWallLayer;
    // The rule works in both directions, which the swapped query below confirms. The ground is on
    // layer 0, so the box on layer 20 falls through it.
    Physics::IgnoreLayerCollision(0, kWallLayer);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kWallLayer, 0));
    scene.Step(50);
    EXPECT_LT(box.transform().position().y, -2);
    // Moving to a colliding layer takes effect at the next step.
    box.transform().SetPosition({0, 1, 0});
    box.GetComponent<Rigidbody>()->SetVelocity({});
    box.layer = 0;
    scene.Step(60);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace physics_test
