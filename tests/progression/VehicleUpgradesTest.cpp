/*
 * Tests how bought upgrades change prices, saved values and the look of the vehicle. The first
 * tests buy from single upgrade rows and follow level, price and reward. The controller tests
 * build a body with four blade and four wheel variants, call Initialize with a motor and a vehicle
 * id, then mostly set a level directly or store a power or speed level and raise the purchase
 * event. Power picks the blade and speed the wheels. The last test pins the save keys and defaults
 * of the vehicle data.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "data/DatabaseManager.h"
#include "data/PowerUpDatabase.h"
#include "data/VehicleDatabase.h"
#include "data/VehicleUpgradesDatabase.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "frame/Events/VehicleUpgrade.h"
#include "vehicle/IVehicleMotor.h"
#include "vehicle/IWheel.h"
#include "vehicle/VehicleScene.h"
#include "vehicle/VehicleUpgradeController.h"

using namespace engine;
using Keel::Database::DatabaseManager;

namespace {

using UpgradeData = VehicleUpgradesDatabase::UpgradeData;

UpgradeData Row(Enums::UpgradeType type, int price, float reward) {
    UpgradeData row;
    row.Type = type;
    row.DefaultPrice = price;
    row.DefaultReward = reward;
    return row;
}

TEST(UpgradeData, AFreshSaveStartsAtLevelOneAndEachPurchaseMultipliesByTheNewLevel) {
    vehicle_test::RunState state;
    const UpgradeData speed = Row(Enums::UpgradeType::Speed, 100, 5);
    EXPECT_EQ(speed.Level(), 1);
    EXPECT_EQ(speed.Price(), 100);
    EXPECT_FLOAT_EQ(speed.Reward(), 5);
    std::vector<int> prices{speed.Price()}, levels{speed.Level()};
    for (int i = 0; i < 3; ++i) {
        // Upgrade works on a const row: the row holds just the defaults, while the progress goes
        // to the database, where the string checks below find it.
        speed.Upgrade();
        prices.push_back(speed.Price());
        levels.push_back(speed.Level());
    }
    // The factor is the level just reached: 100 x 2 = 200, x 3 = 600, x 4 = 2400. The reward grows
    // by the same 2 x 3 x 4 = 24, from 5 to 120.
    EXPECT_EQ(prices, (std::vector<int>{100, 200, 600, 2400}));
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FLOAT_EQ(speed.Reward(), 5 * 24);
    EXPECT_EQ(DatabaseManager::GetString("Speed_Price", ""), "2400");
    EXPECT_EQ(DatabaseManager::GetString("Speed_Level", ""), "4");
    // The other rows keep their own values.
    EXPECT_EQ(Row(Enums::UpgradeType::Power, 70, 0).Price(), 70);
}

TEST(UpgradeData, ThePriceStopsAtTheLargestItCanHoldInsteadOfWrappingRound) {
    vehicle_test::RunState state;
    const UpgradeData power = Row(Enums::UpgradeType::Power, 100, 1);
    int previous = power.Price();
    for (int purchase = 1; purchase <= 20; ++purchase) {
        power.Upgrade();
        // Not strictly greater, because the price stays put once it is capped. The ninth purchase
        // gives 100 x 10! = 362,880,000; the tenth would give 3,991,680,000, which is beyond an
        // int, so from there on the price is the maximum. A wrapped value would show up here as a
        // drop.
        EXPECT_GE(power.Price(), previous) << purchase;
        previous = power.Price();
    }
    EXPECT_EQ(power.Price(), std::numeric_limits<int>::max());
    EXPECT_EQ(power.Level(), 21);
    EXPECT_GT(power.Reward(), 0);
    // Multiplied up, a reward of 1 reaches 21!, about 5.1e19, which a float can hold. The two
    // bounds also rule out infinity and NaN.
    EXPECT_LE(power.Reward(), std::numeric_limits<float>::max());
}

// The vehicle side of the upgrade controller: what it was handed last.
struct Motor : IVehicleMotor {
    IWheel* wheel = nullptr;
    // Counted separately because handing over the same wheels again leaves the pointer unchanged.
    int calls = 0;
    void SetWheels(IWheel* given) override {
        wheel = given;
        ++calls;
    }
};
// Has no behaviour of its own; it gives GetComponent<IWheel> something to find on a wheel variant.
struct WheelView : Component, IWheel {
    void UpdateView(float, float, bool) override {}
};

class VehicleUpgradeControllerTest : public ::testing::Test {
protected:
    VehicleUpgradeControllerTest() {
        world.AddSubsystem<TweenSystem>(world);
        body = &world.CreateObject("Body");
        // The body stays inactive until both variant lists are filled, so the controller is not
        // active with empty lists.
        body->SetActive(false);
        controller = &body->AddComponent<VehicleUpgradeController>();
        for (int level = 0; level < 4; ++level) {
            GameObject& front = world.CreateObject("Blade_" + std::to_string(level), &body->transform());
            // A blade scale other than one shows that the pop-in ends at the object's own scale
            // and not at a fixed (1, 1, 1). The wheels keep the default scale.
            front.transform().SetLocalScale({2, 2, 2});
            controller->_fronts.emplace_back(&front);
            GameObject& wheels = world.CreateObject("Wheels_" + std::to_string(level), &body->transform());
            wheels.AddComponent<WheelView>();
            controller->_wheels.emplace_back(&wheels);
        }
        body->SetActive(true);
    }
    // Steps of 0.02 s, so 30 frames are 0.6 s of game time, enough here for a pop-in to finish.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Frame(0.02);
    }
    // Returns the indices of all visible blades, so comparing with {2} proves both that blade 2
    // shows and that the others are hidden.
    std::vector<int> ActiveFronts() const {
        std::vector<int> active;
        for (std::size_t i = 0; i < controller->_fronts.size(); ++i) {
            if (controller->_fronts[i]->activeSelf()) active.push_back(static_cast<int>(i));
        }
        return active;
    }
    IWheel* WheelsOf(int level) const {
        return controller->_wheels[static_cast<std::size_t>(level)]->GetComponent<IWheel>();
    }

    // Declared before the world, so it is set up first and outlives the world and its objects on
    // teardown.
    vehicle_test::RunState state;
    World world;
    GameObject* body = nullptr;
    VehicleUpgradeController* controller = nullptr;
    Motor motor;
};

TEST_F(VehicleUpgradeControllerTest, ItShowsTheStoredLevelsAndHandsTheWheelsToTheVehicle) {
    VehicleDatabase::SetVehicleFrontLevel(3, 2);
    VehicleDatabase::SetVehicleWheelLevel(3, 1);
    controller->Initialize(&motor, 3);
    EXPECT_EQ(ActiveFronts(), std::vector<int>{2});
    EXPECT_EQ(motor.wheel, WheelsOf(1));
    EXPECT_TRUE(controller->_wheels[1]->activeSelf());
    EXPECT_FALSE(controller->_wheels[0]->activeSelf());
    EXPECT_EQ(controller->_fronts[2]->transform().localScale(), (Vector3{2, 2, 2}));  // no pop-in at start
}

TEST_F(VehicleUpgradeControllerTest, APowerPurchasePopsTheNewBladeInAndStoresItsLevel) {
    controller->Initialize(&motor, 4);
    // The event is raised with the type alone, so the new level has to be in the database before
    // the raise.
    PowerUpDatabase::SetPowerLevel(1);
    VehicleUpgrade::DoPurchaseUpgrade(UpgradeInfo(Enums::UpgradeType::Power));
    EXPECT_EQ(ActiveFronts(), std::vector<int>{1});
    EXPECT_EQ(DatabaseManager::GetString("VehicleFrontLevelPrefKey_4", ""), "1");
    // No frame has run yet: the blade must already be small when the purchase returns, or it would
    // flash at full size first.
    EXPECT_EQ(controller->_fronts[1]->transform().localScale(), (Vector3{0.3f, 0.3f, 0.3f}));
    Frames(30);
    EXPECT_EQ(controller->_fronts[1]->transform().localScale(), (Vector3{2, 2, 2}));
    // A brick multiplier purchase changes no look.
    VehicleUpgrade::DoPurchaseUpgrade(UpgradeInfo(Enums::UpgradeType::BrickMultiplier));
    EXPECT_EQ(ActiveFronts(), std::vector<int>{1});
}

TEST_F(VehicleUpgradeControllerTest, TheWheelLevelAlreadyShownIsShownAgainWithoutAPopIn) {
    controller->Initialize(&motor, 0);
    const int calls = motor.calls;
    controller->SetWheelLevel(0);
    EXPECT_EQ(motor.calls, calls + 1);  // handed to the vehicle again
    EXPECT_EQ(motor.wheel, WheelsOf(0));
    EXPECT_EQ(controller->_wheels[0]->transform().localScale(), Vector3::one());
    PowerUpDatabase::SetSpeedLevel(2);
    VehicleUpgrade::DoPurchaseUpgrade(UpgradeInfo(Enums::UpgradeType::Speed));
    EXPECT_EQ(motor.wheel, WheelsOf(2));
    // The same 0.3 as for the blades, whose full scale is 2, so the pop-in starts from a fixed
    // size and not from a fraction of the full one.
    EXPECT_EQ(controller->_wheels[2]->transform().localScale(), (Vector3{0.3f, 0.3f, 0.3f}));
    EXPECT_EQ(DatabaseManager::GetString("VehicleWheelLevelPrefKey_0", ""), "2");
}

TEST_F(VehicleUpgradeControllerTest, ALevelBeyondTheVariantsKeepsTheLastOneAndIsNotStored) {
    controller->Initialize(&motor, 5);
    controller->SetFrontLevel(3);
    PowerUpDatabase::SetPowerLevel(4);
    VehicleUpgrade::DoPurchaseUpgrade(UpgradeInfo(Enums::UpgradeType::Power));
    // With four variants the valid levels are 0 to 3. Both 4 and -1 are ignored, leaving the shown
    // and the stored level at 3.
    controller->SetFrontLevel(-1);
    EXPECT_EQ(ActiveFronts(), std::vector<int>{3});
    EXPECT_EQ(VehicleDatabase::GetVehicleFrontLevel(5), 3);
    EXPECT_EQ(controller->currentFrontLevel(), 3);
}

TEST_F(VehicleUpgradeControllerTest, AStoredLevelWithoutAVariantShowsTheNearestOne) {
    VehicleDatabase::SetVehicleFrontLevel(6, 9);  // a save from a version with more blades
    VehicleDatabase::SetVehicleWheelLevel(6, -2);
    // Unlike a level set later, a stored level out of range is clamped at the start: 9 becomes 3
    // and -2 becomes 0.
    controller->Initialize(&motor, 6);
    EXPECT_EQ(ActiveFronts(), std::vector<int>{3});
    EXPECT_EQ(motor.wheel, WheelsOf(0));
    controller->SetFrontLevel(1);  // and it carries on from there
    EXPECT_EQ(ActiveFronts(), std::vector<int>{1});
}

TEST_F(VehicleUpgradeControllerTest, ADisabledControllerNoLongerHearsPurchases) {
    controller->Initialize(&motor, 0);
    body->SetActive(false);
    PowerUpDatabase::SetPowerLevel(2);
    VehicleUpgrade::DoPurchaseUpgrade(UpgradeInfo(Enums::UpgradeType::Power));
    // The event is static and outlives the body's active state, so the controller has to stop
    // listening when it is disabled.
    EXPECT_EQ(controller->currentFrontLevel(), 0);
}

TEST(VehicleDatabase, KeysAndDefaults) {
    vehicle_test::RunState state;
    EXPECT_EQ(VehicleDatabase::SelectedVehicleId(), 0);
    EXPECT_EQ(VehicleDatabase::VehicleIdToOffer(), 1);
    EXPECT_EQ(VehicleDatabase::GetVehicleFrontLevel(3), 0);
    VehicleDatabase::SetSelectedVehicleId(2);
    VehicleDatabase::SetVehicleIdToOffer(3);
    VehicleDatabase::SetVehicleFrontLevel(3, 1);
    // A two-digit id shows that the key ends in the whole number.
    VehicleDatabase::SetVehicleWheelLevel(12, 2);
    EXPECT_EQ(DatabaseManager::GetString("SelectedVehicleIdPrefKey", ""), "2");
    EXPECT_EQ(DatabaseManager::GetString("VehicleIdToOfferPrefKey", ""), "3");
    EXPECT_EQ(DatabaseManager::GetString("VehicleFrontLevelPrefKey_3", ""), "1");
    EXPECT_EQ(DatabaseManager::GetString("VehicleWheelLevelPrefKey_12", ""), "2");
}

}  // namespace
