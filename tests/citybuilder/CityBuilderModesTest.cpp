/*
 * Drives the two city builder modes through the static CityBuilder events and checks the
 * purchases, adverts, plots and debug keys that follow. The fixture builds a small world by hand
 * and points global hooks at it: the catalogue in Configs, the EventManager events and the screen
 * instance. A test sets the level, and sometimes the records, calls Begin, sets a balance, clicks
 * a card, then reads the records, the balances and the screen's fields. That order matters,
 * because beginning a placement can rebuild the catalogue and clear stored purchases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "citybuilder/BuildingPlacer.h"
#include "citybuilder/BuildingsDatabase.h"
#include "citybuilder/CBCityViewMode.h"
#include "citybuilder/CBPlacementMode.h"
#include "citybuilder/CBViewController.h"
#include "citybuilder/CityBuilderManager.h"
#include "data/CurrencyManager.h"
#include "data/DatabaseManager.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/input/InputSystem.h"
#include "engine/input/RawInput.h"
#include "engine/prefs/Prefs.h"
#include "frame/Configurations/Configs.h"
#include "frame/DevSettings.h"
#include "frame/Events/CityBuilder.h"
#include "frame/Events/EventManager.h"
#include "frame/Events/Handler.h"
#include "frame/Shared/RewardAdData.h"
#include "screens/Currency/BrickView.h"
#include "screens/Currency/CurrencyView.h"
#include "support/LogCapture.h"
#include "support/ScopedAnalytics.h"

using Keel::Configurations::Configs;
using Keel::Currency::Currency;
using Keel::Currency::CurrencyManager;
using Keel::Database::DatabaseManager;
using Keel::Events::EventManager;
using Keel::Events::Handler;
using B = Enums::BuildingID;
using V = Enums::VariationID;

namespace {

// What the rest of the game answers and hears: the level counter and the advert requests.
struct Game : engine::Object {
    // Counts from 0: level 0 selects the first set and level 3 the fourth.
    int level = 0;
    // Requests are only recorded, not answered; a test plays the advert's part by calling the
    // RewardHandler in the entry.
    std::vector<RewardAdData> adverts;
    int CurrentLevel() { return level; }
    void Advert(const RewardAdData& data) { adverts.push_back(data); }
};

// Both modes and the manager on one object, a stand-in plot template and the card screen's two messages, over
// a catalogue priced from rows of 400 bricks and 300 cash (the third variation obtained by an advert).
class CityBuilderModesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The rows must be in place before ResetDB, which prices the sets from them.
        for (int v = 1; v <= 3; ++v) db.CostConfigs.push_back({400, 300, v, v == 3 ? 2 : 1});
        db.ResetDB();
        Configs::BuildingsDatabase = &db;
        EventManager::OnGetCurrentLevel += Handler(&game, &Game::CurrentLevel);
        EventManager::OnShowRewardAd += Handler(&game, &Game::Advert);

        engine::GameObject& plot = world.CreateObject("PlotTemplate");
        plot.AddComponent<BuildingPlacer>();
        plot.SetActive(false);
        engine::GameObject& modes = world.CreateObject("CityBuilder");
        lot = &world.CreateObject("Lot", &modes.transform());
        city = &world.CreateObject("City", &modes.transform());
        // Both groups start inactive, so an active one later shows that its mode has opened.
        lot->SetActive(false);
        city->SetActive(false);
        modes.AddComponent<CityBuilderManager>();
        placement = &modes.AddComponent<CBPlacementMode>();
        placement->ParentGroup = lot;
        placement->PlacerContainer = &lot->transform();
        placement->BuildingPlacerTemplate = &plot;
        cityView = &modes.AddComponent<CBCityViewMode>();
        cityView->ParentGroup = city;
        cityView->PlacerContainer = &city->transform();
        cityView->BuildingPlacerTemplate = &plot;

        engine::GameObject& screenObject = world.CreateObject("Screen");
        screen = &screenObject.AddComponent<CBViewController>();
        screen->NoBricksTxt = &world.CreateObject("NoBricks", &screenObject.transform());
        screen->NoAdTxt = &world.CreateObject("NoAd", &screenObject.transform());
        // Both notes start hidden, so a visible one is the result of a click.
        screen->NoBricksTxt->SetActive(false);
        screen->NoAdTxt->SetActive(false);
        // The currency displays a purchase refreshes.
        auto& refs = screenObject.AddComponent<CBViewRefs>();
        refs.CashView = &Display<CashView>("Cash", screenObject);
        refs.BrickView = &Display<BrickView>("Bricks", screenObject);
        refs.BackButton = &world.CreateObject("Back", &screenObject.transform()).AddComponent<engine::Button>();
        screen->_ViewRefs = &refs;
        CBViewController::instance = screen;
    }
    // The object stays inactive while the view is added and wired, so whatever the view does on
    // activation already finds its container and label.
    template <class View>
    View& Display(const std::string& name, engine::GameObject& parent) {
        engine::GameObject& object = world.CreateObject(name, &parent.transform());
        object.SetActive(false);
        auto& view = object.AddComponent<View>();
        view._container = &object.transform();
        view._text = &object.AddComponent<engine::Label>();
        object.SetActive(true);
        return view;
    }
    // The events, the advert hook and the configurations are global and outlive the fixture.
    // Without this, later tests would raise events into a destroyed game and read a destroyed
    // catalogue. Each handler is removed by naming the same object and method it was added with.
    void TearDown() override {
        EventManager::OnGetCurrentLevel -= Handler(&game, &Game::CurrentLevel);
        EventManager::OnShowRewardAd -= Handler(&game, &Game::Advert);
        BaseCbMode::RewardedAdAvailable = nullptr;
        Configs::ResetToDefaults();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Frame(0.02);
    }
    // Ten frames of 0.02 s give 0.2 s, twice the wait a placement start needs, so the mode is
    // ready for clicks on return.
    void Begin(Enums::CityBuilderState state) {
        CityBuilder::DoBeginCityBuilder(CBModeInfo(state));
        Frames(10);  // the placement start waits 0.1 s after a rebuild
    }
    // Raises the event a card would raise; which mode acts on it depends on the visit that was
    // begun.
    static void Click(B building, V variation) {
        CityBuilder::DoClickBuildingCard(BuildingInfo(building, variation, nullptr, true));
    }
    static double Bricks() { return CurrencyManager::GetCurrency(Currency::Brick); }
    static double Cash() { return CurrencyManager::GetCurrency(Currency::Cash); }
    // Sets the balance by adding the difference, which may be negative: going from 5000 to 849
    // adds -4151. It passes through AddCurrency, so it counts as an ordinary currency change.
    static void SetBricks(double amount) { CurrencyManager::AddCurrency(Currency::Brick, amount - Bricks()); }
    // The result is dereferenced unchecked, so the pair must exist in the catalogue. Change a
    // record after Begin if the change has to survive a placement start.
    BuildingData& Record(B building, V variation) { return *db.GetBuildingData(building, variation); }

    // Members are destroyed from the bottom up, so game and db go before the world. By then
    // TearDown has already removed the handlers and reset the configurations that pointed to them.
    engine::ScopedPrefs prefs;
    engine::World world;
    BuildingsDatabase db;
    Game game;
    // These pointers are borrowed: the objects and components belong to the world.
    engine::GameObject* lot = nullptr;
    engine::GameObject* city = nullptr;
    CBPlacementMode* placement = nullptr;
    CBCityViewMode* cityView = nullptr;
    CBViewController* screen = nullptr;
};

TEST_F(CityBuilderModesTest, AClickOnABoughtCardDoesNothing) {
    Record(B::Building_1, V::Variation_2).PurchaseBuilding(true);
    Begin(Enums::CityBuilderState::CityView);  // the city view keeps what was bought
    // Far more than the price of 400, so a shortage of bricks cannot be why nothing happens.
    SetBricks(5000);
    const double cash = Cash();
    // Capturing starts after Begin, so only what the click logs is searched.
    testsupport::LogCapture log;
    Click(B::Building_1, V::Variation_2);
    EXPECT_DOUBLE_EQ(Bricks(), 5000);
    EXPECT_DOUBLE_EQ(Cash(), cash);
    EXPECT_FALSE(log.Contains("Building: Building_1 Variation: Variation_2"));
}

TEST_F(CityBuilderModesTest, ABrickPriceIsPaidOnlyWhenTheBricksCoverIt) {
    game.level = 3;  // the fourth set: 850 bricks and 750 cash for the second variation
    Begin(Enums::CityBuilderState::Placement);
    // Stops here if the price is another one, since 849 and 850 test the boundary only around 850.
    ASSERT_EQ(Record(B::Building_4, V::Variation_2).Price, 850);
    struct Case {
        double bricks;
        bool bought;
    };
    // Created after Begin, so the names listed at the end come from the two clicks alone.
    testsupport::ScopedAnalytics analytics;
    // The refusal has to come first, because a bought variation stays bought. 849 is one brick
    // short; 850 equals the price, is accepted and leaves 0.
    for (const Case& c : {Case{849, false}, Case{850, true}}) {
        SetBricks(c.bricks);
        const double cash = Cash();
        Click(B::Building_4, V::Variation_2);
        EXPECT_EQ(Record(B::Building_4, V::Variation_2).IsPurchased(), c.bought) << c.bricks;
        EXPECT_DOUBLE_EQ(Bricks(), c.bought ? 0 : c.bricks) << c.bricks;
        EXPECT_DOUBLE_EQ(Cash() - cash, c.bought ? 750 : 0) << c.bricks;
        EXPECT_EQ(screen->NoBricksTxt->activeSelf(), !c.bought) << c.bricks;
        // Hidden by hand, so the next round's reading belongs to its own click.
        screen->NoBricksTxt->SetActive(false);
    }
    // A refusal leaves the visit open; the purchase holds the screen until the plot ends the visit.
    EXPECT_TRUE(screen->flowFinalised);
    EXPECT_EQ(analytics.Names(), std::vector<std::string>{"BuildingPurchase"});  // once, for the one purchase
}

// One visit with three clicks: no advert ready, an advert that fails, and an advert that succeeds.
// The 1000 bricks would cover the price of 400, so an unchanged balance shows that the advert
// route takes none.
TEST_F(CityBuilderModesTest, AnAdvertVariationIsPaidForByItsAdvertAndCostsNoBricks) {
    Begin(Enums::CityBuilderState::Placement);
    SetBricks(1000);
    const double cash = Cash();
    Click(B::Building_1, V::Variation_3);  // no advert ready
    EXPECT_TRUE(screen->NoAdTxt->activeSelf());
    EXPECT_TRUE(game.adverts.empty());
    EXPECT_FALSE(screen->flowFinalised);  // the back button still works

    // While this hook is unset no advert counts as ready, which the first click relied on. It is
    // static, so TearDown clears it.
    BaseCbMode::RewardedAdAvailable = [] { return true; };
    Click(B::Building_1, V::Variation_3);
    ASSERT_EQ(game.adverts.size(), 1u);
    EXPECT_EQ(game.adverts[0].Placement, RewardedAdPlacement::BuildingPurchase);
    // The placement mode itself must hear the answer, since it holds the pending purchase.
    EXPECT_EQ(game.adverts[0].RewardHandler, static_cast<IRewardAdHandler*>(placement));
    EXPECT_TRUE(screen->flowFinalised);  // nothing else until the advert answers
    game.adverts[0].RewardHandler->OnRewardAdFail(ToString(RewardedAdPlacement::BuildingPurchase));
    // A refused or failed advert leaves a usable screen: nothing waits, the back button and the cards work.
    EXPECT_FALSE(screen->flowFinalised);
    EXPECT_FALSE(placement->pendingAdvert().has_value());
    EXPECT_TRUE(screen->_ViewRefs->BackButton->interactable);
    EXPECT_DOUBLE_EQ(Bricks(), 1000);
    EXPECT_FALSE(Record(B::Building_1, V::Variation_3).IsPurchased());

    Click(B::Building_1, V::Variation_3);
    EXPECT_FALSE(screen->_ViewRefs->BackButton->interactable);  // held while the advert plays
    // The second click recorded a request of its own, but the first entry still names the same
    // mode as its handler, so it can deliver this answer too.
    game.adverts[0].RewardHandler->OnRewardAdSuccess(ToString(RewardedAdPlacement::BuildingPurchase));
    EXPECT_TRUE(Record(B::Building_1, V::Variation_3).IsPurchased());
    EXPECT_DOUBLE_EQ(Bricks(), 1000);  // the advert paid for it
    EXPECT_DOUBLE_EQ(Cash() - cash, 300);
}

// An unlocked variation is bought at its price too, and only when the bricks cover it: no purchase takes the
// balance below zero.
TEST_F(CityBuilderModesTest, AnUnlockedVariationIsBoughtOnlyWhenTheBricksCoverItsPrice) {
    game.level = 3;
    Begin(Enums::CityBuilderState::Placement);
    // Fetched after Begin, because a rebuild at the start of the placement would undo the
    // UnlockType set next.
    BuildingData& record = Record(B::Building_4, V::Variation_2);
    // With None the record counts as unlocked before anything is paid, so the balance check is all
    // that can refuse the click.
    record.UnlockType = Enums::BuildingUnlockType::None;
    ASSERT_TRUE(record.IsUnlocked());
    // One brick short first, then the exact price: a purchase at 849 would end at -1.
    for (double bricks : {849.0, 850.0}) {
        SetBricks(bricks);
        Click(B::Building_4, V::Variation_2);
        const bool bought = bricks >= 850;
        EXPECT_EQ(record.IsPurchased(), bought) << bricks;
        EXPECT_DOUBLE_EQ(Bricks(), bought ? 0 : bricks) << bricks;
        EXPECT_EQ(screen->NoBricksTxt->activeSelf(), !bought) << bricks;
        screen->NoBricksTxt->SetActive(false);
    }
}

TEST_F(CityBuilderModesTest, PlacementAfterASetWithABoughtVariationRebuildsTheCatalogue) {
    Record(B::Building_1, V::Variation_2).PurchaseBuilding(true);
    // A purchase in a set other than the current one, to show that the rebuild clears the whole
    // catalogue and not just the set being placed.
    Record(B::Building_6, V::Variation_1).PurchaseBuilding(true);
    Record(B::Building_1, V::Variation_1).Price = 1;  // an in-memory change the rebuild undoes
    Begin(Enums::CityBuilderState::Placement);
    // The fallback is true, so false can only come from a stored value; a key that was merely
    // missing would fail here.
    EXPECT_FALSE(DatabaseManager::GetBool("Building_1_Variation_2_Purchased", true));
    EXPECT_FALSE(DatabaseManager::GetBool("Building_6_Variation_1_Purchased", true));
    EXPECT_EQ(Record(B::Building_1, V::Variation_1).Price, 400);
    ASSERT_TRUE(placement->Placer);
    EXPECT_EQ(placement->Placer->BuildingID, B::Building_1);
    EXPECT_EQ(placement->Placer->VariationID, V::Variation_1);
    EXPECT_TRUE(lot->activeSelf());
}

// With eleven sets counted from 0, level 12 wraps round: 12 - 11 = 1, the second set.
TEST_F(CityBuilderModesTest, LevelTwelveWithElevenSetsUsesTheSecondSetInBothModes) {
    game.level = 12;
    Begin(Enums::CityBuilderState::Placement);
    ASSERT_TRUE(placement->Placer);
    EXPECT_EQ(placement->Placer->BuildingID, B::Building_2);

    // Bought after the placement has begun, because a placement start may clear purchases; the
    // city view started next keeps this one.
    Record(B::Building_2, V::Variation_2).PurchaseBuilding(true);
    Begin(Enums::CityBuilderState::CityView);
    ASSERT_EQ(cityView->Placers.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const BuildingPlacer& plot = *cityView->Placers[i];
        EXPECT_EQ(plot.BuildingID, B::Building_2);
        EXPECT_EQ(plot.VariationID, static_cast<V>(i + 1));
        const engine::Vector3 at = plot.transform().position();
        // Each plot lies 13 further along negative x and 0.25 higher than the last: index 0 is at
        // (0, 0.5), index 1 at (-13, 0.75) and index 2 at (-26, 1).
        EXPECT_FLOAT_EQ(at.x, -13.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(at.y, 0.5f + 0.25f * static_cast<float>(i));
    }
    // The one bought variation stands as a building, and the other two appear as ruins.
    EXPECT_EQ(cityView->Buildings.size(), 1u);
    EXPECT_EQ(cityView->DamagedBuildings.size(), 2u);
}

TEST_F(CityBuilderModesTest, AModeIgnoresABeginOfTheOtherMode) {
    Begin(Enums::CityBuilderState::CityView);
    EXPECT_FALSE(lot->activeSelf());
    EXPECT_FALSE(placement->Placer);
    EXPECT_EQ(CityBuilderManager::GetCurrentState(), Enums::CityBuilderState::CityView);
    // Only the city view takes the click: one purchase, paid once.
    SetBricks(1000);
    Click(B::Building_1, V::Variation_1);
    // One payment of 400 leaves 600; had both modes taken the click, a second payment would show
    // here.
    EXPECT_DOUBLE_EQ(Bricks(), 600);
    EXPECT_EQ(cityView->Buildings.size(), 1u);
    EXPECT_FALSE(screen->flowFinalised);  // the city view goes on after a purchase

    CityBuilder::DoExitCityBuilder();
    EXPECT_FALSE(city->activeSelf());
    Begin(Enums::CityBuilderState::Placement);
    EXPECT_FALSE(city->activeSelf());
    EXPECT_TRUE(lot->activeSelf());
    EXPECT_EQ(CityBuilderManager::GetCurrentState(), Enums::CityBuilderState::Placement);
}

// On a desktop keyboard Q sits beside W and A: the keys that end or begin a visit act only in developer mode.
TEST_F(CityBuilderModesTest, TheDebugKeysActOnlyInDeveloperMode) {
    // Only this test reads keys, so the input system is added here and not in the fixture.
    world.AddSubsystem<engine::InputSystem>();
    // Queues the key's press and release together, then runs 0.2 s of frames, long enough for a
    // placement to start, and returns the state reached.
    auto press = [this](engine::KeyCode key) {
        engine::RawInput::Push({engine::RawInputEvent::Kind::KeyDown, key, "", 0, {}});
        engine::RawInput::Push({engine::RawInputEvent::Kind::KeyUp, key, "", 0, {}});
        Frames(10);
        return CityBuilderManager::GetCurrentState();
    };
    for (bool dev : {false, true}) {
        DevSettings::Enabled = dev;
        EXPECT_EQ(press(engine::KeyCode::P), dev ? Enums::CityBuilderState::Placement : Enums::CityBuilderState::Idle);
        EXPECT_EQ(press(engine::KeyCode::Q), Enums::CityBuilderState::Idle);
        EXPECT_EQ(press(engine::KeyCode::O), dev ? Enums::CityBuilderState::CityView : Enums::CityBuilderState::Idle);
        // Begun by event and not by key, so that with developer mode off there is an open visit
        // for Q to leave alone.
        CityBuilder::DoBeginCityBuilder(CBModeInfo(Enums::CityBuilderState::Placement));
        EXPECT_EQ(press(engine::KeyCode::Q), dev ? Enums::CityBuilderState::Idle : Enums::CityBuilderState::Placement);
        // With developer mode off the placement is still open here; ending it lets the next round
        // start from Idle.
        CityBuilder::DoExitCityBuilder();
    }
    // The developer flag and the raw input queue are static, so both are put back for the tests
    // that follow.
    DevSettings::Enabled = false;
    engine::RawInput::Clear();
}

}  // namespace
