/*
 * Checks how a broken building keeps standing or falls, first on bare shard graphs built from
 * boxes and then on a tower in a physics world. The graph tests depend on an order of calls:
 * Connect finds the contacts, Detach takes a shard out, and Settle then works out what has lost
 * its support. The tower tests share TowerScene, which runs one frame so that the connectivity
 * exists before a test uses it. They break the tower by damage, knock-outs, leaning or a timed
 * collapse, and compare integrity, standing shards and the number of demolition events.
 */
#include <gtest/gtest.h>

#include "FractureScene.h"
#include "engine/fracture/ShardGraph.h"

namespace fracture_test {
namespace {

// MakeBox fills an existing polytope, so this wraps it to let a box be passed straight to Add.
ConvexPolytope Box(Vector3 lo, Vector3 hi) {
    ConvexPolytope box;
    box.MakeBox(lo, hi);
    return box;
}

TEST(ShardGraph, ShardsWithoutAPathToTheGroundFall) {
    ShardGraph graph;
    // A column of three unit blocks and one block beside the top one.
    for (int i = 0; i < 3; ++i) graph.Add(Box({0, static_cast<float>(i), 0}, {1, static_cast<float>(i) + 1, 1}));
    graph.Add(Box({1, 2, 0}, {2, 3, 1}));
    graph.Connect(0.01f, 0.05f);
    // Block 0 meets only block 1, across the full 1 x 1 face at y = 1, hence one contact of area
    // 1. It starts at y = 0 and so is anchored; block 1 starts at y = 1 and is not.
    ASSERT_EQ(graph.shard(0).contacts.size(), 1u);
    EXPECT_NEAR(graph.shard(0).contacts.front().area, 1, 1e-4f);
    EXPECT_TRUE(graph.shard(0).anchored);
    EXPECT_FALSE(graph.shard(1).anchored);
    // Block 2 touches block 1 below it and the side block at x = 1.
    EXPECT_EQ(graph.shard(2).contacts.size(), 2u);

    std::vector<int> fallen;
    ASSERT_TRUE(graph.Detach(1));
    // A shard that is already out cannot be detached again, and the return value says so.
    EXPECT_FALSE(graph.Detach(1));
    // A share of 0 switches the sliver rule off, so only a missing path to the ground counts.
    // Shard 3 hangs on 2 and 2 hung on 1, so both go; the comparison below also fixes their order
    // in the list.
    graph.Settle(0, fallen);
    EXPECT_EQ(fallen, (std::vector<int>{2, 3}));
    EXPECT_TRUE(graph.shard(0).standing);
    EXPECT_EQ(graph.standingCount(), 1);
    EXPECT_NEAR(graph.standingVolume(), 1, 1e-4f);
}

TEST(ShardGraph, AShardHangingOnByASliverBreaksOff) {
    struct Case {
        float weakShare;
        bool falls;
    };
    for (Case c : {Case{0.2f, true}, Case{0.05f, false}}) {
        ShardGraph graph;
        graph.Add(Box({0, 0, 0}, {1, 1, 1}));
        graph.Add(Box({1, 0, 0}, {2, 1, 1}));
        // The block spans x = 0.9 to 1.9 and the two below meet at x = 1, so its contact areas are
        // 0.1 and 0.9.
        graph.Add(Box({0.9f, 1, 0}, {1.9f, 2, 1}));  // rests 10 % on the first, 90 % on the second
        graph.Connect(0.01f, 0.05f);
        graph.Detach(1);
        std::vector<int> fallen;
        // With shard 1 gone, 0.1 of the original 1.0 still holds. That share of 10 % is under the
        // limit of 0.2, so the shard falls, and over 0.05, so it stays.
        graph.Settle(c.weakShare, fallen);
        EXPECT_EQ(!graph.shard(2).standing, c.falls) << c.weakShare;
    }
}

TEST(ShardGraph, VoronoiShardsOfABuildingTouchTheirNeighboursOverTheirSharedSides) {
    FractureScene scene;
    WreckRigid& tower = scene.Block("Tower", {0, 0, 0}, {6, 12, 6}, WreckObjectType::ConnectedCluster);
    tower.columnWidth = 3;
    // Initialize builds the shards directly, so this test needs no frame.
    tower.Initialize();
    const ShardGraph& graph = tower.connectivity()->graph();
    // Columns 3 wide split the 6 x 6 plan into 2 x 2, and 16 shards therefore make four storeys.
    // The 4 anchored shards expected below are the ground row.
    ASSERT_EQ(graph.size(), 16);
    float volume = 0;
    int anchored = 0;
    for (const ShardGraph::Shard& shard : graph.shards()) {
        volume += shard.volume;
        anchored += shard.anchored;
        EXPECT_FALSE(shard.contacts.empty());
        // What a shard shares with its neighbours is what it has inside (its cut sides).
        float shared = 0;
        for (const ShardGraph::Contact& contact : shard.contacts) shared += contact.area;
        // Area(false) counts the cut sides and leaves out the building's outer walls. If Connect
        // missed a neighbour or counted one twice, the sum of contact areas would differ from it
        // by more than the 1 % allowed.
        EXPECT_NEAR(shared, shard.shape.Area(false), shard.shape.Area(false) * 0.01f);
    }
    EXPECT_NEAR(volume, 6 * 12 * 6, 4.0f);
    EXPECT_EQ(anchored, 4);
}

// A tower of 16 shards with a maximum damage of 200 and a mass of 800. Both pointers are borrowed
// from the world and dangle once the tower is destroyed, so a test that replaces the tower has to
// set both again.
struct TowerScene : FractureScene {
    WreckRigid* tower = nullptr;
    WreckConnectivity* links = nullptr;
    explicit TowerScene(WreckObjectType type = WreckObjectType::ConnectedCluster) {
        tower = &Block("Tower", {0, 0, 0}, {6, 12, 6}, type, 200, 800);
        tower->columnWidth = 3;
        tower->simulationType = WreckSimulation::Sleeping;
        // Without a fade the broken shards stay in the world, so long runs can still count and
        // measure them.
        tower->fadeType = WreckFadeType::None;
        // The fields above must be set before this frame, which initializes the body; the
        // connectivity is fetched after it.
        Step();
        links = tower->connectivity();
    }
};

TEST(WreckConnectivity, IntegrityIsWholeAtFirstFallsAsShardsGoAndIsZeroWhenNoneStands) {
    TowerScene scene;
    // Declared after the scene, the log is destroyed first and leaves the event before the world
    // is torn down.
    DemolitionLog log;
    ASSERT_NE(scene.links, nullptr);
    EXPECT_FLOAT_EQ(scene.tower->integrity(), 100);
    EXPECT_FLOAT_EQ(scene.links->integrity(), 100);
    // Damage below the maximum leaves it whole; at the maximum it breaks round the hit.
    scene.tower->ApplyDamage(150, {3, 10, 3}, 1);
    EXPECT_FLOAT_EQ(scene.tower->integrity(), 100);
    EXPECT_FALSE(scene.tower->demolished());
    // 150 + 50 reaches the maximum of 200 exactly, which is enough to break it.
    scene.tower->ApplyDamage(50, {3, 11, 3}, 1);
    EXPECT_TRUE(scene.tower->demolished());
    EXPECT_EQ(log.CountOf(*scene.tower), 1);
    const float afterFirst = scene.tower->integrity();
    EXPECT_LT(afterFirst, 100);
    EXPECT_GT(afterFirst, 50);
    // Integrity is the standing share of the volume in percent, not a share of the shard count, so
    // losing a large shard costs more than losing a small one.
    EXPECT_NEAR(afterFirst, 100.0f * scene.links->graph().standingVolume() / scene.links->graph().totalVolume(), 1e-3f);

    // Each further break tells the world again, with the same body.
    const int lost = scene.links->KnockOut({-3, 10, -3}, 0.5f);
    EXPECT_GT(lost, 0);
    EXPECT_EQ(log.CountOf(*scene.tower), 2);
    EXPECT_LT(scene.tower->integrity(), afterFirst);
    // The farthest corner of the tower is about 7.3 from its centre, so a radius of 20 takes every
    // shard that is left. It is still a single break and raises one event.
    scene.links->KnockOut({0, 6, 0}, 20);
    EXPECT_FLOAT_EQ(scene.tower->integrity(), 0);
    EXPECT_EQ(scene.links->standingShardCount(), 0);
    EXPECT_EQ(log.CountOf(*scene.tower), 3);
}

TEST(WreckConnectivity, DamageAfterTheFirstBreakKnocksOutTheShardsItReaches) {
    TowerScene scene;
    DemolitionLog log;
    // The first break is made low on the +x side, away from the upper corner at x = -3 that the
    // blows below strike.
    scene.tower->Demolish({3, 1, 0});
    const int standing = scene.links->standingShardCount();
    // A light blow reaches nothing far enough to break it; blows near a shard add up until it goes.
    EXPECT_FALSE(scene.tower->ApplyDamage(4, {-3, 10, -3}, 3));
    EXPECT_EQ(scene.links->standingShardCount(), standing);
    // The shards remember the 4 from the blow before. Only a blow that breaks something returns
    // true and raises the event, so the log holds two entries: the first break and this one.
    EXPECT_TRUE(scene.tower->ApplyDamage(8, {-3, 10, -3}, 3));
    EXPECT_LT(scene.links->standingShardCount(), standing);
    EXPECT_EQ(log.CountOf(*scene.tower), 2);
}

TEST(WreckConnectivity, KnockingOutTheGroundRowBringsTheUpperShardsDown) {
    for (WreckObjectType type : {WreckObjectType::ConnectedCluster, WreckObjectType::MeshRoot}) {
        // Both rounds begin with the cluster tower; the second one swaps it for authored blocks.
        TowerScene scene(WreckObjectType::ConnectedCluster);
        if (type == WreckObjectType::MeshRoot) {
            // The same tower, made of authored blocks: 2 x 2 columns of four storeys under one root.
            scene.world.DestroyImmediate(scene.tower->gameObject());
            GameObject& root = scene.world.CreateObject("Blocks");
            root.AddComponent<Rigidbody>().SetMass(800);
            for (int y = 0; y < 4; ++y) {
                for (int x = 0; x < 2; ++x) {
                    for (int z = 0; z < 2; ++z) {
                        GameObject& block = scene.world.CreateObject("Block", &root.transform());
                        // The centres lie at -1.5 and 1.5 across and at 1.5, 4.5, 7.5 and 10.5
                        // upwards, so blocks of side 3 touch without gaps and fill the same 6 x 12
                        // x 6.
                        block.transform().SetLocalPosition({x * 3 - 1.5f, y * 3 + 1.5f, z * 3 - 1.5f});
                        block.AddComponent<BoxCollider>().SetSize({3, 3, 3});
                        auto& renderer = block.AddComponent<MeshRenderer>();
                        renderer.mesh = "box";
                        renderer.size = {3, 3, 3};
                    }
                }
            }
            // Added after the child blocks exist, because the next frame turns those children into
            // shards.
            scene.tower = &root.AddComponent<WreckRigid>();
            scene.tower->objectType = WreckObjectType::MeshRoot;
            scene.tower->fadeType = WreckFadeType::None;
            scene.Step();
            scene.links = scene.tower->connectivity();
            ASSERT_EQ(scene.links->shardCount(), 16);
        }
        int upper = 0;
        for (int i = 0; i < scene.links->shardCount(); ++i) upper += !scene.links->graph().shard(i).anchored;
        ASSERT_EQ(upper, 12);
        // The four columns meet at the axis, so a sphere there touches all four ground blocks. It
        // reaches up to y = 1.5 and stays clear of the second storey, which starts at 3; the
        // twelve upper shards must come down for want of support alone.
        scene.links->KnockOut({0, 0.5f, 0}, 1.0f);
        EXPECT_EQ(scene.links->standingShardCount(), 0) << static_cast<int>(type);
        EXPECT_FLOAT_EQ(scene.tower->integrity(), 0);
        // The ground row is gone; the shards that stood on it fly on their own and come down.
        std::vector<std::pair<GameObject*, float>> high;
        // The heights are taken before any frame runs, so the drop is measured from where each
        // shard broke away.
        for (GameObject* shard : scene.Fragments()) high.push_back({shard, shard->transform().position().y});
        EXPECT_EQ(high.size(), 12u);
        scene.Step(40);
        int dropped = 0;
        for (auto [shard, height] : high) dropped += shard->transform().position().y < height - 0.5f;
        EXPECT_EQ(dropped, 12) << static_cast<int>(type);
    }
}

TEST(WreckConnectivity, ShardsStandStillAsOneBodyUntilTheyBreakAway) {
    TowerScene scene;
    scene.tower->Demolish({3, 11, 3});
    const int standing = scene.links->standingShardCount();
    ASSERT_GT(standing, 8);
    std::vector<Vector3> before;
    for (int i = 0; i < scene.links->shardCount(); ++i) {
        if (scene.links->graph().shard(i).standing) before.push_back(scene.links->ShardPosition(i));
    }
    scene.Step(100);
    std::size_t k = 0;
    for (int i = 0; i < scene.links->shardCount(); ++i) {
        if (!scene.links->graph().shard(i).standing) continue;
        // The positions were stored for standing shards only, in index order, so k advances only
        // for those. The pairs match as long as no shard falls during the run, which the count at
        // the end confirms.
        EXPECT_NEAR((scene.links->ShardPosition(i) - before[k++]).magnitude(), 0, 1e-3f);
    }
    EXPECT_EQ(scene.links->standingShardCount(), standing);
}

TEST(WreckConnectivity, CollapseBreaksEverythingFromTheBottomUpOverItsDuration) {
    TowerScene scene;
    DemolitionLog log;
    scene.links->collapseDuration = 2;
    scene.tower->StartCollapse();
    EXPECT_TRUE(scene.tower->demolished());
    EXPECT_TRUE(scene.links->collapsing());
    float last = scene.tower->integrity();
    float lowestLeft = 0;
    int steps = 0;
    // The limit of 200 frames ends the loop if the collapse never finishes.
    while (scene.tower->integrity() > 0 && steps < 200) {
        scene.Step();
        ++steps;
        const float now = scene.tower->integrity();
        EXPECT_LE(now, last);
        last = now;
        // What breaks away goes from the bottom: the lowest shard standing rises.
        float lowest = 1e9f;
        for (const ShardGraph::Shard& shard : scene.links->graph().shards()) {
            if (shard.standing) lowest = std::min(lowest, shard.bounds.min().y);
        }
        // Once nothing stands, lowest keeps its start value of 1e9 and would say nothing about the
        // order.
        if (now > 0) {
            EXPECT_GE(lowest, lowestLeft - 1e-4f);
            lowestLeft = lowest;
        }
    }
    EXPECT_FLOAT_EQ(scene.tower->integrity(), 0);
    EXPECT_GT(steps, 60);   // not at once
    // Two seconds are 100 frames of 0.02 s; one more is allowed for the frame in which it ends.
    EXPECT_LE(steps, 101);  // within its two seconds
    EXPECT_GE(log.CountOf(*scene.tower), 3);
    EXPECT_FALSE(scene.links->collapsing());
}

// Pushed over, whole or already broken, a building has no ground under what stands of it: it comes apart
// rather than hang in the air, and the world hears of it. Leaning a little, it stands.
TEST(WreckConnectivity, ABuildingPushedOverComesApartWholeOrBroken) {
    struct Case {
        float lean;
        bool brokenFirst;
        bool comesApart;
    };
    // The lean is in degrees about the x axis: 20 must leave the tower standing, 60 lays it over
    // and 150 turns it nearly upside down.
    for (const Case c : {Case{60, false, true}, Case{60, true, true}, Case{150, true, true}, Case{20, false, false},
                         Case{20, true, false}}) {
        SCOPED_TRACE(testing::Message() << "lean " << c.lean << (c.brokenFirst ? ", broken first" : ", whole"));
        TowerScene scene;
        DemolitionLog log;
        if (c.brokenFirst) scene.tower->Demolish({3, 11, 3});
        // A tower broken beforehand has already raised an event, so the checks below count from
        // here.
        const int events = log.CountOf(*scene.tower);
        scene.tower->transform().SetRotation(Quaternion::Euler(c.lean, 0, 0));
        if (auto* body = scene.tower->GetComponent<Rigidbody>()) body->SetKinematic(true);  // held at the lean
        scene.Step(2);
        if (c.comesApart) {
            EXPECT_TRUE(scene.tower->demolished());
            EXPECT_EQ(scene.links->standingShardCount(), 0);
            EXPECT_FLOAT_EQ(scene.tower->integrity(), 0);
            EXPECT_EQ(log.CountOf(*scene.tower), events + 1);
        } else {
            EXPECT_GT(scene.links->standingShardCount(), 0);
            // Leaning a little must not change the state: whole stays whole, and broken stays
            // broken with shards standing.
            EXPECT_EQ(scene.tower->demolished(), c.brokenFirst);
            EXPECT_EQ(log.CountOf(*scene.tower), events);
        }
    }
}

// A collapse sinks what stands straight down into the ground, whichever way the building leans: along its
// own axis it would slide sideways, and upside down it would rise.
TEST(WreckConnectivity, ACollapseSinksALeaningBuildingStraightDown) {
    TowerScene scene;
    scene.tower->transform().SetRotation(Quaternion::Euler(30, 0, 0));
    scene.Step();
    scene.tower->StartCollapse();
    const Vector3 start = scene.tower->transform().position();
    scene.Step(20);
    // Something must still stand after these 0.4 s, or the position would no longer show the
    // sinking.
    ASSERT_GT(scene.links->standingShardCount(), 0);
    const Vector3 now = scene.tower->transform().position();
    EXPECT_LT(now.y, start.y - 0.5f);
    EXPECT_NEAR(now.x, start.x, 1e-3f);
    // Sliding along its own axis at 30 degrees, a drop of 0.5 would carry it about 0.29 sideways,
    // far outside this tolerance.
    EXPECT_NEAR(now.z, start.z, 1e-3f);
}

TEST(WreckConnectivity, AWholeClusterIsOneSleepingBodyThatCostsNothing) {
    TowerScene scene;
    scene.Step(10);
    // The sixteen shards share the tower's one body; the ground has a collider but no Rigidbody
    // and is not counted.
    EXPECT_EQ(scene.physics.bodyCount(), 1);
    EXPECT_EQ(scene.physics.awakeBodyCount(), 0);
    EXPECT_EQ(scene.fracture.liveFragmentCount(), 0);
}

}  // namespace
}  // namespace fracture_test
