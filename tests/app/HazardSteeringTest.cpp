/*
 * Checks where the steering sends the bot when barrels and boxes stand near its way to a building.
 * Street sets up a world with one building, and each test adds its hazards. Steer then steps that
 * world and returns the point to drive at: the target itself, a barrel worth hitting, or a detour
 * round a box. BoxAhead answers separately whether a box lies close in the driving direction.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/HazardSteering.h"
#include "demolition/HazardsFixture.h"
#include "engine/fracture/WreckRigid.h"

using crushwell::HazardSteering;
using namespace demolition_test;

namespace {

// A street for the bot: a building at (0, 0, 20), and whatever hazards a test adds.
struct Street : HazardWorld {
    engine::WreckRigid* building = nullptr;
    HazardSteering steering;

    Street() {
        engine::GameObject& house = world.CreateObject("House");
        house.transform().SetPosition({0, 0, 20});
        house.AddComponent<engine::Rigidbody>().SetKinematic(true);
        house.AddComponent<engine::BoxCollider>().SetSize({6, 6, 6});
        building = &house.AddComponent<engine::WreckRigid>();
        house.AddComponent<SetBuilding>()._WreckRigid = building;
    }
    ExplosiveObject& ArmedBarrel(engine::Vector3 at) {
        ExplosiveObject& barrel = Barrel(at);
        barrel.m_init = true;
        return barrel;
    }
    std::optional<engine::Vector3> Steer(engine::Vector3 from, engine::Vector3 target) {
        // The step comes first, so the hazards a test has just placed are part of the running
        // world when the steering looks at it.
        Step();
        return steering.Steer(world, from, target);
    }
};

TEST(HazardSteeringTest, DrivesAtAnArmedBarrelWithAStandingBuildingInItsRange) {
    struct Case {
        engine::Vector3 barrel;
        bool armed;
        bool drivesAtIt;
    };
    // The barrel at (4, 0, 16) is about 5.7 m from the building's centre, the one at (30, 0, 0)
    // about 36 m. The second case changes only the arming and the third only the place, so each
    // condition is shown to matter alone.
    for (const Case& c : {Case{{4, 0, 16}, true, true}, Case{{4, 0, 16}, false, false}, Case{{30, 0, 0}, true, false}}) {
        Street street;
        ExplosiveObject& barrel = street.Barrel(c.barrel);
        barrel.m_init = c.armed;
        const auto steer = street.Steer({0, 0, 0}, {0, 0, 20});
        ASSERT_TRUE(steer);
        EXPECT_EQ(*steer == c.barrel, c.drivesAtIt) << c.barrel.x << "," << c.barrel.z << (c.armed ? " armed" : " inert");
    }
}

TEST(HazardSteeringTest, ABarrelThatWentOffIsLeftAlone) {
    Street street;
    ExplosiveObject& barrel = street.ArmedBarrel({4, 0, 16});
    barrel._Exploded = true;
    EXPECT_EQ(*street.Steer({0, 0, 0}, {0, 0, 20}), (engine::Vector3{0, 0, 20}));
}

TEST(HazardSteeringTest, PassesABoxOnTheWayAtLeastItsBerthOff) {
    Street street;
    street.Box({0.5f, 0, 8}, 0.1f);
    const engine::Vector3 detour = *street.Steer({0, 0, 0}, {0, 0, 20});
    // Measured on the ground from the detour point to the box's centre; height plays no part.
    EXPECT_GE(std::hypot(detour.x - 0.5f, detour.z - 8), HazardSteering::kBoxBerth);
    EXPECT_LT(detour.x, 0.5f);  // on the side the path already leans to
}

TEST(HazardSteeringTest, GoesInWhenTheBoxStandsByTheLastBuilding) {
    Street street;
    // The box is 5 m from the building's centre (3 across, 4 along), so keeping clear of it would
    // mean never reaching the last target.
    street.Box({3, 0, 16}, 0.1f);
    EXPECT_EQ(*street.Steer({0, 0, 0}, {0, 0, 20}), (engine::Vector3{0, 0, 20}));
    // The box is 4 m straight ahead here, yet it is not reported, because the target is the
    // building beside it.
    EXPECT_FALSE(street.steering.BoxAhead({3, 0, 12}, {0, 0, 1}, engine::Vector3{0, 0, 20}));
}

TEST(HazardSteeringTest, ABoxJustAheadIsSeenAndOneBehindIsNot) {
    Street street;
    street.Box({0, 0, 5}, 0.1f);
    // The answer is not needed: BoxAhead is given no world, so Steer has to look at it first.
    street.Steer({0, 0, 0}, {20, 0, 40});
    EXPECT_TRUE(street.steering.BoxAhead({0, 0, 0}, {0, 0, 1}, engine::Vector3{20, 0, 40}));
    EXPECT_FALSE(street.steering.BoxAhead({0, 0, 0}, {0, 0, -1}, engine::Vector3{20, 0, 40}));
    // Facing the box again, but from 15 m away instead of 5, which is too far to count as just
    // ahead.
    EXPECT_FALSE(street.steering.BoxAhead({0, 0, -10}, {0, 0, 1}, engine::Vector3{20, 0, 40}));
}

}  // namespace
