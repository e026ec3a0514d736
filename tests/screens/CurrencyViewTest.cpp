/*
 * Drives the brick counter and the flight of brick icons through simulated time and checks what a
 * player would see. A small display parsed from JSON is put into the world of the screen fixture;
 * the tests then change the balance in CurrencyManager, ask the counter or the flight to run, step
 * time with Frames or Seconds, and read back label text, scales and pool counts. The balance, the
 * icon pool and the vibration count are reached through static calls, so the tests work from a
 * known start or compare differences.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "data/CurrencyManager.h"
#include "engine/ui/Label.h"
#include "frame/Configurations/ViewConfig.h"
#include "frame/Events/CrushwellEventManager.h"
#include "frame/ResourcePool/PoolManager.h"
#include "screens/Currency/BrickView.h"
#include "screens/Currency/CurrencyAnimation.h"

using Keel::Configurations::Configs;
using Keel::Currency::Currency;
using Keel::Currency::CurrencyManager;
using Keel::ResourcePool::Pool;
using Keel::ResourcePool::PoolManager;

namespace {

// A brick display and an icon flight on their own canvas.
const char* const kDisplay = R"({ "name": "Hud", "components": [ { "type": "Canvas" } ], "children": [
  { "name": "Bricks", "components": [ { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
                                        "anchoredPosition": [200, -100], "sizeDelta": [300, 100] },
                                      { "type": "BrickView", "_container": "Bricks", "_text": "Bricks/Amount" } ],
    "children": [ { "name": "Icon", "components": [ { "type": "RectTransform", "sizeDelta": [100, 100] },
                                                    { "type": "Image", "sprite": "Brick" } ] },
                  { "name": "Amount", "components": [ { "type": "RectTransform" }, { "type": "Label" } ] } ] },
  { "name": "Flight", "components": [ { "type": "RectTransform", "sizeDelta": [10, 10] },
                                      { "type": "CurrencyAnimation", "CashContainer": "Flight", "CashIcon": "Bricks/Icon",
                                        "CashInitialPoint": "Flight/Start" } ],
    "children": [ { "name": "Start", "components": [ { "type": "RectTransform", "sizeDelta": [10, 10] } ] } ] },
  { "name": "Origin", "components": [ { "type": "RectTransform", "anchoredPosition": [0, -300] } ] } ] })";

// Builds a fresh display for each test and keeps pointers to the parts under test. Find and
// GetComponent look them up by the names and types written in kDisplay, so renaming an object
// there means changing the lookups here too.
class CurrencyViewTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        hud_ = engine::Template::FromValue(engine::Value::Parse(kDisplay, "hud.json"), "hud.json", "Hud");
        hud = &world->Instantiate(hud_->root());
        bricks = hud->transform().Find("Bricks")->gameObject().GetComponent<BrickView>();
        flight = hud->transform().Find("Flight")->gameObject().GetComponent<CurrencyAnimation>();
        amount = hud->transform().Find("Bricks/Amount")->gameObject().GetComponent<engine::Label>();
        // The flight tests expect exact pool counts, such as three idle icons after a flight of
        // three. A pool filled by an earlier test would spoil those numbers, so each test starts
        // without one.
        PoolManager::DestroyPool(Pool::Brick);
        Frames(1);
    }
    void TearDown() override {
        // The pool is static and would outlive the test, so it goes first, before the base fixture
        // takes down the rest.
        PoolManager::DestroyPool(Pool::Brick);
        ScreenFixture::TearDown();
    }
    // The start point handed to AnimateCash. It lies outside the Flight container, so it never
    // mixes with the icons counted there.
    engine::Transform& Origin() { return *hud->transform().Find("Origin"); }
    // Looks at direct children and adds 1 for each one named "BrickIcon". Flight also holds its
    // Start object, which the name test leaves out, so an empty flight gives 0 and not 1.
    int IconsUnder(const engine::Transform& parent) const {
        int icons = 0;
        for (int i = 0; i < parent.childCount(); ++i) icons += parent.GetChild(i)->gameObject().name == "BrickIcon";
        return icons;
    }

    // These four point into the instantiated display and are set in SetUp; the fixture does not
    // own them.
    engine::GameObject* hud = nullptr;
    BrickView* bricks = nullptr;
    CurrencyAnimation* flight = nullptr;
    engine::Label* amount = nullptr;

private:
    // Held as a member and not as a local of SetUp, so the template stays alive for the whole
    // test.
    std::unique_ptr<engine::Template> hud_;
};

}  // namespace

TEST_F(CurrencyViewTest, ACountShowsWholeNumbersEndsAtTheBalanceAndSettlesAtScaleOne) {
    CurrencyManager::AddCurrency(Currency::Brick, 100);
    // UpdateView writes the balance at once: the text is checked without a frame in between.
    // Reading "100" also relies on the test starting with no bricks.
    bricks->UpdateView();
    EXPECT_EQ(amount->GetText(), "100");
    CurrencyManager::AddCurrency(Currency::Brick, 60);
    bricks->AnimateToCurrencyValue();
    std::vector<int> shown;
    for (int i = 0; i < 80; ++i) {
        Frames(1);
        const std::string text = amount->GetText();
        // Checked before std::stoi, which would quietly read "12.5" as 12. A decimal point or a
        // sign on a single frame is enough to fail here.
        ASSERT_EQ(text.find_first_not_of("0123456789"), std::string::npos) << text;
        shown.push_back(std::stoi(text));
    }
    // Equal neighbours are allowed, since several frames may show the same whole number, but a
    // step backwards is not. The last sample must be the full 160, that is 100 + 60.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(shown.back(), 160);
    EXPECT_GT(bricks->transform().localScale().x, 1.0f - 1e-6f);  // the count pulsed on its way
    Seconds(0.5);
    EXPECT_EQ(bricks->transform().localScale(), engine::Vector3::one());
}

TEST_F(CurrencyViewTest, ACountAskedForAgainStartsFromWhatIsShown) {
    bricks->SetValue(0);
    CurrencyManager::AddCurrency(Currency::Brick, 1000);
    bricks->AnimateToCurrencyValue();
    Seconds(0.3);
    const double midway = bricks->shownValue();
    // Both bounds make sure that the second request arrives while the first count is still
    // running. With a finished or unstarted count the checks below would prove nothing.
    ASSERT_GT(midway, 0);
    ASSERT_LT(midway, 1000);
    CurrencyManager::AddCurrency(Currency::Brick, 500);
    bricks->AnimateToCurrencyValue();
    Frames(1);
    // With 400 on show the next frame must lie from 400 to below 500. A count that began again at
    // 0 would fall under the lower bound, and a jump to the new balance of 1500 would pass the
    // upper one, as midway is below 1000.
    EXPECT_GE(bricks->shownValue(), midway);
    EXPECT_LT(bricks->shownValue(), midway + 100);
    Seconds(1.2);
    EXPECT_EQ(amount->GetText(), "1500");
}

// Bricks still counting up from play when a purchase is paid: the display shows what is left, not the old total.
TEST_F(CurrencyViewTest, AnUpdateStopsACountTowardsAnOlderBalance) {
    bricks->SetValue(0);
    CurrencyManager::AddCurrency(Currency::Brick, 100);
    bricks->AnimateToCurrencyValue();
    Seconds(0.3);
    // The running count is heading for 100 while the balance drops to 20.
    CurrencyManager::DeductCurrency(Currency::Brick, 80);
    bricks->UpdateView();
    // Longer than the 1.2 s other tests allow a count to finish, so a count that was not stopped
    // would have had time to write 100 over the 20.
    Seconds(1.5);
    EXPECT_EQ(amount->GetText(), "20");
}

TEST_F(CurrencyViewTest, TheBrickDisplayCountsUpOnCollectedBricksOnlyWhileEnabled) {
    bricks->UpdateView();
    CurrencyManager::AddCurrency(Currency::Brick, 10);
    bricks->SetEnabled(false);
    // The balance is already 10 here, but a disabled display must not react, so the text stays at
    // "0".
    CrushwellEventManager::DoFireBrickCollectedEvent();
    Seconds(1.2);
    EXPECT_EQ(amount->GetText(), "0");
    bricks->SetEnabled(true);
    // The event carries no amount. The display counts to the balance, so it ends at 10 however
    // many events it missed.
    CrushwellEventManager::DoFireBrickCollectedEvent();
    Seconds(1.2);
    EXPECT_EQ(amount->GetText(), "10");
}

// Negative zero loses its sign, fractions keep just the digits they need, and 123456789012, too
// large for a 32-bit integer, is still written out in full. The exponent form is expected for
// 1e20.
TEST(CurrencyViewFormatTest, AmountsShowAsPlainDecimalText) {
    struct Case {
        double value;
        const char* text;
    };
    for (const Case& c : {Case{160, "160"}, Case{0, "0"}, Case{-0.0, "0"}, Case{-25, "-25"}, Case{1234.5, "1234.5"},
                          Case{0.25, "0.25"}, Case{123456789012, "123456789012"}, Case{1e20, "1E+20"}}) {
        EXPECT_EQ(CurrencyView::FormatAmount(c.value), c.text) << c.value;
    }
}

TEST_F(CurrencyViewTest, IconsFlyATenthOfASecondApartAndEveryOneReturnsToThePool) {
    int completions = 0;
    // The vibration count runs on across tests, so the landings are measured as a difference from
    // here.
    const int pulses = engine::Vibration::count();
    // All three icons are placed in the container at once, at scale zero. What is staggered is the
    // start of their growth, which is why the count of 3 is checked before any time passes.
    flight->AnimateCash(Origin(), 3, [&] { ++completions; });
    engine::Transform& container = hud->transform().Find("Flight")->gameObject().transform();
    ASSERT_EQ(IconsUnder(container), 3);
    // Started 0.1 s apart: after 0.15 s the first two have begun to grow, the third has not.
    auto growing = [&] {
        int icons = 0;
        for (int i = 0; i < container.childCount(); ++i) {
            const engine::Transform& child = *container.GetChild(i);
            icons += child.gameObject().name == "BrickIcon" && child.localScale().x > 0;
        }
        return icons;
    };
    EXPECT_EQ(growing(), 0);
    Seconds(0.16);
    EXPECT_EQ(growing(), 2);

    // The completion comes after the animation time, whether or not the icons have landed.
    const float animationTime = Configs::ViewConfigs->CurrencyCollectionAnimationTime;
    // Together with the 0.16 s above this stops 0.04 s short of the animation time. The next 0.1 s
    // leads to 0.06 s past it, so the completion is pinned to a narrow window.
    Seconds(animationTime - 0.16 - 0.04);
    EXPECT_EQ(completions, 0);
    Seconds(0.1);
    EXPECT_EQ(completions, 1);

    // Time for the icons still in the air to land before the pool is counted.
    Seconds(1.5);
    EXPECT_EQ(flight->iconsInFlight(), 0);
    EXPECT_EQ(IconsUnder(container), 0);
    EXPECT_EQ(engine::Vibration::count(), pulses + 3);  // each landing pulses lightly
    auto* pool = PoolManager::Find(Pool::Brick);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->activeCount(), 0u);
    EXPECT_EQ(pool->idleCount(), 3u);
}

TEST_F(CurrencyViewTest, AFlightOfMoreIconsThanThePoolKeepsLeavesNoneBehind) {
    const int count = Configs::ViewConfigs->CurrencyCollectionIconCount;
    // The test needs more icons than the ten the pool keeps idle; with ten or fewer, nothing would
    // have to be let go.
    ASSERT_GT(count, 10);
    const int pulses = engine::Vibration::count();
    flight->AnimateCash(Origin(), count);
    // Icons start 0.1 s apart, so the wait grows with their number. With 20 icons it is 4 s: the
    // last starts at 1.9 s and has 2.1 s left to land.
    Seconds(0.1 * count + 2);
    engine::Transform& container = hud->transform().Find("Flight")->gameObject().transform();
    EXPECT_EQ(IconsUnder(container), 0);
    EXPECT_EQ(engine::Vibration::count() - pulses, count);
    auto* pool = PoolManager::Find(Pool::Brick);
    EXPECT_EQ(pool->activeCount(), 0u);
    EXPECT_EQ(pool->idleCount(), 10u);  // the pool keeps ten idle, the others were let go
    // The icon punched back to its own scale.
    EXPECT_EQ(hud->transform().Find("Bricks/Icon")->localScale(), engine::Vector3::one());
}

// With no icon there is no landing to wait for, so the completion must hang on elapsed time alone
// and still come exactly once.
TEST_F(CurrencyViewTest, NoIconsStillCompletesAfterTheAnimationTime) {
    int completions = 0;
    flight->AnimateCash(Origin(), 0, [&] { ++completions; });
    Seconds(Configs::ViewConfigs->CurrencyCollectionAnimationTime + 0.05);
    EXPECT_EQ(completions, 1);
}
