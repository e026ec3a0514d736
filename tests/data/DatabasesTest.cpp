/*
 * Tests lookups in a mass table that wrap past its end, a power-up level kept in the save, and
 * building records generated from cost settings whose purchase and unlock state lives in the save.
 * The building tests share a fixture that fills CostConfigs first, and each calls ResetDB before
 * it looks up a record. For the JSON form, ToJson leaves its text in Output, which is parsed
 * directly or handed to FromJson on a second database.
 */
#include <gtest/gtest.h>

#include "citybuilder/BuildingsDatabase.h"
#include "data/DatabaseManager.h"
#include "data/MassDatabase.h"
#include "data/PowerUpDatabase.h"
#include "engine/core/Value.h"
#include "engine/prefs/Prefs.h"

using Keel::Database::DatabaseManager;

TEST(MassDatabaseTest, TheTableRepeatsWithItsNumberOfRowsAndAnEmptyTableAnswersZero) {
    MassDatabase database;
    // The rows go in with level 99, which OnAfterLoad must replace with their index. Index 7 in a
    // table of 5 wraps to row 2, hence level 2 and mass 102.
    for (int i = 0; i < 5; ++i) database.MassData.push_back({{}, 99, 100.0f + i, 400.0f + i, 500.0f + i});
    database.OnAfterLoad();  // rows numbered by place
    EXPECT_FLOAT_EQ(database.GetMassInfo(3).HealthA, 403);
    EXPECT_EQ(database.GetMassInfo(7).Level, 2);
    EXPECT_FLOAT_EQ(database.GetMassInfo(7).Mass, 102);
    // With no rows there is no length to wrap by, so the lookup has to answer without taking a
    // remainder.
    MassDatabase empty;
    EXPECT_FLOAT_EQ(empty.GetMassInfo(4).Mass, 0);
    // The keys are compared in order, and the leading {} of each row adds no key of its own.
    database.ToJson();
    engine::Value exported = engine::Value::Parse(database.Output, "out");
    EXPECT_EQ(exported.size(), 5u);
    EXPECT_EQ(exported[2].keys(), (std::vector<std::string>{"Level", "Mass", "HealthA", "HealthB"}));
}

TEST(PowerUpDatabaseTest, LevelsLiveInTheSave) {
    engine::ScopedPrefs prefs;
    EXPECT_EQ(PowerUpDatabase::BrickMultiplierLevel(), 0);
    PowerUpDatabase::SetBrickMultiplierLevel(3);
    // The save key is BrickLevel, not the name used by the methods; changing it would lose levels
    // already saved.
    EXPECT_EQ(*prefs.store().Get("BrickLevel"), "3");
    EXPECT_EQ(PowerUpDatabase::BrickMultiplierLevel(), 3);
}

class BuildingsDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last number selects the unlock kind: variations 1 and 2 get 1 and come out Locked,
        // variation 3 gets 2 and comes out as IsRvLocked.
        for (int v = 1; v <= 3; ++v) database.CostConfigs.push_back({400, 300, v, v == 3 ? 2 : 1});
    }
    engine::ScopedPrefs prefs;
    BuildingsDatabase database;
};

TEST_F(BuildingsDatabaseTest, ResetBuildsElevenSetsThatGetDearerBySlot) {
    // Set before the reset so that there is a purchase to clear; the key is the record's Key()
    // plus "_Purchased".
    DatabaseManager::SetBool("Building_4_Variation_2_Purchased", true);
    database.ResetDB();
    ASSERT_EQ(database.Buildings.size(), 11u);
    BuildingData* record = database.GetBuildingData(Enums::BuildingID::Building_4, Enums::VariationID::Variation_2);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Price, 850);
    EXPECT_EQ(record->Reward, 750);
    EXPECT_EQ(record->Name, "Building_4");
    EXPECT_EQ(record->Key(), "Building_4_Variation_2");
    EXPECT_FALSE(record->IsPurchased());  // the reset cleared it
    EXPECT_EQ(record->UnlockType, Enums::BuildingUnlockType::Locked);
    EXPECT_EQ(database.DefaultBuildingsData.size(), 11u);
}

TEST_F(BuildingsDatabaseTest, SlotsWrapAndUnlockKindsReadTheSave) {
    database.ResetDB();
    // 13 wraps around the 11 sets to 2. A database without sets has nothing to wrap around and
    // answers null.
    auto* slot = database.GetBuildingsByLevel(13);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->front().Level, 2);
    BuildingsDatabase empty;
    EXPECT_EQ(empty.GetBuildingsByLevel(13), nullptr);

    BuildingData free;
    free.UnlockType = Enums::BuildingUnlockType::None;
    EXPECT_TRUE(free.IsUnlocked());
    BuildingData* locked = database.GetBuildingData(Enums::BuildingID::Building_1, Enums::VariationID::Variation_1);
    EXPECT_TRUE(locked->IsLocked());
    // The same record changes its answer without a reset, because IsLocked consults the save when
    // it is called.
    DatabaseManager::SetBool(locked->Key() + "_Unlocked", true);
    EXPECT_FALSE(locked->IsLocked());
    BuildingData* advert = database.GetBuildingData(Enums::BuildingID::Building_1, Enums::VariationID::Variation_3);
    EXPECT_TRUE(advert->IsRvLocked());
    advert->PurchaseBuilding(false);  // not bought, but no longer locked in memory
    EXPECT_EQ(advert->UnlockType, Enums::BuildingUnlockType::None);
    EXPECT_FALSE(advert->IsPurchased());
    database.PurchaseBuilding(Enums::BuildingID::Building_1, Enums::VariationID::Variation_1);
    EXPECT_EQ(database.GetPurchasedBuildings(Enums::BuildingID::Building_1).size(), 1u);
    EXPECT_EQ(database.GetLockedBuildings(Enums::BuildingID::Building_1).size(), 2u);
}

TEST_F(BuildingsDatabaseTest, TheJsonFormWritesEnumerationsAsNumbersAndReadsBack) {
    database.ResetDB();
    database.ToJson();
    engine::Value json = engine::Value::Parse(database.Output, "out");
    // Both indexes start at 0, so this is the second variation of the fourth building, and its
    // enumeration value is 2.
    EXPECT_EQ(json[3].find("Buildings")->items()[1].find("VariationId")->asInteger(), 2);
    engine::TextAsset source;
    source.text = database.Output;
    // The copy has no CostConfigs, so the price of 850 can only come from the JSON text. JsonFile
    // is a plain pointer, so source has to stay alive until FromJson is done.
    BuildingsDatabase copy;
    copy.JsonFile = &source;
    copy.FromJson();
    ASSERT_EQ(copy.Buildings.size(), 11u);
    EXPECT_EQ(copy.Buildings[3].Buildings[1].Price, 850);
}
