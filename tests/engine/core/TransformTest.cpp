/*
 * Checks rotation maths, the poses objects take from their parents, and the version numbers that
 * tell of changes in the hierarchy. Most poses are set on one object and read back through another
 * or through an inverse, within a small tolerance for rounding. The version checks ask only
 * whether a number moved, not by how much. The stamp test at the end is one running story, in
 * which each change starts from the state the earlier ones left.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "engine/core/World.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(MathTest, EulerAnglesApplyZThenXThenYAndReadBack) {
    // A quarter turn about y takes forward to right (left-handed, +z forward).
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    // z applies first, then x, then y.
    Quaternion q = Quaternion::Euler(30, 40, 50);
    // The rightmost factor acts first, so the z turn stands last in the product.
    Quaternion composed = Quaternion::AngleAxis(40, Vector3::up()) * Quaternion::AngleAxis(30, Vector3::right()) *
                          Quaternion::AngleAxis(50, Vector3::forward());
    EXPECT_TRUE(q == composed);
    // Angles read back between 0 and 360, so 350 and 270 must not return as -10 and -90.
    for (Vector3 e : {Vector3{30, 40, 50}, Vector3{0, 270, 0}, Vector3{350, 10, 5}, Vector3{0, 0, 0}}) {
        // The way through a quaternion and back costs precision, and the values are degrees, so
        // the tolerance is wider than the default.
        ExpectNear(Quaternion::Euler(e).eulerAngles(), e, 1e-2f);
    }
    ExpectNear(Quaternion::LookRotation(Vector3::right()) * Vector3::forward(), Vector3::right());
    EXPECT_FLOAT_EQ(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f);
}

TEST(TransformTest, WorldPoseFollowsParentsAndSurvivesReparenting) {
    World world;
    GameObject& parent = world.CreateObject("parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = world.CreateObject("child", &parent.transform());
    child.transform().SetLocalPosition({0, 0, 1});
    // The scale makes (0, 0, 1) into (0, 0, 2), the quarter turn makes that (2, 0, 0), and the
    // parent's position adds 10.
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().forward(), Vector3::right());
    ExpectNear(parent.transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    // A direction ignores scale and position, so the result has length 1 under a parent scaled by
    // 2.
    ExpectNear(parent.transform().TransformDirection(Vector3::forward()), Vector3::right());

    // With true the world pose is kept, so the doubled scale that came from the parent becomes the
    // child's own.
    child.transform().SetParent(nullptr, true);
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().lossyScale(), {2, 2, 2});
    child.transform().SetParent(&parent.transform(), false);  // keeps the local pose instead
    // The local position is carried over as it stood, so the child jumps in the world, to (10, 0,
    // -24).
    ExpectNear(child.transform().localPosition(), {12, 0, 0});

    GameObject& other = world.CreateObject("other");
    other.transform().SetPosition({0, 0, 5});
    other.transform().LookAt(Vector3{0, 0, 10});
    ExpectNear(other.transform().forward(), Vector3::forward());
    // A quarter turn about the y axis through the origin carries (0, 0, 5) to (5, 0, 0).
    other.transform().RotateAround(Vector3::zero(), Vector3::up(), 90);
    ExpectNear(other.transform().position(), {5, 0, 0});
}

TEST(TransformTest, FindSiblingsAndCycles) {
    World world;
    GameObject& root = world.CreateObject("root");
    GameObject& a = world.CreateObject("a", &root.transform());
    GameObject& b = world.CreateObject("b", &root.transform());
    GameObject& leaf = world.CreateObject("leaf", &b.transform());
    EXPECT_EQ(root.transform().Find("b/leaf"), &leaf.transform());
    EXPECT_EQ(root.transform().Find("b/none"), nullptr);
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(root.transform().GetChild(0), &b.transform());
    // Moving b to the front pushes a from 0 to 1.
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
    root.transform().SetParent(&leaf.transform());  // would make a cycle: refused
    EXPECT_EQ(root.transform().parent(), nullptr);
    EXPECT_TRUE(leaf.transform().IsChildOf(root.transform()));
    std::uint64_t before = leaf.transform().version();
    root.transform().SetPosition({1, 2, 3});
    EXPECT_GT(leaf.transform().version(), before);  // a parent's move counts as the child's
}

}  // namespace

namespace {
// An empty component, so adding it or switching it off changes nothing else that the stamp could
// react to.
class Tag : public Component {};
}  // namespace

// The subtree stamp moves with every change a walk over the subtree would see, and only then.
TEST(TransformTest, TheSubtreeStampMovesWithWhatAWalkWouldSee) {
    World world;
    GameObject& root = world.CreateObject("root");
    GameObject& child = world.CreateObject("child", &root.transform());
    GameObject& hidden = world.CreateObject("hidden", &child.transform());
    GameObject& below = world.CreateObject("below", &hidden.transform());
    // Made inactive before the first stamp is read, so the object below it starts out of the
    // walk's reach.
    hidden.SetActive(false);
    auto stamp = [&] { return root.transform().subtreeVersion(); };
    // The order matters. The Tag added in one case is switched off in the next, hidden must stay
    // inactive until its own case, and child has to exist until it is destroyed near the end.
    const struct {
        const char* what;
        std::function<void()> change;
        bool seen;
    } cases[] = {
        {"a child moves", [&] { child.transform().SetLocalPosition({1, 0, 0}); }, true},
        {"the root itself moves", [&] { root.transform().SetLocalScale({2, 2, 2}); }, true},
        {"a component comes", [&] { child.AddComponent<Tag>(); }, true},
        {"a component is switched off", [&] { child.GetComponent<Tag>()->SetEnabled(false); }, true},
        {"something moves below an inactive object", [&] { below.transform().SetLocalPosition({0, 3, 0}); }, false},
        {"the inactive object comes back", [&] { hidden.SetActive(true); }, true},
        {"siblings are reordered", [&] { world.CreateObject("second", &child.transform()).transform().SetAsFirstSibling(); }, true},
        {"a child leaves", [&] { hidden.transform().SetParent(nullptr); }, true},
        {"the one that left moves", [&] { hidden.transform().SetLocalPosition({5, 5, 5}); }, false},
        {"a child is destroyed", [&] { world.Destroy(child); }, true},
        {"nothing", [] {}, false},
    };
    for (const auto& c : cases) {
        // Read afresh for each case, so a move of the stamp belongs to that change alone. No frame
        // runs in between, so even the destroyed child must show at once.
        const std::uint64_t before = stamp();
        c.change();
        EXPECT_EQ(stamp() != before, c.seen) << c.what;
    }
}
