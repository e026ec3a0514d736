/*
 * Drives the in-level display and checks its percentage, complete button, brick payments, flying
 * icons and home button. The display is instantiated from its template and is driven through
 * static events: a progress report sets the destroyed share, a demolition pays for the share
 * gained since the last one, and the all-destroyed event pays what is left of the reward. Show
 * comes first, as it takes the reward and starts the level's counts afresh. Events, configurations
 * and pools are static and outlive a test, so each test has to undo what it attached or loaded.
 */
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "data/CurrencyManager.h"
#include "demolition/EnvironmentController.h"
#include "demolition/GameplayView.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/fracture/WreckRigid.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFixture.h"
#include "frame/Configurations/Configs.h"
#include "frame/Configurations/ViewConfig.h"
#include "frame/Events/CrushwellEventManager.h"
#include "frame/Events/EventManager.h"
#include "frame/Events/Handler.h"
#include "frame/ResourcePool/PoolManager.h"
#include "screens/Currency/CurrencyAnimation.h"
#include "vehicle/ShippedContent.h"
#include "vehicle/VehicleScene.h"

using namespace engine;
using Keel::Currency::CurrencyManager;
using Keel::Events::EventManager;
using Keel::Events::Handler;

namespace {

struct HubLog {
    int restarts = 0;
    int forcedCompletions = 0;
    int bricksCollected = 0;
    // Counted from zero: the badge shows one more, so 4 reads as LEVEL 5.
    int level = 4;
    void OnRestart() { ++restarts; }
    void OnForce() { ++forcedCompletions; }
    void OnBrick() { ++bricksCollected; }
    int CurrentLevel() { return level; }
};

// The shipped display under a canvas, with the hub's other side listening.
class GameplayViewTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        content = std::make_unique<vehicle_test::ShippedContent>();
        world.AddSubsystem<TweenSystem>(world);
        GameObject& canvas = world.CreateObject("UI");
        canvas.AddComponent<Canvas>();
        Template* display = Resources::LoadTemplate("UI/GameplayView");
        ASSERT_NE(display, nullptr);
        view = world.Instantiate(display->root(), &canvas.transform()).GetComponent<GameplayView>();
        ASSERT_NE(view, nullptr);
        // Serves only as the argument of the demolition event; no fracture is run on it.
        breakable = &world.CreateObject("Building").AddComponent<WreckRigid>();
        // The static events would keep pointing at hub after the fixture is gone, so a handler
        // added here needs its match in TearDown.
        EventManager::OnRestartGame += Handler(&hub, &HubLog::OnRestart);
        EventManager::OnGetCurrentLevel += Handler(&hub, &HubLog::CurrentLevel);
        CrushwellEventManager::OnForceDestroyAllBuildings += Handler(&hub, &HubLog::OnForce);
        CrushwellEventManager::OnBrickCollected += Handler(&hub, &HubLog::OnBrick);
    }
    void TearDown() override {
        EventManager::OnRestartGame -= Handler(&hub, &HubLog::OnRestart);
        EventManager::OnGetCurrentLevel -= Handler(&hub, &HubLog::CurrentLevel);
        CrushwellEventManager::OnForceDestroyAllBuildings -= Handler(&hub, &HubLog::OnForce);
        CrushwellEventManager::OnBrickCollected -= Handler(&hub, &HubLog::OnBrick);
        // Goes before the base class takes the world down, the reverse of the order in SetUp.
        content.reset();
        UiFixture::TearDown();
    }
    void StartLevel(int bricks) {
        // std::any keeps the exact type it is given, so the reward has to go in as an int.
        view->Show(std::any(bricks));
        Frames(1);
    }
    // The environment reports the destroyed share, then something breaks.
    void Progress(float share) { CrushwellEventManager::DoFireLevelProgressUpdateEvent(share); }
    void Demolition() { WreckRigid::OnDemolition.Invoke(*breakable); }
    int Bricks() const { return static_cast<int>(CurrencyManager::GetCurrency(Currency::Brick)); }
    GameObject& Element(const std::string& path) { return Find("UI/GameplayView/" + path); }
    std::string Percentage() { return Element("Top/Progress/Percent").GetComponent<Label>()->text; }

    vehicle_test::RunState state;
    GameplayView* view = nullptr;
    WreckRigid* breakable = nullptr;
    HubLog hub;
    std::unique_ptr<vehicle_test::ShippedContent> content;
};

TEST_F(GameplayViewTest, ALevelStartsAtNothingWithItsNumberAndTheControlsShown) {
    StartLevel(100);
    EXPECT_EQ(Element("Top/LevelBadge/Level").GetComponent<Label>()->text, "LEVEL 5");
    EXPECT_EQ(Percentage(), "0%");
    EXPECT_FLOAT_EQ(Element("Top/Progress/Fill").GetComponent<Image>()->fillAmount, 0);
    EXPECT_TRUE(Element("Controls").activeSelf());
    EXPECT_FALSE(Element("Complete").activeSelf());
    EXPECT_TRUE(view->gameObject().activeSelf());
    view->Hide();
    EXPECT_FALSE(view->gameObject().activeSelf());
}

TEST_F(GameplayViewTest, TheCompleteButtonComesInOnceFromEightyPercent) {
    StartLevel(100);
    Progress(0.79f);
    Frames(2);
    EXPECT_FALSE(view->completeButtonShown());
    EXPECT_FALSE(Element("Complete").activeSelf());
    Progress(0.8f);
    EXPECT_TRUE(Element("Complete").activeSelf());
    // The button is active at once but starts 300 units to the left; the slide needs frames to
    // bring it to 0.
    EXPECT_FLOAT_EQ(RectAt("UI/GameplayView/Complete").anchoredPosition().x, -300);
    Frames(30);
    EXPECT_FLOAT_EQ(RectAt("UI/GameplayView/Complete").anchoredPosition().x, 0);
    Progress(0.9f);  // no second slide
    // A restarted slide would put the button back at -300 straight away. Reading 0 with no frame
    // in between shows that it did not restart.
    EXPECT_FLOAT_EQ(RectAt("UI/GameplayView/Complete").anchoredPosition().x, 0);

    ui().Tap("COMPLETE");
    Frames(3);
    EXPECT_EQ(hub.forcedCompletions, 1);
}

TEST_F(GameplayViewTest, PercentagesRoundHalvesToTheEvenNeighbour) {
    StartLevel(100);
    struct Case {
        float share;
        const char* shown;
    };
    // 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true ties and go to 12 and 38;
    // rounding halves up would show 13 for the first. A share of 0.999 already reads 100%.
    for (Case c : {Case{0.125f, "12%"}, Case{0.375f, "38%"}, Case{0.5f, "50%"}, Case{0.999f, "100%"}}) {
        Progress(c.share);
        EXPECT_EQ(Percentage(), c.shown) << c.share;
    }
    // The text follows a report at once, but the fill glides to its value, so it is read only
    // after some frames.
    Frames(30);
    EXPECT_NEAR(Element("Top/Progress/Fill").GetComponent<Image>()->fillAmount, 0.999f, 1e-4f);
    // The icon rides the edge of the fill.
    EXPECT_NEAR(RectAt("UI/GameplayView/Top/Progress/Fill/Icon").anchorMin.x, 0.999f, 1e-4f);
}

TEST_F(GameplayViewTest, DemolitionsPayTheirShareRoundedAndTheEndPaysTheRestExactly) {
    StartLevel(10);
    // Payments are measured as a difference, so the test does not depend on the balance it starts
    // from.
    const int before = Bricks();
    Progress(0.05f);  // worth half a brick: rounds to the even 0
    Demolition();
    EXPECT_EQ(Bricks() - before, 0);
    // The gain counts from the share at the last demolition even though that one paid nothing:
    // (0.2 - 0.05) x 10 = 1.5. The next is (0.55 - 0.2) x 10 = 3.5.
    Progress(0.2f);  // worth one and a half: 2
    Demolition();
    EXPECT_EQ(Bricks() - before, 2);
    Progress(0.55f);  // worth 3.5: 4
    Demolition();
    EXPECT_EQ(Bricks() - before, 6);
    EXPECT_EQ(view->bricksGiven(), 6);
    // The end pays the reward less what was given, 10 - 6 = 4, so earlier rounding cannot change
    // the level's total.
    CrushwellEventManager::DoFireAllBuildingsDestroyedEvent();
    EXPECT_EQ(Bricks() - before, 10);
    // Counts events, not bricks: three demolitions and the end, including the demolition that paid
    // 0.
    EXPECT_EQ(hub.bricksCollected, 4);
}

TEST_F(GameplayViewTest, RoundingUpManySmallGainsNeverPaysMoreThanTheLevelsReward) {
    StartLevel(3);
    const int before = Bricks();
    for (int i = 1; i <= 5; ++i) {
        Progress(0.2f * static_cast<float>(i));  // each gain is worth 0.6 of a brick
        // Each gain of 0.6 rounds up to 1, so five of them would pay 5. The payments have to stop
        // at the reward of 3, which leaves nothing for the end to pay.
        Demolition();
        EXPECT_LE(Bricks() - before, 3) << i;
    }
    CrushwellEventManager::DoFireAllBuildingsDestroyedEvent();
    EXPECT_EQ(Bricks() - before, 3);
}

TEST_F(GameplayViewTest, ALevelWorthNoBricksPaysNothing) {
    StartLevel(0);
    const int before = Bricks();
    Progress(0.6f);
    Demolition();
    Progress(1.0f);
    Demolition();
    CrushwellEventManager::DoFireAllBuildingsDestroyedEvent();
    EXPECT_EQ(Bricks(), before);
}

// The content's icons a brick (a handful for a building) fly from the progress icon into the brick counter for a
// payment in play; the end's top-up and a payment of nothing fly none.
TEST_F(GameplayViewTest, APaymentInPlayFliesTheConfiguredIconsABrickAndTheTopUpFliesNone) {
    using Keel::Configurations::Configs;
    Configs::ViewConfigs = Resources::Load<Keel::Configurations::ViewConfig>("Assets/ViewConfigs");  // the icon
    auto* flight = Element("BrickFlight").GetComponent<CurrencyAnimation>();
    ASSERT_NE(flight, nullptr);
    StartLevel(10);
    Progress(0.05f);  // worth half a brick: nothing paid, nothing flies
    Demolition();
    Frames(1);
    EXPECT_EQ(flight->iconsInFlight(), 0);
    Progress(0.55f);  // five bricks
    Demolition();
    Frames(1);
    // The gain is (0.55 - 0.05) x 10 = 5 bricks, and the configured icons a brick may be a
    // fraction, so the product is rounded down.
    const int expected = static_cast<int>(std::floor(Configs::ViewConfigs->CurrencyCollectionIconCountGameplay * 5));
    // With a configured count of 0 the next check would pass without a single icon in flight.
    EXPECT_GT(expected, 0);
    EXPECT_EQ(flight->iconsInFlight(), expected);
    Frames(150);
    EXPECT_EQ(flight->iconsInFlight(), 0);
    EXPECT_EQ(Element("Top/Bricks/Amount").GetComponent<Label>()->text, std::to_string(Bricks()));
    // Five bricks are still owed and are paid here, yet no icon may appear for them.
    CrushwellEventManager::DoFireAllBuildingsDestroyedEvent();
    Frames(1);
    EXPECT_EQ(flight->iconsInFlight(), 0);
    // The loaded configuration and the pooled icons are static and would otherwise carry over into
    // the next test.
    Configs::ResetToDefaults();
    Keel::ResourcePool::PoolManager::DestroyPool(Keel::ResourcePool::Pool::Brick);
}

// The display draws its children in order: the flying icons come before the top bar, so they pass beneath its
// panels and the numbers they fly to.
TEST_F(GameplayViewTest, FlyingBricksPassBeneathTheTopBar) {
    EXPECT_LT(Element("BrickFlight").transform().GetSiblingIndex(), Element("Top").transform().GetSiblingIndex());
}

// A level worth bricks near the integer limit (the meta data file) pays them all, flies a few dozen icons at most
// however many it pays, and the counter still counts to the stored balance.
TEST_F(GameplayViewTest, ALevelWorthBricksNearTheIntegerLimitFliesAFewDozenIconsAndCountsToTheBalance) {
    using Keel::Configurations::Configs;
    Configs::ViewConfigs = Resources::Load<Keel::Configurations::ViewConfig>("Assets/ViewConfigs");
    auto* flight = Element("BrickFlight").GetComponent<CurrencyAnimation>();
    ASSERT_NE(flight, nullptr);
    // This is 2147483642. A float cannot hold it and rounds it to 2147483648, just past the
    // largest int, so payments worked out in float could overflow when turned back into an int.
    const int reward = std::numeric_limits<int>::max() - 5;
    StartLevel(reward);
    // The gains are 0.4, 0.3 and 0.2 of the reward, and even the last is worth about 429 million
    // bricks. Only one frame passes between payments, so icons from the earlier ones are still in
    // the air when the cap is checked.
    for (float share : {0.4f, 0.7f, 0.9f}) {
        Progress(share);
        Demolition();
        Frames(1);
        EXPECT_LE(flight->iconsInFlight(), CurrencyAnimation::kMaxIconsInFlight) << share;
    }
    // The cap has to be reached, not merely kept: fewer icons here would mean that large payments
    // fly too few.
    EXPECT_EQ(flight->iconsInFlight(), CurrencyAnimation::kMaxIconsInFlight);
    CrushwellEventManager::DoFireAllBuildingsDestroyedEvent();
    Frames(300);
    EXPECT_EQ(flight->iconsInFlight(), 0);
    // A double holds every int exactly, so the balance can be compared without a tolerance.
    EXPECT_EQ(CurrencyManager::GetCurrency(Currency::Brick), static_cast<double>(reward));
    EXPECT_EQ(Element("Top/Bricks/Amount").GetComponent<Label>()->text, std::to_string(reward));
    Configs::ViewConfigs = nullptr;
    Keel::ResourcePool::PoolManager::DestroyPool(Keel::ResourcePool::Pool::Brick);
}

TEST_F(GameplayViewTest, TheNextLevelStartsAfreshAndAHiddenDisplayTakesNoPayments) {
    StartLevel(10);
    Progress(0.9f);
    Demolition();
    CrushwellEventManager::DoFireAllBuildingsDestroyedEvent();
    view->Hide();
    const int afterFirst = Bricks();
    // The hidden display gets the same three events as a running level, and the balance must not
    // move.
    Progress(0.95f);
    Demolition();
    CrushwellEventManager::DoFireAllBuildingsDestroyedEvent();
    EXPECT_EQ(Bricks(), afterFirst);

    StartLevel(20);
    EXPECT_EQ(view->bricksGiven(), 0);
    EXPECT_FALSE(view->completeButtonShown());
    // The last level's final report was above 0.9. Counting on from 0.9 would make this gain (0.5
    // - 0.9) x 20 = -8 instead of 10.
    Progress(0.5f);
    Demolition();
    EXPECT_EQ(Bricks() - afterFirst, 10);  // half of this level's 20, counted from nothing
    EXPECT_EQ(Percentage(), "50%");
}

TEST_F(GameplayViewTest, TheHomeButtonLeavesTheLevelForItsMenu) {
    StartLevel(10);
    Frames(80);  // the button has slid in
    // The tap goes to a point on the screen, not to the element, so the button has to be in its
    // final place first.
    Input::scripted().Tap(ScreenRect("UI/GameplayView/Home").center());
    Frames(3);
    EXPECT_EQ(hub.restarts, 1);
    EXPECT_FALSE(view->gameObject().activeSelf());
}

TEST_F(GameplayViewTest, TheHomeButtonGoesInTheFrameAfterTheLevelIsCompleted) {
    auto& environment = world.CreateObject("Environments").AddComponent<Crushwell::EnvironmentController>();
    environment.StartGame();
    StartLevel(10);
    Frames(1);
    EXPECT_TRUE(Element("Home").activeSelf());
    environment.OnForceComplate();
    // The display notices the completion during its next frame, so the button is still there right
    // after the call.
    EXPECT_TRUE(Element("Home").activeSelf());
    Frames(1);
    EXPECT_FALSE(Element("Home").activeSelf());
}

}  // namespace
