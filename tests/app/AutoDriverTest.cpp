#include <gtest/gtest.h>

#include "app/AutoDriver.h"
#include "demolition/PlayArea.h"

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
