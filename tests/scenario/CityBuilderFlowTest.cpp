#include <gtest/gtest.h>

#include <string>

#include "citybuilder/BuildingCard.h"
#include "citybuilder/BuildingPlacer.h"
#include "citybuilder/CBCityViewMode.h"
#include "citybuilder/CBPlacementMode.h"
#include "citybuilder/CBViewController.h"
#include "citybuilder/CityBuilderManager.h"
#include "data/CurrencyManager.h"
#include "data/DatabaseManager.h"
#include "data/VehicleUpgradesDatabase.h"
#include "demolition/BuildingController.h"
#include "demolition/Collectible.h"
#include "demolition/Environment.h"
#include "demolition/EnvironmentController.h"
#include "engine/fracture/WreckConnectivity.h"
#include "engine/fracture/WreckRigid.h"
#include "engine/ui/UISystem.h"
#include "frame/Configurations/Configs.h"
#include "frame/Events/EventManager.h"
#include "frame/Events/Handler.h"
#include "support/GameRun.h"

using Keel::Currency::Currency;
using Keel::Currency::CurrencyManager;
using Keel::Database::DatabaseManager;
using Keel::Events::EventManager;
using Keel::Events::Handler;
using State = Enums::CityBuilderState;

namespace {

struct Completions : engine::Object {
    int count = 0;
    void OnComplete() { ++count; }
    Completions() { EventManager::OnCompleteGame += Handler(this, &Completions::OnComplete); }
    ~Completions() override { EventManager::OnCompleteGame -= Handler(this, &Completions::OnComplete); }
};

Crushwell::Environment* LiveEnvironment() {
    auto* controller = Crushwell::EnvironmentController::instance.get();
    return controller ? controller->environment() : nullptr;
}

// The shipped game headless, on the first level, with the player's taps going through the UI.
class CityBuilderFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.Until([] {
            Crushwell::Environment* environment = LiveEnvironment();
            return environment && environment->initialized();
        }));
    }

    bool Tap(const std::string& text) {
        if (!engine::UISystem::Of(run.world()).Tap(text)) return false;
        run.Frames(3);
        return true;
    }
    bool Pressable(const std::string& text) {
        return engine::UISystem::Of(run.world()).FindPressable(text) != nullptr;
    }
    // Play, then every building of the level knocked down, as the blade would in the end; waits for the cards.
    void ClearTheLevel() {
        ASSERT_TRUE(Tap("TAP TO PLAY"));
        for (const auto& building : LiveEnvironment()->_buildings) {
            auto* wreck = building->GetComponent<engine::WreckRigid>();
            const engine::Vector3 at = wreck->transform().position();
            wreck->ApplyDamage(wreck->maxDamage + 1, at, 0);
            if (engine::WreckConnectivity* links = wreck->connectivity()) links->KnockOut(at, 1000);
        }
        ASSERT_TRUE(run.Until([] { return CityBuilderManager::GetCurrentState() == State::Placement; }, 400));
        ASSERT_TRUE(run.Until([] { return CBViewController::instance && CBViewController::instance->cardsReady(); }, 100));
        run.Seconds(0.5);  // the footer slides in
    }
    static void SetBricks(double amount) {
        CurrencyManager::AddCurrency(Currency::Brick, amount - CurrencyManager::GetCurrency(Currency::Brick));
    }

    testsupport::GameRun run;
};

TEST_F(CityBuilderFlowTest, APurchaseAfterAClearedLevelRaisesTheBuildingAndCompletesTheLevel) {
    ClearTheLevel();
    const std::vector<engine::Ref<BuildingCard>>& cards = CBViewController::instance->Cards;
    ASSERT_EQ(cards.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(cards[i]->ID, Enums::BuildingID::Building_1);
        EXPECT_EQ(cards[i]->Variation, static_cast<Enums::VariationID>(i + 1));
    }
    EXPECT_TRUE(cards[2]->RV_Group->activeSelf());  // the third variation is obtained by an advert
    EXPECT_FALSE(cards[0]->RV_Group->activeSelf());
    auto* placement = run.world().FindObjectOfType<CBPlacementMode>(true);
    ASSERT_TRUE(placement && placement->Placer);
    EXPECT_FALSE(placement->Placer->NormalBuilding->activeSelf());  // the lot waits

    SetBricks(100);  // what the first level pays in play
    const double cash = CurrencyManager::GetCurrency(Currency::Cash);
    Completions completions;
    ASSERT_TRUE(Tap("80"));
    EXPECT_DOUBLE_EQ(CurrencyManager::GetCurrency(Currency::Brick), 20);
    EXPECT_DOUBLE_EQ(CurrencyManager::GetCurrency(Currency::Cash) - cash, 60);
    EXPECT_TRUE(DatabaseManager::GetBool("Building_1_Variation_1_Purchased", false));
    EXPECT_TRUE(placement->Placer->NormalBuilding->activeSelf());
    EXPECT_EQ(CBViewController::instance->Cards.size(), 2u);
    run.Seconds(0.5);
    // The footer and the back button have slid off the screen: the visit ends by itself.
    const auto back = engine::UISystem::Of(run.world()).FindPressable("Back");
    ASSERT_NE(back, nullptr);
    EXPECT_LT(back->screenRect.xMax(), 0);  // the footer and the back button have left: the visit ends by itself

    run.Seconds(3.3);
    EXPECT_EQ(completions.count, 0);
    run.Seconds(0.4);  // the plot's exit routine: the level-win delay of 4 s
    EXPECT_EQ(completions.count, 1);
    EXPECT_EQ(CityBuilderManager::GetCurrentState(), State::Idle);
    EXPECT_EQ(DatabaseManager::GetInt("TotalLevelsPassed", 0), 1);
    ASSERT_TRUE(run.Until([this] { return Pressable("No Thanks"); }, 1000));
    ASSERT_TRUE(Tap("No Thanks"));
    ASSERT_TRUE(run.Until([this] { return Pressable("TAP TO PLAY"); }, 400));
    EXPECT_EQ(Crushwell::EnvironmentController::instance->currentLevel(), 2);
    EXPECT_FALSE(placement->Placer);  // the lot went with the level
}

// A refused card leaves the back button working: the visit can always be left.
TEST_F(CityBuilderFlowTest, TooFewBricksShowTheMessageAndTheBackButtonStillLeaves) {
    ClearTheLevel();
    SetBricks(79);
    Completions completions;
    ASSERT_TRUE(Tap("80"));
    EXPECT_TRUE(CBViewController::instance->NoBricksTxt->activeSelf());
    EXPECT_DOUBLE_EQ(CurrencyManager::GetCurrency(Currency::Brick), 79);
    ASSERT_TRUE(Tap("Back"));
    EXPECT_EQ(completions.count, 1);
    CBViewController::instance->OnBackButtonClicked();  // a second press exits nothing
    EXPECT_EQ(completions.count, 1);
    EXPECT_EQ(CityBuilderManager::GetCurrentState(), State::Idle);
}

TEST_F(CityBuilderFlowTest, TheCityViewShowsTheSetAndLeavingItReturnsToTheMainMenuWithTheLevelReady) {
    DatabaseManager::SetBool("Building_1_Variation_2_Purchased", true);
    Completions completions;
    Crushwell::Environment* level = LiveEnvironment();
    ASSERT_TRUE(Tap("CityButton"));
    run.Seconds(1);
    EXPECT_FALSE(level->gameObject().activeInHierarchy());  // the level was unloaded and its world hidden
    auto* cityView = run.world().FindObjectOfType<CBCityViewMode>(true);
    ASSERT_EQ(cityView->Placers.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const BuildingPlacer& plot = *cityView->Placers[i];
        const bool bought = i == 1;
        EXPECT_EQ(plot.NormalBuilding->activeSelf(), bought) << i;
        EXPECT_EQ(plot.DamagedBuilding->activeSelf(), !bought) << i;
    }
    EXPECT_TRUE(cityView->ParentGroup->activeSelf());
    EXPECT_EQ(CBViewController::instance->Cards.size(), 2u);

    ASSERT_TRUE(Tap("Back"));
    EXPECT_FALSE(cityView->ParentGroup->activeSelf());
    ASSERT_TRUE(run.Until([level] {
        Crushwell::Environment* environment = LiveEnvironment();
        return environment && environment != level && environment->initialized();
    }));
    EXPECT_TRUE(LiveEnvironment()->gameObject().activeInHierarchy());
    EXPECT_TRUE(run.Until([this] { return Pressable("TAP TO PLAY"); }, 200));
    EXPECT_EQ(Crushwell::EnvironmentController::instance->currentLevel(), 1);
    EXPECT_EQ(completions.count, 0);
    EXPECT_EQ(CityBuilderManager::GetCurrentState(), State::Idle);
    ASSERT_TRUE(Tap("TAP TO PLAY"));
    EXPECT_FALSE(Pressable("TAP TO PLAY"));
}

}  // namespace

namespace {

struct Starts : engine::Object {
    int count = 0;
    void OnStart() { ++count; }
    Starts() { EventManager::OnStartGame += Handler(this, &Starts::OnStart); }
    ~Starts() override { EventManager::OnStartGame -= Handler(this, &Starts::OnStart); }
};

// What the bot paid for the upgrade cards it bought on the main menu, read back from the stored levels.
double UpgradeSpending() {
    double spent = 0;
    for (const auto& row : Keel::Configurations::Configs::VehicleUpgradesDatabase->Upgrades) {
        for (int level = 1; level < row.Level(); ++level) spent += row.PriceAt(level);
    }
    return spent;
}

// Three levels played by the autoplay player, the test knocking the buildings down (and picking the coins up) as
// soon as each level starts:
// it buys the first building of the first two sets and cannot afford the third set's, so it leaves with the back
// button. The save then holds what was paid minus what was spent, and the starting cash plus the rewards.
TEST(CityBuilderAutoplayTest, ThreeLevelsBuyWhatTheBricksAffordAndLeaveWhenTheyDoNot) {
    testsupport::GameRun run({"--autoplay"});
    Starts starts;
    for (int level = 1; level <= 3; ++level) {
        ASSERT_TRUE(run.Until([&] { return starts.count == level && LiveEnvironment() && LiveEnvironment()->initialized(); },
                              3000))
            << "level " << level;
        for (const auto& building : LiveEnvironment()->_buildings) {
            auto* wreck = building->GetComponent<engine::WreckRigid>();
            const engine::Vector3 at = wreck->transform().position();
            wreck->ApplyDamage(wreck->maxDamage + 1, at, 0);
            if (engine::WreckConnectivity* links = wreck->connectivity()) links->KnockOut(at, 1000);
        }
        for (const auto& coin : LiveEnvironment()->_coins) coin->Collect();
        ASSERT_TRUE(run.Until([&] { return DatabaseManager::GetInt("TotalLevelsPassed", 0) == level; }, 3000))
            << "level " << level;
    }
    EXPECT_EQ(DatabaseManager::GetInt("CurrentLevel", 0), 3);
    EXPECT_TRUE(DatabaseManager::GetBool("Building_1_Variation_1_Purchased", false));
    EXPECT_TRUE(DatabaseManager::GetBool("Building_2_Variation_1_Purchased", false));
    EXPECT_FALSE(DatabaseManager::GetBool("Building_3_Variation_1_Purchased", false));
    // Paid: 100 + 120 + 140 in play and again at completion; spent: 80 and 230.
    EXPECT_DOUBLE_EQ(CurrencyManager::GetCurrency(Currency::Brick), 2 * (100 + 120 + 140) - (80 + 230));
    // The cash is the start and the rewards, less what the upgrade cards took.
    EXPECT_DOUBLE_EQ(CurrencyManager::GetCurrency(Currency::Cash), 50 + 60 + 210 - UpgradeSpending());
}

}  // namespace
