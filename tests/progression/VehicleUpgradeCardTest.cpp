/*
 * Exercises the upgrade cards without the menu around them: what a card shows, paying by cash,
 * paying by advert, and the idle nudge. A card reads its row from the database that Configs points
 * to, takes cash from CurrencyManager, or asks for an advert through EventManager. The fixture
 * supplies the rows, records the requests and counts the two menu hooks. Configs, the advert event
 * and RewardedAdvert::Available are static, so its destructor resets them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CurrencyManager.h"
#include "data/PowerUpDatabase.h"
#include "data/VehicleUpgradesDatabase.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "frame/Configurations/Configs.h"
#include "frame/Events/EventManager.h"
#include "frame/Events/Handler.h"
#include "frame/Shared/RewardAdData.h"
#include "progression/RewardedAdvert.h"
#include "progression/VehicleUpgradeCard.h"
#include "support/ScopedAnalytics.h"
#include "vehicle/VehicleScene.h"

using Keel::Configurations::Configs;
using Keel::Currency::Currency;
using Keel::Currency::CurrencyManager;
using Keel::Events::EventManager;
using Keel::Events::Handler;
using Type = Enums::UpgradeType;

namespace {

// Takes the place of the advert network: it keeps the requests, and a case plays the outcome by
// calling a request's RewardHandler.
struct Adverts {
    std::vector<RewardAdData> asked;
    void Ask(const RewardAdData& data) { asked.push_back(data); }
};

// The three cards over rows priced 100 each, with the menu's notice and currency refresh counted.
class VehicleUpgradeCardTest : public ::testing::Test {
protected:
    VehicleUpgradeCardTest() {
        for (Type type : {Type::Power, Type::Speed, Type::BrickMultiplier}) {
            VehicleUpgradesDatabase::UpgradeData row;
            row.Type = type;
            row.DefaultPrice = 100;
            row.Icon = engine::Sprite::Icon("Power");
            db.Upgrades.push_back(row);
        }
        world.AddSubsystem<engine::TweenSystem>(world);
        // Configs keeps a plain pointer, and db dies with the fixture, so the earlier value is
        // saved to be put back.
        previous = Configs::VehicleUpgradesDatabase;
        Configs::VehicleUpgradesDatabase = &db;
        EventManager::OnShowRewardAd += Handler(&adverts, &Adverts::Ask);
        // Comes after the rows and the Configs pointer are in place, since several cases use a
        // card without calling Initialize. The order fixes the indices used below: 0 is Power, 1
        // is Speed, 2 is BrickMultiplier.
        for (Type type : {Type::Power, Type::Speed, Type::BrickMultiplier}) cards.push_back(&MakeCard(type));
    }
    // The body runs before the members are destroyed, so adverts and db still exist while the
    // static references to them are removed.
    ~VehicleUpgradeCardTest() override {
        EventManager::OnShowRewardAd -= Handler(&adverts, &Adverts::Ask);
        Configs::VehicleUpgradesDatabase = previous;
        RewardedAdvert::Available = nullptr;
    }

    VehicleUpgradeCard& MakeCard(Type type) {
        engine::GameObject& object = world.CreateObject(ToString(type));
        // Stays inactive until the type, references and hooks are set, so that nothing the card
        // does on activation meets a null field.
        object.SetActive(false);
        auto& card = object.AddComponent<VehicleUpgradeCard>();
        card.Type = type;
        auto child = [&](const char* name) -> engine::GameObject& {
            return world.CreateObject(name, &object.transform());
        };
        card.TextPrice = &child("Price").AddComponent<engine::Label>();
        card.TextLevel = &child("Level").AddComponent<engine::Label>();
        card.Icon = &child("Icon").AddComponent<engine::Image>();
        // The button sits on the card's own object, while the labels, the icon and the two groups
        // are children.
        card.UpgradeButton = &object.AddComponent<engine::Button>();
        card.RvGroup = &child("Rv");
        card.CashGroup = &child("Cash");
        // The order matters: the currency refresh comes first, the notice for a missing advert
        // second.
        card.SetMenuHooks({[this] { ++currencyRefreshes; }, [this] { ++noAdvertNotices; }});
        object.SetActive(true);
        return card;
    }
    // Runs whole frames of 0.02 s, so other spans are rounded up: 0.03 gives two frames.
    void Seconds(float seconds) {
        for (float t = 0; t < seconds; t += 0.02f) world.Frame(0.02);
    }
    // Adds to the balance and does not set it; a negative amount takes cash away.
    static void GiveCash(double amount) { CurrencyManager::AddCurrency(Currency::Cash, amount); }
    static double Cash() { return CurrencyManager::GetCurrency(Currency::Cash); }

    vehicle_test::RunState state;
    testsupport::ScopedAnalytics analytics;
    engine::World world;
    VehicleUpgradesDatabase db;
    VehicleUpgradesDatabase* previous = nullptr;
    Adverts adverts;
    std::vector<VehicleUpgradeCard*> cards;
    int currencyRefreshes = 0;
    int noAdvertNotices = 0;
};

TEST_F(VehicleUpgradeCardTest, ACardShowsItsRowAndTheGroupThatFitsTheCash) {
    // Cash equal to the price is enough: 99 shows the advert group, 100 already the cash group.
    const struct Case {
        double cash;
        bool cashGroup;
    } cases[] = {{99, false}, {100, true}, {250, true}};
    for (const Case& c : cases) {
        // Adds the difference to reach the wanted balance: 99 at first, then 1 more for 100, then
        // 150 more for 250.
        GiveCash(c.cash - Cash());
        VehicleUpgradeCard& power = *cards[0];
        power.Initialize();
        EXPECT_EQ(power.TextPrice->GetText(), "100") << c.cash;
        EXPECT_EQ(power.TextLevel->GetText(), "Level 1") << c.cash;
        EXPECT_EQ(power.Icon->sprite.iconName(), "Power") << c.cash;
        EXPECT_EQ(power.CashGroup->activeSelf(), c.cashGroup) << c.cash;
        EXPECT_EQ(power.RvGroup->activeSelf(), !c.cashGroup) << c.cash;
    }
}

TEST_F(VehicleUpgradeCardTest, PayingTheWholeCashBuysTheLevelAndRefreshesEveryCard) {
    GiveCash(100);
    // With 100 in hand the cards start in their cash group, so the advert groups seen at the end
    // come from the purchase.
    for (VehicleUpgradeCard* card : cards) card->Initialize();
    cards[1]->UpgradeButton->onClick.Invoke();
    EXPECT_DOUBLE_EQ(Cash(), 0);
    EXPECT_EQ(cards[1]->TextLevel->GetText(), "Level 2");
    EXPECT_EQ(cards[1]->TextPrice->GetText(), "200");
    // The card counts levels from 1 and PowerUpDatabase from 0, so "Level 2" is stored as 1.
    EXPECT_EQ(PowerUpDatabase::SpeedLevel(), 1);
    EXPECT_EQ(currencyRefreshes, 1);
    EXPECT_EQ(analytics.Names(), std::vector<std::string>{"Speed_Upgrade"});
    // The others can no longer be paid for: they switched to their advert group.
    EXPECT_TRUE(cards[0]->RvGroup->activeSelf());
    EXPECT_TRUE(cards[2]->RvGroup->activeSelf());
}

TEST_F(VehicleUpgradeCardTest, ShortOfCashWithAnAdvertReadyTheAdvertPaysInstead) {
    GiveCash(99);
    // Makes an advert count as ready; left unset, as in the next case, the same call to Upgrade
    // only leads to the notice.
    RewardedAdvert::Available = [] { return true; };
    cards[0]->Upgrade();
    ASSERT_EQ(adverts.asked.size(), 1u);
    EXPECT_EQ(adverts.asked[0].Placement, RewardedAdPlacement::VehicleUpgrade);
    EXPECT_EQ(cards[0]->Data->Level(), 1);  // nothing until the reward
    // The name tells the card whose advert ended; it acts on its own placement only.
    adverts.asked[0].RewardHandler->OnRewardAdSuccess("VehicleUpgrade");
    EXPECT_EQ(cards[0]->Data->Level(), 2);
    EXPECT_EQ(PowerUpDatabase::PowerLevel(), 1);
    // The advert replaces the price, so the 99 is left whole and not used as part payment.
    EXPECT_DOUBLE_EQ(Cash(), 99);
    EXPECT_EQ(analytics.Names(), std::vector<std::string>{"Power_Upgrade"});
}

// No function is set in Available, so the card has neither cash nor advert to pay with, and the
// level stays at 1.
TEST_F(VehicleUpgradeCardTest, ShortOfCashWithoutAnAdvertOnlyTheNoticeReplays) {
    GiveCash(99);
    cards[2]->Upgrade();
    EXPECT_TRUE(adverts.asked.empty());
    EXPECT_EQ(noAdvertNotices, 1);
    EXPECT_EQ(cards[2]->Data->Level(), 1);
    EXPECT_DOUBLE_EQ(Cash(), 99);
}

// An advert that failed, or that the player closed before its end, gives nothing and takes nothing: the menu
// replays its notice, and the card can be tried again. Another screen's advert is none of the card's business.
TEST_F(VehicleUpgradeCardTest, AFailedAdvertGivesNothingAndReplaysTheNotice) {
    GiveCash(99);
    RewardedAdvert::Available = [] { return true; };
    cards[0]->Upgrade();
    ASSERT_EQ(adverts.asked.size(), 1u);
    adverts.asked[0].RewardHandler->OnRewardAdFail("VehicleUpgrade");
    EXPECT_EQ(noAdvertNotices, 1);
    EXPECT_EQ(cards[0]->Data->Level(), 1);
    EXPECT_EQ(PowerUpDatabase::PowerLevel(), 0);
    EXPECT_DOUBLE_EQ(Cash(), 99);
    // Both outcomes are reported under another placement's name: the failure must not replay the
    // notice, and the success must not give a level.
    adverts.asked[0].RewardHandler->OnRewardAdFail("VehicleUnlock");
    adverts.asked[0].RewardHandler->OnRewardAdSuccess("VehicleUnlock");
    EXPECT_EQ(noAdvertNotices, 1);
    EXPECT_EQ(cards[0]->Data->Level(), 1);
    // A failure leaves no request pending, so a second try sends a new one.
    cards[0]->Upgrade();
    EXPECT_EQ(adverts.asked.size(), 2u);
}

// Cash never goes below nothing, however a purchase is reached: a second tap after the first spent the cash,
// or a purchase asked of the row directly, buys nothing when the balance is short of the price.
TEST_F(VehicleUpgradeCardTest, NoPurchaseTakesTheCashBelowNothing) {
    // The first tap takes 100 and leaves 50 at level 2. The second needs 200, finds no advert
    // ready either, and ends in the one notice counted below.
    GiveCash(150);
    cards[0]->UpgradeButton->onClick.Invoke();
    cards[0]->UpgradeButton->onClick.Invoke();  // the next level costs 200
    EXPECT_DOUBLE_EQ(Cash(), 50);
    EXPECT_EQ(cards[0]->Data->Level(), 2);
    EXPECT_EQ(noAdvertNotices, 1);
    // Goes past the card to the row itself, which has to check the balance too. Card 2 has not
    // been bought, so its price is still 100. The successful purchase comes last because it raises
    // the price for anything after it.
    const struct Case {
        double cash;
        bool bought;
    } cases[] = {{0, false}, {99.5, false}, {100, true}};
    for (const Case& c : cases) {
        // The balance is 50 from the taps above, so the first round takes 50 away to reach 0.
        GiveCash(c.cash - Cash());
        const int level = cards[2]->Data->Level();
        // With true the price is paid in cash; the result says whether the level was bought, and a
        // refusal leaves both balance and level as they were.
        EXPECT_EQ(cards[2]->Data->Purchase(true), c.bought) << c.cash;
        EXPECT_EQ(cards[2]->Data->Level(), level + (c.bought ? 1 : 0)) << c.cash;
        EXPECT_DOUBLE_EQ(Cash(), c.bought ? c.cash - 100 : c.cash) << c.cash;
    }
}

TEST_F(VehicleUpgradeCardTest, TheCardNudgesItselfEveryFourSecondsWhileShown) {
    const engine::Vector3 rest = cards[0]->transform().localScale();
    // Stops half a second before the interval ends, when the scale must still be at rest.
    Seconds(VehicleUpgradeCard::kIdleInterval - 0.5f);
    EXPECT_FLOAT_EQ(cards[0]->transform().localScale().x, rest.x);
    // Brings the total to about 0.06 s past the interval, a few frames into the nudge, while the
    // card is still larger than at rest.
    Seconds(0.56f);
    EXPECT_GT(cards[0]->transform().localScale().x, rest.x);  // the boop is under way
}

}  // namespace
