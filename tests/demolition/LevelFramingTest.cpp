/*
 * Checks how a level adjusts the play camera. The framing blends the follow offset between a close
 * and a pulled-back one by the distance from the machine to the nearest standing building, sets
 * its own look-ahead distance, and puts the camera's values back when the level is destroyed. It
 * learns where the machine is through a static event that the scene answers. The camera moves over
 * time, so tests run for seconds and compare with a tolerance.
 */
#include <gtest/gtest.h>

#include <vector>

#include "cameras/ChaseLookAhead.h"
#include "demolition/DemolitionFixture.h"
#include "demolition/Environment.h"
#include "demolition/LevelFraming.h"
#include "engine/vcam/Transposer.h"
#include "frame/Events/EventManager.h"
#include "frame/Events/Handler.h"

using Keel::Events::EventManager;
using Keel::Events::Handler;
using namespace demolition_test;

namespace {

// A level with buildings, its framing, the machine and the play camera (its body and its look-ahead).
struct FramedLevel : DemolitionWorld {
    engine::GameObject& machine = world.CreateObject("Bulldozer");
    // Members are initialised in the order they are declared, so the camera has to stand before
    // the two references to its components.
    engine::GameObject& camera = world.CreateObject("Gameplay");
    engine::Transposer& body = camera.AddComponent<engine::Transposer>();
    ChaseLookAhead& lookAhead = camera.AddComponent<ChaseLookAhead>();
    std::vector<SetBuilding*> buildings;
    Crushwell::Environment* environment = nullptr;
    Crushwell::LevelFraming* framing = nullptr;

    explicit FramedLevel(std::vector<engine::Vector3> at) {
        // These starting values differ from both of the level's offsets and from its look-ahead,
        // so a restored camera cannot be mistaken for a framed one.
        body.followOffset = {0, 16.5f, -15};
        lookAhead._distance = 9;
        environment = &Environment(static_cast<int>(at.size()), buildings);
        for (std::size_t i = 0; i < at.size(); ++i) buildings[i]->transform().SetPosition(at[i]);
        framing = &environment->gameObject().AddComponent<Crushwell::LevelFraming>();
        framing->_followOffset = {0, 20, -18};
        framing->_pullBackOffset = {0, 29, -26};
        framing->_lookAhead = 12;
        EventManager::OnGetVehicleTransform += Handler(this, &FramedLevel::Vehicle);
    }
    // The static event holds a pointer to this scene, so the handler must go before the scene
    // does.
    ~FramedLevel() { EventManager::OnGetVehicleTransform -= Handler(this, &FramedLevel::Vehicle); }
    VehicleInfo Vehicle() { return VehicleInfo(&machine.transform()); }
};

TEST(LevelFramingTest, ThePullBackGrowsEasedWithTheDistanceToTheNearestStandingBuilding) {
    Crushwell::LevelFraming framing;  // from 14 m to 34 m
    struct Case {
        std::optional<float> nearest;
        float pull;
    };
    // No standing building means no pull. At 24 m the share is (24 - 14) / 20 = 0.5, the midpoint,
    // where the easing leaves it unchanged; past either end it stays at 0 or 1.
    for (const Case& c : {Case{std::nullopt, 0}, Case{5, 0}, Case{14, 0}, Case{24, 0.5f}, Case{34, 1}, Case{90, 1}}) {
        EXPECT_NEAR(framing.PullFor(c.nearest), c.pull, 1e-4f) << (c.nearest ? *c.nearest : -1);
    }
    EXPECT_LT(framing.PullFor(16), 0.1f);  // eased: below the straight share (2 of 20 m) where it starts
}

TEST(LevelFramingTest, TheCameraSitsCloseByABuildingAndPullsBackWhenTheNearestStandingOneIsFarOff) {
    FramedLevel level({{0, 0, 8}, {0, 0, 60}});
    // The nearest building is 8 m off, under the 14 m where the pull begins, so the close offset
    // applies in full.
    level.Seconds(6);
    EXPECT_NEAR(level.body.followOffset.y, 20, 0.01f);
    EXPECT_NEAR(level.body.followOffset.z, -18, 0.01f);
    EXPECT_FLOAT_EQ(level.lookAhead._distance, 12);
    level.buildings[0]->value = 0;  // the near one is down: the next stands 60 m off
    level.Seconds(6);
    EXPECT_NEAR(level.body.followOffset.y, 29, 0.05f);
    EXPECT_NEAR(level.body.followOffset.z, -26, 0.05f);
    // From z = 50 the standing building at 60 is 10 m away, again under 14. The fallen one no
    // longer counts.
    level.machine.transform().SetPosition({0, 0, 50});  // driven up to it
    level.Seconds(6);
    EXPECT_NEAR(level.body.followOffset.y, 20, 0.05f);
}

TEST(LevelFramingTest, TheCameraGetsItsOwnFramingBackWhenTheLevelGoes) {
    FramedLevel level({{0, 0, 80}});
    level.Seconds(3);
    EXPECT_GT(level.body.followOffset.y, 21);
    level.world.Destroy(level.environment->gameObject());
    level.Step();
    // The old offset is handed back whole and not blended, so one step is enough and the
    // comparison is exact.
    EXPECT_EQ(level.body.followOffset, (engine::Vector3{0, 16.5f, -15}));
    EXPECT_FLOAT_EQ(level.lookAhead._distance, 9);
}

TEST(LevelFramingTest, APullBackThatEndsBeforeItBeginsStopsTheRunNamingTheLevel) {
    DemolitionWorld level;
    engine::GameObject& root = level.world.CreateObject("Environment_9");
    // Kept inactive while the fields are set, so that the check made on activation sees 30 and 20
    // and not the defaults.
    root.SetActive(false);
    auto& framing = root.AddComponent<Crushwell::LevelFraming>();
    framing._pullBackFrom = 30;
    framing._pullBackTo = 20;
    root.SetActive(true);
    // Has to be an ASSERT, because the next line reads through the result.
    ASSERT_TRUE(level.world.fatalError());
    EXPECT_NE(level.world.fatalError()->find("Environment_9"), std::string::npos);
}

}  // namespace
