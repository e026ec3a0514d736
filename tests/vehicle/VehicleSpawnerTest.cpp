/*
 * Drives the real vehicle spawner through level loads and unloads in a small physics world, then
 * checks the shipped vehicle templates themselves. The fixture calls the spawner by hand in the
 * order Initialize, LoadGame, StartGame, UnloadGame, and steps frames between them so that
 * deferred work can finish. The selected vehicle id is shared state outside the fixture: a test
 * that wants another vehicle sets it before LoadGame. The last two tests need no world and look
 * only at the templates and the start-up check.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ShippedContent.h"
#include "VehicleScene.h"
#include "data/VehicleDatabase.h"
#include "engine/core/ContentError.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "frame/Events/CrushwellEventManager.h"
#include "frame/Events/EventManager.h"
#include "support/LogCapture.h"
#include "vehicle/IWheel.h"
#include "vehicle/VehicleSpawner.h"
#include "vehicle/VehicleTemplateCheck.h"
#include "vehicle/VehicleUpgradeController.h"

namespace vehicle_test {
namespace {

using Keel::Events::EventManager;

class VehicleSpawnerTest : public ::testing::Test {
protected:
    // The members below are already built when this body runs, so the world exists before the
    // spawner is added to it.
    VehicleSpawnerTest() {
        spawner = &scene.world.CreateObject("Spawner").AddComponent<VehicleSpawner>();
        spawner->Initialize();
    }
    // One level: the load, a few frames of play, and the vehicle moved away from where the level put it.
    void PlayLevel() {
        spawner->LoadGame();
        scene.Step(2);
        if (VehicleController* vehicle = spawner->vehicle()) {
            vehicle->transform().SetPosition({5, 0, 20});
        }
        spawner->UnloadGame();
        scene.Step(1);
    }

    // Declaration order matters: the content is set up before the scene and torn down after it, so
    // it is still there while the world destroys its objects.
    ShippedContent content;
    VehicleScene scene;
    VehicleSpawner* spawner = nullptr;
};

TEST_F(VehicleSpawnerTest, VehicleZeroIsMadeOnceAndEveryLevelPutsItBackAtTheOrigin) {
    spawner->LoadGame();
    // A Ref goes empty when its object is destroyed, so this also shows whether the first vehicle
    // survived.
    Ref<VehicleController> first = spawner->vehicle();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->transform().parent(), &spawner->transform());
    EXPECT_EQ(EventManager::DoFireGetVehicleInfoEvent().VehicleTransform.get(), &first->transform());
    for (int level = 0; level < 3; ++level) {
        // PlayLevel loads once more itself, so with the calls here the test makes seven loads in
        // all and still expects one vehicle.
        PlayLevel();
        spawner->LoadGame();
        EXPECT_EQ(spawner->vehicle(), first.get()) << level;
        EXPECT_EQ(first->transform().position(), Vector3::zero()) << level;
    }
    int vehicles = 0;
    // Each comparison adds 0 or 1, which counts the vehicles in the whole world and would catch a
    // spare one the spawner no longer points to.
    scene.world.ForEachObject([&](GameObject& object) { vehicles += object.GetComponent<VehicleController>() != nullptr; });
    EXPECT_EQ(vehicles, 1);
}

TEST_F(VehicleSpawnerTest, AnotherSelectedVehicleIsMadeAfreshAtEveryLevel) {
    VehicleDatabase::SetSelectedVehicleId(2);
    spawner->LoadGame();
    Ref<VehicleController> first = spawner->vehicle();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->_id, 2);
    PlayLevel();
    spawner->LoadGame();
    Ref<VehicleController> second = spawner->vehicle();
    scene.Step(1);
    EXPECT_FALSE(first);  // the old one is gone by the end of the frame
    ASSERT_TRUE(second);
    EXPECT_EQ(second->_id, 2);
    // The hub's answer has to follow the replacement, not the destroyed vehicle.
    EXPECT_EQ(EventManager::DoFireGetVehicleInfoEvent().VehicleTransform.get(), &second->transform());
}

TEST_F(VehicleSpawnerTest, WhenTheBuildingsAreDownTheVehicleReturnsToTheOrigin) {
    spawner->LoadGame();
    spawner->StartGame();
    spawner->vehicle()->transform().SetPosition({3, 0, 9});
    // No frame is stepped before the next check: the vehicle must be back by the time the event
    // call returns.
    CrushwellEventManager::DoFireAllBuildingsDestroyedEvent();
    EXPECT_EQ(spawner->vehicle()->transform().position(), Vector3::zero());
}

// A choice that names no vehicle (a hand-edited save) would leave the level without one for good.
TEST_F(VehicleSpawnerTest, ASelectedVehicleWithoutATemplateFallsBackToTheFirstVehicleAndSaysWhichKey) {
    VehicleDatabase::SetSelectedVehicleId(7);
    // Capture has to begin before LoadGame, where the fallback is expected to be logged.
    testsupport::LogCapture log;
    spawner->LoadGame();
    spawner->StartGame();
    ASSERT_NE(spawner->vehicle(), nullptr);
    EXPECT_EQ(spawner->vehicle()->_id, 0);
    EXPECT_TRUE(log.Contains("SelectedVehicleIdPrefKey"));
    EXPECT_EQ(EventManager::DoFireGetVehicleInfoEvent().VehicleTransform.get(), &spawner->vehicle()->transform());
}

TEST(ShippedVehicles, EachHasItsTuningBladeAndWheelsForEveryUpgradeLevelAndPassesTheCheck) {
    ShippedContent content;
    for (int id : {0, 1, 2}) {
        const std::string path = "Vehicles/" + std::to_string(id);
        Template* prototype = Resources::LoadTemplate(path);
        ASSERT_NE(prototype, nullptr) << path;
        const GameObject& root = prototype->root();
        const auto* vehicle = root.GetComponent<VehicleController>();
        ASSERT_NE(vehicle, nullptr) << path;
        EXPECT_EQ(vehicle->_id, id);
        // This compares the references, not the numbers behind them: two separate configs with
        // equal values pass, one config used for both groups does not.
        EXPECT_NE(vehicle->_gameConfig_a, vehicle->_gameConfig_b) << path;
        const auto* interaction = root.GetComponent<VehicleInteraction>();
        ASSERT_NE(interaction, nullptr) << path;
        EXPECT_TRUE(interaction->_BladeCollision) << path;
        EXPECT_FALSE(root.GetComponentsInChildren<AVP::WheelController>(true).empty()) << path;
        const auto* upgrades = vehicle->_upgradeController.get();
        ASSERT_NE(upgrades, nullptr) << path;
        // The sizes are asserted first, since an empty list would let the loop below pass without
        // checking anything.
        ASSERT_EQ(upgrades->_fronts.size(), 4u) << path;
        ASSERT_EQ(upgrades->_wheels.size(), 4u) << path;
        for (const auto& wheels : upgrades->_wheels) EXPECT_NE(wheels->GetComponent<IWheel>(), nullptr) << path;
    }
    VehicleTemplateCheck::Verify();
}

TEST(ShippedVehicles, TheStartUpCheckNamesAVehicleOfTheTableWithoutATemplate) {
    ShippedContent content;
    auto missing = std::make_shared<VehicleData>();
    missing->Id = 9;
    CrushwellEventManager::DoFireAddVehicleDataEvent(VehicleDataModel(missing));
    // Id 0 is in the set though the test added only 9. Reading the ids does not use them up, as
    // Verify still has to find 9 afterwards.
    EXPECT_EQ(VehicleTemplateCheck::VehicleIds(), (std::set<int>{0, 9}));
    try {
        VehicleTemplateCheck::Verify();
        // Reached only if Verify does not throw; it ends the test at once, so the check after the
        // try block is skipped.
        FAIL() << "no error";
    } catch (const ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("Vehicles/9.json"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("vehicle 9 has no template"), std::string::npos) << error.what();
    }
    EXPECT_EQ(VehicleTemplateCheck::VehicleIds(), std::set<int>{0});  // the next start-up reads its table afresh
}

}  // namespace
}  // namespace vehicle_test
