#include <gtest/gtest.h>

#include "demolition/PlayArea.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using Crushwell::PlayArea;
using engine::Vector3;

namespace {

// A 40 x 60 m town with a 5 m margin where the push begins.
PlayArea Town() {
    PlayArea area;
    area._min = {-20, -10};
    area._max = {20, 50};
    area._softMargin = 5;
    area._pushAcceleration = 30;
    return area;
}

constexpr float kStep = 0.02f;

}  // namespace

TEST(PlayAreaTest, AreasWithoutRoomForTheirMarginAreRefused) {
    struct Case {
        engine::Vector2 min, max;
        float margin, push;
        bool valid;
    };
    const Case cases[] = {
        {{-20, -10}, {20, 50}, 5, 30, true},
        {{20, -10}, {-20, 50}, 5, 30, false},   // corners swapped
        {{-20, 0}, {20, 0}, 0, 30, false},      // no depth
        {{-5, -5}, {5, 5}, 5, 30, false},       // the margins meet
        {{-20, -10}, {20, 50}, -1, 30, false},  // negative margin
        {{-20, -10}, {20, 50}, 5, -1, false},   // a pull outwards
    };
    for (const Case& c : cases) {
        PlayArea area;
        area._min = c.min;
        area._max = c.max;
        area._softMargin = c.margin;
        area._pushAcceleration = c.push;
        EXPECT_EQ(area.IsValid(), c.valid) << c.min.x << "," << c.min.y << " .. " << c.max.x << "," << c.max.y;
    }
}

TEST(PlayAreaTest, InsideTheMarginNothingChangesAndNearTheEdgeThePushGrowsTowardsIt) {
    const PlayArea area = Town();
    const Vector3 velocity{3, -1, 4};
    const Vector3 inside = area.ConstrainedVelocity({0, 0, 20}, velocity, kStep);
    EXPECT_EQ(inside.x, velocity.x);
    EXPECT_EQ(inside.z, velocity.z);
    // 1 m and 4 m into the margin at the right-hand edge: a fifth and four fifths of the full push, inwards.
    const float shallow = area.ConstrainedVelocity({16, 0, 20}, velocity, kStep).x;
    const float deep = area.ConstrainedVelocity({19, 0, 20}, velocity, kStep).x;
    EXPECT_NEAR(shallow, 3 - 30 * 0.2f * kStep, 1e-5f);
    EXPECT_NEAR(deep, 3 - 30 * 0.8f * kStep, 1e-5f);
    // The far edge along z pushes back along z only; the fall is never touched.
    const Vector3 nearBack = area.ConstrainedVelocity({0, 0, -8}, velocity, kStep);
    EXPECT_GT(nearBack.z, velocity.z);
    EXPECT_EQ(nearBack.x, velocity.x);
    EXPECT_EQ(area.ConstrainedVelocity({19, 0, 49}, velocity, kStep).y, velocity.y);
}

TEST(PlayAreaTest, AtOrBeyondTheEdgeNothingPointsFurtherOutAndInwardSpeedIsKept) {
    const PlayArea area = Town();
    EXPECT_LE(area.ConstrainedVelocity({21, 0, 20}, {12, 0, 0}, kStep).x, 0);
    EXPECT_GE(area.ConstrainedVelocity({0, 0, -12}, {0, 0, -12}, kStep).z, 0);
    // Already heading back in: kept, plus the push.
    EXPECT_LT(area.ConstrainedVelocity({21, 0, 20}, {-2, 0, 0}, kStep).x, -2);
    EXPECT_TRUE(area.Contains({20, 5, 50}));
    EXPECT_FALSE(area.Contains({20.1f, 0, 0}));
    const Vector3 clamped = area.ClampInside({30, 2, -40});
    EXPECT_EQ(clamped.x, 20);
    EXPECT_EQ(clamped.y, 2);
    EXPECT_EQ(clamped.z, -10);
}

TEST(PlayAreaTest, ALevelWhoseAreaCannotHoldTheVehicleStopsTheRunNamingIt) {
    engine::World world;
    engine::GameObject& root = world.CreateObject("Environment_7");
    root.SetActive(false);
    auto& area = root.AddComponent<PlayArea>();
    area._min = {10, 0};
    area._max = {-10, 40};
    root.SetActive(true);
    ASSERT_TRUE(world.fatalError().has_value());
    EXPECT_NE(world.fatalError()->find("PlayArea of Environment_7"), std::string::npos);
    EXPECT_FALSE(area.enabled());
}
