#include <gtest/gtest.h>

#include "app/AutoDriver.h"
#include "demolition/DemolitionFixture.h"
#include "demolition/PlayArea.h"
#include "engine/fracture/WreckRigid.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

using namespace demolition_test;

namespace {

// A town 40 m square round the origin, and houses where a test puts them.
struct Town : DemolitionWorld {
    Town() {
        auto& area = world.CreateObject("Environment").AddComponent<Crushwell::PlayArea>();
        area._min = {-20, -20};
        area._max = {20, 20};
    }
    void House(engine::Vector3 at) {
        engine::GameObject& house = world.CreateObject("House");
        house.transform().SetPosition(at);
        house.AddComponent<engine::Rigidbody>().SetKinematic(true);
        house.AddComponent<engine::BoxCollider>().SetSize({4, 4, 4});
        house.AddComponent<engine::WreckRigid>();
    }
    crushwell::AutoDriver driver;
};

TEST(AutoDriverTest, AimsAtTheNearestBuildingInsideTheTownsEdgeOnly) {
    struct Case {
        engine::Vector3 near, far;
        engine::Vector3 aimed;
    };
    const Case cases[] = {
        {{5, 0, 5}, {-15, 0, 10}, {5, 0, 5}},    // both inside: the nearer
        {{27, 0, 0}, {-15, 0, 10}, {-15, 0, 10}},  // the nearer pushed out past the edge: the one inside
        {{10, -5, 0}, {-15, 0, 10}, {-15, 0, 10}},  // the nearer fallen below the ground
    };
    for (const Case& c : cases) {
        Town town;
        town.House(c.near);
        town.House(c.far);
        town.Step();
        const auto aimed = town.driver.NearestTarget(town.world, {15, 0, 0});
        ASSERT_TRUE(aimed);
        EXPECT_FLOAT_EQ(aimed->x, c.aimed.x) << c.near.x << "," << c.near.y << "," << c.near.z;
        EXPECT_FLOAT_EQ(aimed->z, c.aimed.z) << c.near.x << "," << c.near.y << "," << c.near.z;
    }
}

TEST(AutoDriverTest, NothingLeftInsideTheTownIsNothingToAimAt) {
    Town town;
    town.House({30, 0, 0});
    town.Step();
    EXPECT_FALSE(town.driver.NearestTarget(town.world, {0, 0, 0}));
}

}  // namespace

// The driver leaves alone what lies beyond the town's edge, out of the blade's reach from inside it: a piece
// blown out of the town would otherwise pin the machine against the edge for the rest of the level.
TEST(AutoDriverTest, WhatLiesFarBeyondTheTownsEdgeIsNotATarget) {
    Crushwell::PlayArea area;
    area._min = {-40, -20};
    area._max = {40, 120};
    struct Case {
        engine::Vector3 at;
        bool reachable;
    };
    for (const Case& c : {Case{{0, 0, 50}, true}, Case{{-41.5f, 0.6f, 20}, true}, Case{{-50.9f, 0.6f, 21.5f}, false},
                          Case{{10, 0, 123}, false}, Case{{43, 0, 125}, false}}) {
        EXPECT_EQ(crushwell::AutoDriver::Reachable(&area, c.at), c.reachable) << c.at.x << " " << c.at.z;
    }
    EXPECT_TRUE(crushwell::AutoDriver::Reachable(nullptr, {500, 0, 500}));  // a town without an edge
}
