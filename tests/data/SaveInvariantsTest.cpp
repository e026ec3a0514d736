/*
 * Checks which rules SaveInvariants::Violations finds broken in a list of saved keys and values.
 * The tests start from one sound save, change or add a single entry with With, and look at the
 * messages that come back. The fixture supplies what exists outside the save: the shipped vehicle
 * content and an upgrades database with one upgrade, reached through a static pointer.
 */
#include "data/SaveInvariants.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/VehicleUpgradesDatabase.h"
#include "frame/Configurations/Configs.h"
#include "vehicle/ShippedContent.h"

namespace Keel::Database {
namespace {

using Entries = std::vector<engine::SettingsEntry>;

class SaveInvariantsTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the static pointer gets the address of a
    // finished database. The default price of 50 matters below: kSound, at Power_Level 2, holds a
    // price of 100, and the case that sets the price back to 50 must be reported.
    SaveInvariantsTest() {
        VehicleUpgradesDatabase::UpgradeData power;
        power.Type = Enums::UpgradeType::Power;
        power.DefaultPrice = 50;
        power.RewardType = Enums::RewardType::Upgrade;
        upgrades.Upgrades = {power};
        Configurations::Configs::VehicleUpgradesDatabase = &upgrades;
    }
    // Cleared before the upgrades member is destroyed, so the static pointer doesn't dangle into
    // the next test.
    ~SaveInvariantsTest() override { Configurations::Configs::VehicleUpgradesDatabase = nullptr; }

    // "Crushwell" is also a key of kSound, with a count of 2 that matches TotalLevelsPassed.
    // "TestGame" has no entry there, so a listed name without a count has to be accepted.
    static std::vector<std::string> Broken(const Entries& save) {
        return SaveInvariants::Violations(save, {"Crushwell", "TestGame"});
    }

    vehicle_test::ShippedContent content;  // the vehicles' templates
    VehicleUpgradesDatabase upgrades;
};

// A save as the game writes it after two levels, a purchase, an upgrade and a vehicle taken.
const Entries kSound = {{"Brick", "20"},
                        {"Building_1_Variation_1_Purchased", "1"},
                        {"Cash", "60"},
                        {"Crushwell", "2"},
                        {"CurrentLevel", "1"},
                        {"PowerLevel", "1"},
                        {"Power_Level", "2"},
                        {"Power_Price", "100"},
                        {"SelectedVehicleIdPrefKey", "1"},
                        {"SoundEnabled", "0"},
                        {"TotalLevelsPassed", "2"},
                        {"TotalVipLevelsPassed", "1"},
                        {"VehicleFrontLevelPrefKey_0", "1"},
                        {"VehicleIdToOfferPrefKey", "2"}};

// Works on a copy, so kSound stays the same for the next case. A key that is present gets the new
// value in place; an absent one, such as VehicleWheelLevelPrefKey_2, goes to the end, whatever its
// place in the sort order. The early return also keeps the moved-from value from being used again.
Entries With(std::string key, std::string value) {
    Entries save = kSound;
    for (auto& entry : save) {
        if (entry.key == key) {
            entry.value = std::move(value);
            return save;
        }
    }
    save.push_back({std::move(key), std::move(value)});
    return save;
}

TEST_F(SaveInvariantsTest, ASaveTheGameWritesKeepsEveryRule) {
    EXPECT_TRUE(Broken(kSound).empty()) << ::testing::PrintToString(Broken(kSound));
    EXPECT_TRUE(Broken({}).empty()) << "a fresh install";
}

TEST_F(SaveInvariantsTest, EachBrokenRuleIsToldWithItsKey) {
    struct Case {
        Entries save;
        const char* told;
    };
    // Each row breaks the sound save in one entry. With Crushwell at 3, for example, the counts
    // sum to 3 while TotalLevelsPassed still says 2.
    const Case cases[] = {
        {With("Cash", "nan"), "'Cash'"},
        {With("Brick", "-1"), "'Brick'"},
        {With("CurrentLevel", "2"), "\"CurrentLevel\" 2"},
        {With("Crushwell", "3"), "sum 3"},
        {With("TotalLevelsPassed", "-2"), "'TotalLevelsPassed'"},
        {With("Power_Price", "50"), "'Power_Price' 50"},
        {With("PowerLevel", "0"), "'PowerLevel' 0"},
        {With("Power_Level", "0"), "'Power_Level'"},
        {With("SelectedVehicleIdPrefKey", "9"), "vehicle 9 is no vehicle"},
        {With("VehicleIdToOfferPrefKey", "1"), "never offered"},
        {With("VehicleWheelLevelPrefKey_2", "-1"), "'VehicleWheelLevelPrefKey_2'"},
        {With("Building_1_Variation_1_Purchased", "2"), "'Building_1_Variation_1_Purchased'"},
        {With("SoundEnabled", "yes"), "'SoundEnabled'"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> broken = Broken(c.save);
        // Stops the test on an empty list, because front() below needs at least one message.
        ASSERT_FALSE(broken.empty()) << c.told;
        // Only the first message is compared, so where a change breaks several rules the order in
        // which they are checked matters.
        EXPECT_NE(broken.front().find(c.told), std::string::npos) << broken.front();
    }
}

}  // namespace
}  // namespace Keel::Database
