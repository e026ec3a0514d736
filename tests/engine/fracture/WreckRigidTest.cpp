/*
 * Follows a breakable body through its life: taking damage, waking, breaking, and leaving pieces
 * that fly, fade and return to the pool. Most tests build a block, set its fields, run a frame to
 * initialize it, and then strike it by ApplyDamage or break it outright by Demolish. The damage
 * and event tests read the result at once, since a break happens within the call. The tests of
 * fading and sleeping count frames of 0.02 s instead. Two helpers measure what a piece draws and
 * what it collides with, so that both can be held against the volume of the whole body.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FractureScene.h"
#include "engine/core/ContentError.h"
#include "engine/core/Template.h"
#include "engine/core/Value.h"
#include "engine/fracture/ConvexPolytope.h"
#include "engine/render/Mesh.h"
#include "support/LogCapture.h"

namespace fracture_test {
namespace {

// The volume the fragment's drawing encloses (a closed mesh: the sum of its triangles' cones from the origin).
float DrawnVolume(const GameObject& fragment) {
    // A piece carries its drawing on its first child, not on its own object.
    auto* renderer = fragment.transform().GetChild(0)->gameObject().GetComponent<MeshRenderer>();
    const Mesh& mesh = *renderer->sharedMesh();
    double volume = 0;
    for (std::size_t i = 0; i + 2 < mesh.indices().size(); i += 3) {
        const Vector3 a = mesh.vertices()[mesh.indices()[i]].position;
        const Vector3 b = mesh.vertices()[mesh.indices()[i + 1]].position;
        const Vector3 c = mesh.vertices()[mesh.indices()[i + 2]].position;
        // Each triangle and the origin span a tetrahedron of signed volume. Those facing the
        // origin count as negative, so what lies outside the mesh cancels out. This holds only for
        // a closed mesh with its triangles wound outwards.
        volume += Vector3::Dot(a, Vector3::Cross(b, c)) / 6.0;
    }
    return static_cast<float>(volume);
}

// The collider's volume: a little less than the drawing (it lies just inside it).
float HullVolume(const GameObject& fragment) {
    const auto* hull = fragment.GetComponent<MeshCollider>();
    ConvexPolytope shape;
    // A piece without a usable hull counts as 0, so it shows up as missing volume in the caller's
    // sum.
    if (!hull || !hull->mesh() || !shape.MakeHull(hull->mesh()->vertices)) return 0;
    return shape.Volume();
}

TEST(WreckRigid, DamageAddsUpBelowTheMaximumAndBreaksTheBodyOnceAtIt) {
    FractureScene scene;
    DemolitionLog log;
    WreckRigid& block = scene.Block("Block", {0, 0, 0}, {2, 3, 2}, WreckObjectType::Mesh, 100);
    scene.Step();
    const Vector3 hit{1, 1.5f, 0};
    EXPECT_FALSE(block.ApplyDamage(40, hit));
    // 40 + 59.5 leaves the block half a point short of its maximum of 100. The last half point
    // then reaches it exactly, which is enough.
    EXPECT_FALSE(block.ApplyDamage(59.5f, hit));
    EXPECT_FLOAT_EQ(block.damage(), 99.5f);
    EXPECT_FALSE(block.demolished());
    EXPECT_FLOAT_EQ(block.integrity(), 100);
    EXPECT_TRUE(log.bodies.empty());
    EXPECT_TRUE(scene.Fragments().empty());

    EXPECT_TRUE(block.ApplyDamage(0.5f, hit));
    EXPECT_TRUE(block.demolished());
    EXPECT_FLOAT_EQ(block.integrity(), 0);
    ASSERT_EQ(log.bodies.size(), 1u);
    EXPECT_EQ(log.bodies.front(), &block);
    // Kept to show at the end that later blows and a frame add no pieces.
    const std::size_t pieces = scene.Fragments().size();
    EXPECT_GE(pieces, 4u);
    // The whole body has left the simulation and the picture; its object (and what the game put on it) stays.
    EXPECT_FALSE(block.GetComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(block.GetComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(block.gameObject().activeInHierarchy());

    // Once broken, more damage breaks nothing more and tells no one again.
    EXPECT_FALSE(block.ApplyDamage(1000, hit));
    EXPECT_FALSE(block.Demolish(hit));
    scene.Step();
    EXPECT_EQ(log.bodies.size(), 1u);
    EXPECT_EQ(scene.Fragments().size(), pieces);
}

TEST(WreckRigid, DamageIsIgnoredWhenDisabledNotPositiveOrOnABodyThatNeverBreaks) {
    FractureScene scene;
    DemolitionLog log;
    WreckRigid& off = scene.Block("Off", {0, 0, 0}, {1, 1, 1});
    off.damageEnabled = false;
    WreckRigid& never = scene.Block("Never", {4, 0, 0}, {1, 1, 1});
    // Such a body still adds up its damage, to 500 here against a maximum of 100, but does not
    // break.
    never.demolitionType = WreckDemolition::None;
    scene.Step();
    off.ApplyDamage(500, {0, 0.5f, 0});
    never.ApplyDamage(500, {4, 0.5f, 0});
    never.ApplyDamage(-5, {4, 0.5f, 0});
    // Neither the negative amount nor the NaN may change the sum. A NaN that got in would stay
    // there, since adding to it gives NaN again.
    never.ApplyDamage(std::nanf(""), {4, 0.5f, 0});
    EXPECT_FLOAT_EQ(off.damage(), 0);
    EXPECT_FLOAT_EQ(never.damage(), 500);
    EXPECT_FALSE(off.demolished() || never.demolished());
    EXPECT_TRUE(log.bodies.empty());
    // The largest possible blow (a scripted collapse's) adds up without overflowing.
    never.ApplyDamage(3.4028235e38f, {4, 0.5f, 0});
    // The second blow matters: two of the largest floats added together would give infinity
    // without a limit.
    never.ApplyDamage(3.4028235e38f, {4, 0.5f, 0});
    EXPECT_TRUE(std::isfinite(never.damage()));
}

TEST(WreckRigid, ActivationDamageWakesASleepingOrInactiveBodyAndLessDoesNot) {
    for (WreckSimulation simulation : {WreckSimulation::Sleeping, WreckSimulation::Inactive}) {
        FractureScene scene;
        WreckRigid& block = scene.Block("Block", {0, 0, 0}, {2, 2, 2}, WreckObjectType::Mesh, 100);
        block.simulationType = simulation;
        block.activationDamage = 50;
        // Lets the body enter its starting state. A sleeping body is not kinematic, and an
        // inactive one is kinematic and does not report sleep, so one flag can set the expected
        // values for both kinds.
        scene.Step(3);
        Rigidbody& body = *block.GetComponent<Rigidbody>();
        const bool sleeping = simulation == WreckSimulation::Sleeping;
        EXPECT_EQ(body.IsSleeping(), sleeping);
        EXPECT_EQ(body.isKinematic(), !sleeping);
        block.ApplyDamage(49, {1, 1, 0});
        scene.Step();
        EXPECT_FALSE(block.activated());
        EXPECT_EQ(body.IsSleeping(), sleeping);
        EXPECT_EQ(body.isKinematic(), !sleeping);
        // 49 + 1 reaches the activation damage of 50, so the sum wakes the body and not the size
        // of one blow. It is still below the maximum of 100, so the block stays whole.
        block.ApplyDamage(1, {1, 1, 0});
        scene.Step();
        EXPECT_TRUE(block.activated());
        EXPECT_FALSE(body.IsSleeping()) << static_cast<int>(simulation);
        EXPECT_FALSE(body.isKinematic());
        EXPECT_FALSE(block.demolished());
    }
}

TEST(WreckRigid, APropWithMaximumDamageOneBreaksOnTheFirstDamageOfOneIntoAFewPieces) {
    FractureScene scene;
    DemolitionLog log;
    WreckRigid& crate = scene.Block("Crate", {0, 0, 0}, {0.8f, 0.8f, 0.8f}, WreckObjectType::Mesh, 1);
    crate.activationDamage = 1;
    scene.Step();
    // Half a point is below the maximum of 1 and breaks nothing; the next blow brings the sum to
    // 1.5.
    EXPECT_FALSE(crate.ApplyDamage(0.5f, {0.4f, 0.4f, 0}));
    EXPECT_TRUE(crate.ApplyDamage(1, {0.4f, 0.4f, 0}));
    EXPECT_EQ(log.CountOf(crate), 1);
    const std::size_t pieces = scene.Fragments().size();
    // A crate of 0.8 should give a handful of pieces, not one and not a cloud.
    EXPECT_GE(pieces, 3u);
    EXPECT_LE(pieces, 8u);
}

// Its drawn and solid parts go when it shatters; a child with a body of its own (a sign hung on it) is not one.
TEST(WreckRigid, ShatteringHidesItsPartsButNotAChildWithItsOwnBody) {
    FractureScene scene;
    WreckRigid& wall = scene.Block("Wall", {0, 0, 0}, {4, 3, 1});
    // Has a collider but no body, so it counts as a part of the wall and goes with it.
    GameObject& trim = scene.world.CreateObject("Trim", &wall.transform());
    auto& trimCollider = trim.AddComponent<BoxCollider>();
    GameObject& sign = scene.world.CreateObject("Sign", &wall.transform());
    sign.transform().SetPosition({0, 2, 0.8f});
    // Its own body makes the sign a separate thing although it is a child of the wall.
    sign.AddComponent<Rigidbody>().SetKinematic(true);
    auto& signCollider = sign.AddComponent<BoxCollider>();
    // The board has no body itself. It is spared because it hangs under the sign, so the search
    // for parts has to stop at a child with a body and not merely pass over it.
    GameObject& board = scene.world.CreateObject("Board", &sign.transform());
    auto& boardDrawing = board.AddComponent<MeshRenderer>();
    scene.Step();
    ASSERT_TRUE(wall.Demolish({0, 1, 0}));
    EXPECT_FALSE(wall.GetComponent<Collider>()->enabled());
    EXPECT_FALSE(wall.GetComponent<MeshRenderer>()->enabled());
    EXPECT_FALSE(trimCollider.enabled());
    EXPECT_TRUE(signCollider.enabled());
    EXPECT_TRUE(boardDrawing.enabled());
}

TEST(WreckRigid, PieceCountFollowsTheSize) {
    struct Case {
        Vector3 size;
        int least, most;
    };
    // The two ends are exact: the half-unit cube gives 4 pieces and the tower 64. Between them
    // only a range is fixed, so the rule may be tuned a little without breaking the test.
    const Case cases[] = {{{0.5f, 0.5f, 0.5f}, 4, 4}, {{1, 1, 1}, 5, 8}, {{3, 3, 3}, 14, 24}, {{10, 30, 10}, 64, 64}};
    for (const Case& c : cases) {
        FractureScene scene;
        WreckRigid& block = scene.Block("Block", {0, 0, 0}, c.size);
        // The count depends on the measured volume, so the body is initialized first; no frame is
        // needed.
        block.Initialize();
        EXPECT_GE(block.PieceCount(), c.least) << c.size;
        EXPECT_LE(block.PieceCount(), c.most) << c.size;
    }
}

TEST(WreckRigid, FragmentsFillTheBodysVolumeAndShareItsMass) {
    // Cutting at the break and cutting beforehand must give the same total volume and mass.
    for (WreckDemolition kind : {WreckDemolition::Runtime, WreckDemolition::Prefracture}) {
        FractureScene scene;
        // The sides multiply to 3000 and the mass is 3000 too, so both sums below have the same
        // target and the same 1 % tolerance.
        WreckRigid& block = scene.Block("Tower", {0, 0, 0}, {10, 30, 10}, WreckObjectType::Mesh, 100, 3000);
        block.GetComponent<MeshRenderer>()->mesh = "box";  // plain walls: the drawing is the closed cell
        block.demolitionType = kind;
        scene.Step();
        ASSERT_TRUE(block.Demolish({5, 4, 1}));
        float volume = 0, colliders = 0, mass = 0;
        for (GameObject* fragment : scene.Fragments()) {
            volume += DrawnVolume(*fragment);
            colliders += HullVolume(*fragment);
            mass += fragment->GetComponent<Rigidbody>()->mass();
        }
        EXPECT_EQ(scene.Fragments().size(), 64u);
        EXPECT_NEAR(volume, 3000.0f, 30.0f) << static_cast<int>(kind);
        EXPECT_NEAR(mass, 3000.0f, 30.0f);
        // Colliders lie just inside the drawing, so their sum must be smaller, but a loss of more
        // than a tenth would leave visible gaps between resting pieces.
        EXPECT_LT(colliders, volume);
        EXPECT_GT(colliders, volume * 0.9f);
    }
}

TEST(WreckRigid, FragmentsInheritTheMotionAndFlyAwayFromTheHit) {
    FractureScene scene;
    WreckRigid& block = scene.Block("Block", {0, 5, 0}, {2, 2, 2});
    // With no push and no gravity, the body's own speed of 6 is all that the pieces can have.
    block.pushSpeed = 0;
    Rigidbody& body = *block.GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetVelocity({6, 0, 0});
    scene.Step();
    ASSERT_TRUE(block.Demolish({1, 6, 0}));
    for (GameObject* fragment : scene.Fragments()) {
        EXPECT_NEAR(fragment->GetComponent<Rigidbody>()->velocity().x, 6, 0.01f);
    }

    FractureScene pushed;
    WreckRigid& wall = pushed.Block("Wall", {0, 0, 0}, {4, 4, 1});
    wall.pushSpeed = 3;
    pushed.Step();
    // The hit is at z = -0.5, so away from it is towards +z.
    ASSERT_TRUE(wall.Demolish({0, 2, -0.5f}));  // struck on its front (-z) side
    float away = 0;
    for (GameObject* fragment : pushed.Fragments()) away += fragment->GetComponent<Rigidbody>()->velocity().z;
    // The mean is tested because a single piece may fly sideways; with a push of 3 it must be
    // above 1.
    EXPECT_GT(away / static_cast<float>(pushed.Fragments().size()), 1.0f);
}

TEST(WreckRigid, FragmentsShowTheOutsideColourAndADarkerInside) {
    FractureScene scene;
    WreckRigid& block = scene.Block("Block", {0, 0, 0}, {3, 6, 3});
    scene.Step();
    ASSERT_TRUE(block.Demolish({1.5f, 3, 0}));
    int tinted = 0, inner = 0, glass = 0;
    for (GameObject* fragment : scene.Fragments()) {
        auto* renderer = fragment->transform().GetChild(0)->gameObject().GetComponent<MeshRenderer>();
        ASSERT_TRUE(renderer && renderer->sharedMesh());
        EXPECT_EQ(renderer->material().color, (Color{0.95f, 0.55f, 0.42f, 1}));
        for (const MeshVertex& v : renderer->sharedMesh()->vertices()) {
            const Color c = UnpackColor(v.color);
            // Alpha in the vertex colour tells outside from inside: above 0.5 the vertex takes the
            // material's colour, otherwise it shows its own.
            if (c.a > 0.5f) {
                ++tinted;  // takes the material colour: the outside
            } else if (c.b > c.r + 0.1f) {
                ++glass;  // the building's windows
            } else {
                ++inner;
                // The walls have a red of 0.95, so staying under 0.7 keeps the inside visibly
                // darker.
                EXPECT_LT(c.r, 0.7f);
            }
        }
    }
    EXPECT_GT(tinted, 0);
    EXPECT_GT(inner, 0);
    EXPECT_GT(glass, 0);
}

TEST(WreckRigid, RadiusDamageReachesNeighboursWithinTheRadiusOnly) {
    FractureScene scene;
    // A maximum of 1000 keeps all three whole, so their damage can be compared as plain numbers.
    WreckRigid& hit = scene.Block("Hit", {0, 0, 0}, {2, 2, 2}, WreckObjectType::Mesh, 1000);
    WreckRigid& near = scene.Block("Near", {3, 0, 0}, {2, 2, 2}, WreckObjectType::Mesh, 1000);
    WreckRigid& far = scene.Block("Far", {8, 0, 0}, {2, 2, 2}, WreckObjectType::Mesh, 1000);
    scene.Step();
    // Struck on its right side: the neighbour's side is 1 m from the point, the far block 6 m.
    hit.ApplyDamage(90, {1, 1, 0}, 3);
    // The struck body takes the full 90, without any loss over distance.
    EXPECT_FLOAT_EQ(hit.damage(), 90);
    // The neighbour starts at x = 2, 1 from the hit at x = 1. The damage falls off evenly over the
    // radius of 3, so 90 x 2/3 = 60 arrives.
    EXPECT_NEAR(near.damage(), 90 * (1 - 1 / 3.0f), 0.5f);
    EXPECT_FLOAT_EQ(far.damage(), 0);
    // Without a radius only the body struck takes it.
    hit.ApplyDamage(10, {1, 1, 0});
    // Still 60: the second blow had no radius and did not reach the neighbour.
    EXPECT_NEAR(near.damage(), 60, 0.5f);
}

TEST(WreckRigid, FragmentsFadeAfterTheirLifeAndGoBackToThePool) {
    FractureScene scene;
    WreckRigid& block = scene.Block("Block", {0, 0, 0}, {2, 2, 2});
    block.lifeTime = 1;
    block.fadeTime = 1;
    scene.Step();
    ASSERT_TRUE(block.Demolish({1, 1, 0}));
    const std::size_t pieces = scene.Fragments().size();
    ASSERT_GT(pieces, 0u);
    scene.Step(45);  // 0.9 s: whole
    EXPECT_EQ(scene.Fragments().size(), pieces);
    // Held across the frames below to watch the same piece shrink; it is not read after the piece
    // has gone to the pool.
    Transform* visual = scene.Fragments().front()->transform().GetChild(0);
    EXPECT_FLOAT_EQ(visual->localScale().x, 1);
    scene.Step(30);  // 1.5 s: shrinking
    EXPECT_EQ(scene.Fragments().size(), pieces);
    EXPECT_LT(visual->localScale().x, 0.9f);
    EXPECT_GT(visual->localScale().x, 0.1f);
    // 45 + 30 + 26 frames are 2.02 s, just past one second of life and one of fading.
    scene.Step(26);  // past 2 s: gone
    EXPECT_TRUE(scene.Fragments().empty());
    EXPECT_EQ(scene.fracture.liveFragmentCount(), 0);
    EXPECT_EQ(scene.fracture.pooledFragmentCount(), static_cast<int>(pieces));

    // The next break takes its pieces from the pool.
    int objects = 0;
    // Counted before the next block exists, with the pooled pieces waiting.
    scene.world.ForEachObject([&](GameObject&) { ++objects; });
    WreckRigid& next = scene.Block("Next", {5, 0, 0}, {2, 2, 2});
    scene.Step();
    ASSERT_TRUE(next.Demolish({6, 1, 0}));
    int after = 0;
    scene.world.ForEachObject([&](GameObject&) { ++after; });
    // One new object is the block itself. Beyond that, only pieces in excess of the pooled ones
    // may create objects, two each: the piece and the child that draws it.
    EXPECT_LE(after, objects + 1 + std::max(0, static_cast<int>(scene.Fragments().size()) - static_cast<int>(pieces)) * 2);
    EXPECT_LT(scene.fracture.pooledFragmentCount(), static_cast<int>(pieces));
}

TEST(WreckRigid, FragmentsWithoutAFadeStayUntilTheCapPushesThemOut) {
    FractureScene scene;
    // Set below the 32 pieces that the two blocks give together, so that the second break has to
    // push some out.
    scene.fracture.settings.maxFragments = 20;
    WreckRigid& first = scene.Block("First", {0, 0, 0}, {2, 2, 2});
    WreckRigid& second = scene.Block("Second", {6, 0, 0}, {2, 2, 2});
    for (WreckRigid* block : {&first, &second}) {
        block->fragmentCount = 16;
        block->fadeType = WreckFadeType::None;
    }
    scene.Step();
    first.Demolish({1, 1, 0});
    scene.Step(100);
    // Two seconds later all 16 are still there, since without a fade time alone removes nothing.
    EXPECT_EQ(scene.fracture.liveFragmentCount(), 16);
    second.Demolish({7, 1, 0});
    // Past the cap the oldest fade quickly; past a quarter more they go at once.
    EXPECT_LE(scene.fracture.liveFragmentCount(), 25);
    // With a cap of 20, a quarter more is 25. Of the 32 pieces at least 7 go at once, and what is
    // left above 20 fades.
    EXPECT_GE(scene.fracture.fadingFragmentCount(), 5);
    scene.Step(25);
    EXPECT_LE(scene.fracture.liveFragmentCount(), 20);
    int fromSecond = 0;
    // The blocks stand at x = 0 and 6, so 3 divides their pieces. All 16 of the second must
    // survive, because the older ones are pushed out first.
    for (GameObject* fragment : scene.Fragments()) fromSecond += fragment->transform().position().x > 3;
    EXPECT_EQ(fromSecond, 16);
}

TEST(WreckRigid, ImpactsBreakABodyOnlyWithCollisionDemolition) {
    for (bool byCollision : {false, true}) {
        FractureScene scene;
        WreckRigid& block = scene.Block("Falling", {0, 12, 0}, {1, 1, 1}, WreckObjectType::Mesh, 50);
        block.collisionDemolition = byCollision;
        // 2.4 s cover the fall from 12 and the landing.
        scene.Step(120);
        EXPECT_EQ(block.demolished(), byCollision);
    }
}

TEST(WreckRigid, UntouchedBuildingsStandStillAndSleep) {
    FractureScene scene;
    std::vector<WreckRigid*> blocks;
    for (int i = 0; i < 6; ++i) {
        // The type alternates while the simulation changes halfway, so both types occur with both
        // kinds of simulation.
        const auto type = static_cast<WreckObjectType>(i % 2);  // single volumes and connected clusters
        WreckRigid& block = scene.Block("Building", {static_cast<float>(i) * 12, 0, 0}, {7, 12, 8}, type, 300, 500);
        block.simulationType = i < 3 ? WreckSimulation::Sleeping : WreckSimulation::Dynamic;
        blocks.push_back(&block);
    }
    float fastest = 0;
    for (int step = 0; step < 500; ++step) {  // ten seconds
        scene.Step();
        // Sampled in each frame, so a short jolt at the start is caught even if everything is at
        // rest by the end.
        fastest = std::max(fastest, scene.FastestBody());
    }
    EXPECT_LT(fastest, 0.5f);
    EXPECT_EQ(scene.physics.awakeBodyCount(), 0);
    for (WreckRigid* block : blocks) {
        EXPECT_NEAR(block->transform().position().y, 0, 0.02f);
        EXPECT_FLOAT_EQ(block->integrity(), 100);
    }
}

TEST(WreckRigid, ComponentsReadFromContentByTheirFieldNames) {
    const char* json = R"({"name": "House", "components": [
        {"type": "Rigidbody", "mass": 400},
        {"type": "BoxCollider", "size": [6, 9, 6], "center": [0, 4.5, 0]},
        {"type": "WreckRigid", "simulationType": "Sleeping", "objectType": "ConnectedCluster",
         "demolitionType": "Runtime", "massSource": "RigidBody", "maxDamage": 250, "activationDamage": 200,
         "damageEnabled": true, "collisionDemolition": false, "fadeType": "LifeTime", "fadeStyle": "ScaleDown",
         "lifeTime": 1, "fadeTime": 1, "storeyHeight": 3, "columnWidth": 3, "maxShards": 40},
        {"type": "WreckConnectivity", "shardHealth": 15, "collapseDuration": 2},
        {"type": "WreckBomb", "range": 4, "delay": 0.5, "force": 9, "damage": 120, "clip": "Audio/Explosion"}]})";
    // The content becomes a template first and is then copied into the world, the way a game
    // object is made from content.
    auto house = Template::FromValue(Value::Parse(json, "House.json"), "House.json", "House");
    FractureScene scene;
    GameObject& copy = scene.world.Instantiate(house->root());
    WreckRigid& wreck = *copy.GetComponent<WreckRigid>();
    EXPECT_EQ(wreck.simulationType, WreckSimulation::Sleeping);
    EXPECT_EQ(wreck.objectType, WreckObjectType::ConnectedCluster);
    EXPECT_FLOAT_EQ(wreck.maxDamage, 250);
    // Read before the first frame: the connectivity component from the content is already on the
    // object and has its own values.
    EXPECT_FLOAT_EQ(copy.GetComponent<WreckConnectivity>()->shardHealth, 15);
    scene.Step();
    EXPECT_TRUE(wreck.initialized());
    // A height of 9 over storeys of 3 gives 3 rows, and a width of 6 over columns of 3 gives 2
    // each way, so 3 x 2 x 2 = 12, below the limit of 40.
    EXPECT_EQ(wreck.connectivity()->shardCount(), 12);  // 3 storeys of 2 x 2
    // The mass comes from the Rigidbody, as massSource asks.
    EXPECT_FLOAT_EQ(wreck.totalMass(), 400);

    const char* bad = R"({"name": "House", "components": [{"type": "WreckRigid", "simulationType": "Asleep"}]})";
    try {
        Template::FromValue(Value::Parse(bad, "Bad.json"), "Bad.json", "Bad");
        // FAIL records the failure and returns without throwing, so the catch below does not
        // swallow it.
        FAIL() << "an unknown simulation type was accepted";
    } catch (const ContentError& error) {
        // The message has to name both the source and the field, so that whoever wrote the content
        // can find the wrong value.
        EXPECT_NE(std::string(error.what()).find("Bad.json"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("simulationType"), std::string::npos);
    }
}

TEST(WreckRigid, ABodyWithoutAVolumeSaysSoAndDoesNotBreak) {
    // Created before the scene so that it hears everything logged during the scene's whole life.
    testsupport::LogCapture capture;
    FractureScene scene;
    GameObject& object = scene.world.CreateObject("Ghost");
    WreckRigid& wreck = object.AddComponent<WreckRigid>();
    wreck.maxDamage = 1;
    scene.Step();
    // Ten times the maximum, yet with no collider there is nothing to cut. The body reports that
    // nothing broke and stays undemolished, and the log names the object.
    EXPECT_FALSE(wreck.ApplyDamage(10, {0, 0, 0}));
    EXPECT_FALSE(wreck.demolished());
    EXPECT_TRUE(capture.Contains("'Ghost' has no box or convex collider"));
}

}  // namespace
}  // namespace fracture_test
