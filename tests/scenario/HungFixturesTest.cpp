#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fracture/WreckRigid.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "support/GameRun.h"
#include "support/LevelClearing.h"
#include "vehicle/JointHook.h"

namespace {

struct Hung {
    JointHook* hook;
    float startHeight;
};

std::vector<Hung> FixturesIn(engine::World& world) {
    std::vector<Hung> found;
    world.ForEachObject([&](engine::GameObject& object) {
        if (auto* hook = object.GetComponent<JointHook>()) found.push_back({hook, object.transform().position().y});
    });
    return found;
}

// The signs, awnings and lamps of a shipped level hang on their houses, and once every house is down none is
// left in the air: each lies on the ground, on its own, seen and solid.
class HungFixtures : public ::testing::TestWithParam<int> {};

TEST_P(HungFixtures, HangOnTheirHousesAndComeDownWithThem) {
    const int completed = GetParam();
    testsupport::GameRun run({"--dev", "--level", std::to_string(completed)});
    ASSERT_TRUE(run.Until(testsupport::LevelReady));
    ASSERT_TRUE(run.Frames(3));
    std::vector<Hung> fixtures = FixturesIn(run.world());
    ASSERT_FALSE(fixtures.empty()) << "level " << completed + 1 << " hangs nothing";
    for (const Hung& fixture : fixtures) {
        const engine::GameObject& object = fixture.hook->gameObject();
        EXPECT_TRUE(fixture.hook->isHooked()) << object.name;
        const engine::Transform* holder = object.transform().parent();
        ASSERT_NE(holder, nullptr) << object.name;
        EXPECT_NE(holder->gameObject().GetComponent<engine::WreckRigid>(), nullptr)
            << object.name << " hangs on " << holder->gameObject().name;
        EXPECT_TRUE(object.GetComponent<engine::Rigidbody>()->isKinematic()) << object.name;
    }
    // Hanging clear of the wall, a fixture lets its house sleep: hung, it costs the physics nothing.
    ASSERT_TRUE(run.Seconds(3));
    for (const Hung& fixture : fixtures) {
        const engine::GameObject& house = fixture.hook->transform().parent()->gameObject();
        EXPECT_TRUE(house.GetComponent<engine::Rigidbody>()->IsSleeping()) << house.name << " stays awake";
    }

    testsupport::KnockDownEveryBuilding(*testsupport::LiveEnvironment());
    ASSERT_TRUE(run.Seconds(2));
    for (const Hung& fixture : fixtures) {
        const engine::GameObject& object = fixture.hook->gameObject();
        EXPECT_FALSE(fixture.hook->isHooked()) << object.name;
        ASSERT_NE(object.transform().parent(), nullptr) << object.name;
        EXPECT_EQ(object.transform().parent()->gameObject().name, "Hooks") << object.name;
        EXPECT_FALSE(object.GetComponent<engine::Rigidbody>()->isKinematic()) << object.name;
        EXPECT_TRUE(object.GetComponent<engine::Collider>()->enabled()) << object.name;
        for (const engine::MeshRenderer* drawing : object.GetComponentsInChildren<engine::MeshRenderer>()) {
            EXPECT_TRUE(drawing->enabled()) << object.name << "/" << drawing->gameObject().name;
        }
        EXPECT_LT(object.transform().position().y, fixture.startHeight - 1.5f) << object.name << " hangs in the air";
    }
}

// The first street (two fixtures) and a long one with a sign, an awning and a lamp.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, HungFixtures, ::testing::Values(0, 12),
                         [](const auto& param) { return "Level" + std::to_string(param.param + 1); });

}  // namespace
