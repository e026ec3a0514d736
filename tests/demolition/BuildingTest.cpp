/*
 * Checks how buildings report damage and how their bodies are set up. The polling tests use a
 * building whose integrity is set by hand and count the reports it sends. The attribute tests
 * configure a fracture body from a mass row and a group number. The last test joins the two sides:
 * breaking a real body has to reach the handler without waiting for a poll.
 */
#include <gtest/gtest.h>

#include "data/MassDatabase.h"
#include "demolition/BuildingAttributes.h"
#include "demolition/DemolitionFixture.h"
#include "demolition/IDestructionHandler.h"
#include "engine/fracture/WreckRigid.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

using namespace demolition_test;

namespace {

// ApplyDamage carries no value, so the tests count the calls here and read the integrity from the
// building itself.
struct ReportCounter : IDestructionHandler {
    int reports = 0;
    void ApplyDamage() override { ++reports; }
};

TEST(BuildingControllerTest, PollsTwiceASecondAndReportsOnlyChangesThenFallsSilentAtZero) {
    DemolitionWorld scene;
    engine::GameObject& object = scene.world.CreateObject("Building");
    auto& building = object.AddComponent<SetBuilding>();
    ReportCounter counter;
    scene.Seconds(1);  // polled before it is connected: silent
    EXPECT_EQ(counter.reports, 0);
    building.Initialize(&counter);

    building.value = 60;
    // 26 frames of 0.02 s, just past one polling interval of half a second.
    scene.Seconds(0.52);
    EXPECT_EQ(counter.reports, 1);
    EXPECT_FLOAT_EQ(building._integrity, 60);
    scene.Seconds(0.5);
    EXPECT_EQ(counter.reports, 1);  // unchanged at the next poll

    building.value = 0;
    scene.Seconds(0.5);
    // Reaching zero gives two reports in one poll, so the total goes from 1 to 3. The building is
    // finished from then on: raising the value to 25 brings no further report.
    EXPECT_EQ(counter.reports, 3);  // the change, then the collapse
    EXPECT_TRUE(building.collapsed());
    building.value = 25;
    scene.Seconds(2);
    EXPECT_EQ(counter.reports, 3);
}

TEST(BuildingControllerTest, AChangeBetweenPollsIsReportedAtThePollNotBefore) {
    DemolitionWorld scene;
    auto& building = scene.world.CreateObject("Building").AddComponent<SetBuilding>();
    ReportCounter counter;
    building.Initialize(&counter);
    scene.Seconds(0.3);
    building.value = 80;
    // 15 and 5 frames make 0.4 s, still short of the poll at 0.5 s. The 7 frames that follow reach
    // 0.54 s and pass it.
    scene.Seconds(0.1);
    EXPECT_EQ(counter.reports, 0);
    scene.Seconds(0.14);
    EXPECT_EQ(counter.reports, 1);
}

// One block with a physics body, a fracture body and the attributes wired to both by hand. The box
// is 6 high with its centre at 3, so it stands on the ground at height 0. The mass of 77 differs
// from the 500 of the mass rows, which shows whether Configure replaced it.
struct BodyScene : DemolitionWorld {
    engine::WreckRigid* wreck = nullptr;
    engine::Rigidbody* body = nullptr;
    BuildingAttributes* attributes = nullptr;
    explicit BodyScene(bool prop) {
        engine::GameObject& block = world.CreateObject("Block");
        body = &block.AddComponent<engine::Rigidbody>();
        body->SetMass(77);
        auto& box = block.AddComponent<engine::BoxCollider>();
        box.SetSize({4, 6, 4});
        box.SetCenter({0, 3, 0});
        wreck = &block.AddComponent<engine::WreckRigid>();
        wreck->objectType = engine::WreckObjectType::ConnectedCluster;
        attributes = &block.AddComponent<BuildingAttributes>();
        attributes->_isProp = prop;
        attributes->_wreckRigid = wreck;
        attributes->_rigidBody = body;
    }
};

TEST(BuildingAttributesTest, BuildingsTakeTheLevelsMassAndTheirGroupsHealthPropsBreakAtATouch) {
    struct Case {
        bool prop;
        float healthA, healthB;
        int group;
        float maxDamage, threshold, mass;
    };
    // For a building the threshold is the chosen health less 50, with 0 as the floor: 400 gives
    // 350, 460 gives 410, and 30 would give -20 but stays at 0. A prop ignores the health values
    // and gets 1 for both.
    const Case cases[] = {
        {false, 400, 460, 0, 400, 350, 500},  // group 0 plays the A strength
        {false, 400, 460, 1, 460, 410, 500},  // any other group the B strength
        {false, 400, 460, 3, 460, 410, 500},
        {false, 30, 35, 0, 30, 0, 500},       // never a threshold below 0
        {false, 50, 35, 0, 50, 0, 500},
        {true, 400, 460, 0, 1, 1, 77},        // a prop keeps its own mass
    };
    for (const Case& c : cases) {
        BodyScene scene(c.prop);
        MassInfo info;
        info.Mass = 500;
        info.HealthA = c.healthA;
        info.HealthB = c.healthB;
        scene.attributes->Configure(info, c.group);
        EXPECT_FLOAT_EQ(scene.wreck->maxDamage, c.maxDamage) << c.healthA << " group " << c.group;
        EXPECT_FLOAT_EQ(scene.wreck->activationDamage, c.threshold) << c.healthA << " group " << c.group;
        EXPECT_FLOAT_EQ(scene.body->mass(), c.mass);
        EXPECT_TRUE(scene.wreck->initialized());
        EXPECT_FALSE(scene.wreck->collisionDemolition);
        EXPECT_EQ(scene.wreck->fadeType, engine::WreckFadeType::LifeTime);
        EXPECT_FLOAT_EQ(scene.wreck->lifeTime, 1);
        EXPECT_FLOAT_EQ(scene.wreck->fadeTime, 1);
        // Buildings are held asleep with a very high drag until something breaks them. Props are
        // left out of this check.
        if (!c.prop) {
            EXPECT_EQ(scene.wreck->simulationType, engine::WreckSimulation::Sleeping);
            EXPECT_GE(scene.body->drag(), 999);
        }
    }
}

TEST(BuildingAttributesTest, ALevelWithoutARowKeepsTheTemplatesMassAndStrength) {
    BodyScene scene(false);
    scene.wreck->maxDamage = 120;
    // A default MassInfo stands for the absent row. The 120 set just before is a value that can be
    // recognised if Configure leaves it alone.
    scene.attributes->Configure(MassInfo{}, 1);
    EXPECT_FLOAT_EQ(scene.body->mass(), 77);
    EXPECT_FLOAT_EQ(scene.wreck->maxDamage, 120);
}

TEST(ConnectedClusterBuildingTest, ReportsAtOnceWhenItsBodyBreaksAndZeroOnceTheBodyIsGone) {
    BodyScene scene(false);
    auto& building = scene.wreck->gameObject().AddComponent<ConnectedClusterBuildingController>();
    scene.Step();
    ReportCounter counter;
    building.Initialize(&counter);
    EXPECT_FLOAT_EQ(building.Health(), 100);
    // No frame runs between this call and the check, so the report must come from the break itself
    // and not from a poll.
    scene.wreck->Demolish({0, 1, -2});
    EXPECT_EQ(counter.reports, 1);  // before the next poll
    EXPECT_LT(building.Health(), 100);

    // Another body breaking is none of its business.
    BodyScene other(false);
    other.Step();
    // Breaks a body of the same kind in a second world. The count has to stay at 1, so a
    // controller may react only to its own body.
    other.wreck->Demolish({0, 1, -2});
    EXPECT_EQ(counter.reports, 1);

    // Without a body there is nothing standing.
    auto& bodiless = scene.world.CreateObject("Empty").AddComponent<ConnectedClusterBuildingController>();
    bodiless.Initialize(&counter);
    EXPECT_FLOAT_EQ(bodiless.Health(), 0);
}

}  // namespace
