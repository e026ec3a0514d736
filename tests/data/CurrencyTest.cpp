/*
 * Checks how CurrencyManager starts, changes, announces and keeps its totals. The fixture supplies
 * starting amounts through Configs and listens to OnUpdateCurrency, noting each announced currency
 * together with the total stored at that moment. The settings store and the world are separate
 * members, so a test can replace the world and keep the save.
 */
#include <gtest/gtest.h>

#include "data/CurrencyManager.h"
#include "data/DatabaseManager.h"
#include "engine/core/World.h"
#include "engine/prefs/MemorySettingsStore.h"
#include "engine/prefs/Prefs.h"
#include "frame/Configurations/Configs.h"
#include "frame/Configurations/CrushwellGameConfig.h"
#include "frame/Configurations/GameConfig.h"
#include "frame/Events/EventManager.h"

using Keel::Configurations::Configs;
using Keel::Currency::CurrencyManager;
using Keel::Events::EventManager;
using Keel::Events::Handler;

namespace {

class CurrencyTest : public ::testing::Test {
protected:
    void SetUp() override {
        gameConfig.InitialCash = 250;
        crushwellConfig.BricksInitialAmount = 5;
        Configs::GameConfigs = &gameConfig;
        Configs::CrushwellGameConfigs = &crushwellConfig;
        EventManager::OnUpdateCurrency += Handler(this, &CurrencyTest::OnUpdate);
    }
    // The handler names this fixture and Configs points at its members, so both are undone before
    // the fixture is destroyed.
    void TearDown() override {
        EventManager::OnUpdateCurrency -= Handler(this, &CurrencyTest::OnUpdate);
Configs::ResetToDefaults();
    }
    void OnUpdate(const Currency& currency) {
        updates.push_back(currency);
        // The total is stored before the change is announced.
        seenStored = Keel::Database::DatabaseManager::GetDouble(ToString(currency), -1);
    }
    // Declared before the world, so it is destroyed after it and stays in place when a test swaps
    // the world.
    engine::ScopedPrefs prefs;
    Keel::Configurations::GameConfig gameConfig;
    CrushwellGameConfig crushwellConfig;
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    std::vector<Currency> updates;
    double seenStored = 0;
};

TEST_F(CurrencyTest, AFreshInstallStartsFromTheConfiguredAmountsAndStoresOnTheFirstChange) {
    EXPECT_DOUBLE_EQ(CurrencyManager::GetCurrency(Currency::Cash), 250);
    // Reading the configured 250 stores nothing; the key appears with the first change, as 250 +
    // 10 = 260.
    EXPECT_FALSE(Keel::Database::DatabaseManager::HasKey("Cash"));
    CurrencyManager::AddCurrency(Currency::Cash, 10);
    EXPECT_EQ(*prefs.store().Get("Cash"), "260");
    EXPECT_DOUBLE_EQ(seenStored, 260);
    EXPECT_DOUBLE_EQ(CurrencyManager::GetCurrency(Currency::Brick), 5);
}

TEST_F(CurrencyTest, EveryChangeIsAnnouncedOnceAndTheBalanceCheckIncludesEquality) {
    // Adding 0 changes nothing but is still announced, which gives the first of the two updates.
    CurrencyManager::AddCurrency(Currency::Brick, 0);
    CurrencyManager::DeductCurrency(Currency::Brick, 5);
    EXPECT_EQ(updates, (std::vector<Currency>{Currency::Brick, Currency::Brick}));
    // The balance is now 5 - 5 = 0, which covers a price of 0 but not one of 0.5.
    EXPECT_TRUE(CurrencyManager::HasSufficientCurrency(Currency::Brick, 0));
    EXPECT_FALSE(CurrencyManager::HasSufficientCurrency(Currency::Brick, 0.5));
    CurrencyManager::DeductCurrency(Currency::Brick, 3);  // unchecked: takes what there is, never below zero
    EXPECT_DOUBLE_EQ(CurrencyManager::GetCurrency(Currency::Brick), 0);
    // The third update comes from the deduction that found nothing to take.
    EXPECT_EQ(updates.size(), 3u);
}

TEST_F(CurrencyTest, TotalsComeBackInTheNextRun) {
    CurrencyManager::AddCurrency(Currency::Cash, 40);
    CurrencyManager::AddCurrency(Currency::Brick, 7);
    world = std::make_unique<engine::World>();  // a new run: new controllers, the same save
    // 250 + 40 = 290 and, for bricks, 5 + 7 = 12: the stored totals win, and the starting amounts
    // are not added again.
    EXPECT_DOUBLE_EQ(CurrencyManager::GetCurrency(Currency::Cash), 290);
    EXPECT_DOUBLE_EQ(CurrencyManager::GetCurrency(Currency::Brick), 12);
}

}  // namespace
