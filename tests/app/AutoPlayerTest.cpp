#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/StuckLevelRule.h"
#include "engine/core/Clock.h"
#include "engine/core/Template.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/RawInput.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "frame/Events/EventManager.h"
#include "frame/Events/Handler.h"

namespace {

// Two buttons a player could press, each counting its clicks.
const char* const kScreen = R"({ "name": "S", "components": [ { "type": "Canvas" } ], "children": [
  { "name": "Play", "components": [ { "type": "RectTransform", "anchoredPosition": [0, -300], "sizeDelta": [500, 160] },
      { "type": "Image" }, { "type": "Button" } ],
    "children": [ { "name": "Caption", "components": [ { "type": "RectTransform" }, { "type": "Label", "text": "PLAY" } ] } ] },
  { "name": "Retry", "components": [ { "type": "RectTransform", "anchoredPosition": [0, 300], "sizeDelta": [500, 160] },
      { "type": "Image" }, { "type": "Button" } ],
    "children": [ { "name": "Caption", "components": [ { "type": "RectTransform" }, { "type": "Label", "text": "RETRY" } ] } ] },
  { "name": "Home", "active": false,
    "components": [ { "type": "RectTransform", "anchoredPosition": [200, 0], "sizeDelta": [128, 128] },
      { "type": "Image" }, { "type": "Button" } ] } ] })";

class AutoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RawInput::Clear();
        size_ = {engine::Screen::width(), engine::Screen::height()};
        engine::Screen::SetSize(540, 960);
        world.AddSubsystem<engine::InputSystem>();
        player = &world.AddSubsystem<crushwell::AutoPlayer>(7);
        screen_ = engine::Template::FromValue(engine::Value::Parse(kScreen, "s.json"), "s.json", "S");
        root = &world.Instantiate(screen_->root());
        for (const char* name : {"Play", "Retry", "Home"}) {
            auto* button = root->transform().Find(name)->gameObject().GetComponent<engine::Button>();
            button->onClick.AddListener([this, name] { clicks.push_back({name, engine::Time::time()}); });
        }
    }
    void TearDown() override {
        engine::Screen::SetSize(size_.first, size_.second);
        engine::RawInput::Clear();
    }
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) world.Frame(0.02);
    }
    void SetShown(const char* name, bool shown) { root->transform().Find(name)->gameObject().SetActive(shown); }

    struct Click {
        std::string button;
        double time;
    };
    engine::World world;
    crushwell::AutoPlayer* player = nullptr;
    engine::GameObject* root = nullptr;
    std::vector<Click> clicks;

private:
    std::unique_ptr<engine::Template> screen_;
    std::pair<int, int> size_;
};

struct Policy final : crushwell::AutoPlayer::PlayPolicy {
    int* plays;
    explicit Policy(int* counter) : plays(counter) {}
    void Play(float) override { ++*plays; }
};

}  // namespace

TEST_F(AutoPlayerTest, TapsThroughTheUiAfterAHumanPause) {
    SetShown("Retry", false);
    Seconds(3);
    ASSERT_FALSE(clicks.empty());
    EXPECT_EQ(clicks.front().button, "Play");
    // Seen in the first frame; tapped no sooner than half a second and no later than a second after (and the
    // two frames the tap takes to land).
    EXPECT_GE(clicks.front().time, crushwell::AutoPlayer::kMinPause);
    EXPECT_LE(clicks.front().time, crushwell::AutoPlayer::kMaxPause + 0.1);
    // A button that stays is tapped again, each time after another pause.
    for (std::size_t i = 1; i < clicks.size(); ++i) {
        EXPECT_GE(clicks[i].time - clicks[i - 1].time, crushwell::AutoPlayer::kMinPause - 1e-6);
    }
    EXPECT_EQ(player->taps().size(), clicks.size());
}

TEST_F(AutoPlayerTest, TheFirstRuleWithAButtonWinsAndAButtonThatGoesIsNotTapped) {
    Seconds(0.3);
    SetShown("Play", false);  // gone before the pause was over
    Seconds(1.5);
    ASSERT_FALSE(clicks.empty());
    EXPECT_EQ(clicks.front().button, "Retry");
    clicks.clear();
    SetShown("Play", true);  // both up: the rule for the test level's button comes first
    Seconds(1.5);
    ASSERT_FALSE(clicks.empty());
    EXPECT_EQ(clicks.front().button, "Play");
}

TEST_F(AutoPlayerTest, ThePlayPolicyActsWhileNoRuleHasAButton) {
    int plays = 0;
    player->SetPlayPolicy(std::make_unique<Policy>(&plays));
    Seconds(0.5);
    EXPECT_EQ(plays, 0);
    SetShown("Play", false);
    SetShown("Retry", false);
    Seconds(0.5);
    EXPECT_GT(plays, 20);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(AutoPlayerTest, LaterWorkAddsRulesAheadOfTheDefaults) {
    player->AddRule(crushwell::AutoPlayer::ScreenRule::TapText("city builder", "RETRY"), 0);
    EXPECT_EQ(player->rules().front().name, "city builder");
    Seconds(1.5);
    ASSERT_FALSE(clicks.empty());
    EXPECT_EQ(clicks.front().button, "Retry");
}

namespace {

// The rule as the player asks it during play: once a frame, while no earlier rule has a button.
class StuckLevelRuleTest : public ::testing::Test {
protected:
    StuckLevelRuleTest() {
        inPlay[0].name = "Home";
        Keel::Events::EventManager::OnGetVehicleTransform += Keel::Events::Handler(this, &StuckLevelRuleTest::Vehicle);
    }
    ~StuckLevelRuleTest() override {
        Keel::Events::EventManager::OnGetVehicleTransform -= Keel::Events::Handler(this, &StuckLevelRuleTest::Vehicle);
    }
    VehicleInfo Vehicle() { return VehicleInfo(&machine.transform()); }
    // Frames of this many seconds, the rule asked in each; what it picked last.
    const engine::PressableButton* Look(double seconds, const std::vector<engine::PressableButton>& buttons) {
        const engine::PressableButton* picked = nullptr;
        for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) {
            world.Frame(0.02);
            picked = rule.pick(buttons);
        }
        return picked;
    }
    const engine::PressableButton* Look(double seconds) { return Look(seconds, inPlay); }
    void Away(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) world.Frame(0.02);
    }
    void Tip(float degrees) { machine.transform().SetEulerAngles({degrees, 0, 0}); }

    engine::World world;
    engine::GameObject& machine = world.CreateObject("Bulldozer");
    crushwell::AutoPlayer::ScreenRule rule = crushwell::StuckLevelRule(100, 20);
    std::vector<engine::PressableButton> inPlay = std::vector<engine::PressableButton>(1);
    const std::vector<engine::PressableButton> none;
};

// A level the player cannot finish is left through the home button after the limit, and only once the display
// has stood that long: the count starts again whenever the button goes.
TEST_F(StuckLevelRuleTest, TheHomeButtonIsTappedOnlyAfterTheDisplayStoodTheWholeLimit) {
    EXPECT_EQ(Look(99), nullptr);
    EXPECT_EQ(rule.pick(none), nullptr);  // the level ended: the count starts again
    EXPECT_EQ(Look(99), nullptr);
    EXPECT_EQ(Look(1.1), &inPlay[0]);
    // The player taps only what it has seen for a whole pause: the button is named until the tap has landed.
    EXPECT_EQ(Look(0.5), &inPlay[0]);
    EXPECT_EQ(rule.pick(none), nullptr);  // the main menu
    EXPECT_EQ(Look(99), nullptr);  // and the level laid out again gets the whole limit again
}

// On the main menu an earlier rule (its prompt) wins and this rule is not asked at all: not having looked for
// a moment means the home button went and came back with a new level.
TEST_F(StuckLevelRuleTest, ALevelLaidOutAgainWhileTheRuleWasNotAskedGetsTheWholeLimit) {
    EXPECT_EQ(Look(100.1), &inPlay[0]);
    Away(1);  // the tap landed; the main menu's prompt took the next taps
    EXPECT_EQ(Look(99), nullptr);
}

// A machine tipped on its end in the rubble cannot drive back onto its tracks: lying so, still, for the
// overturned limit is enough to give up, long before the level's limit.
TEST_F(StuckLevelRuleTest, AMachineLyingTippedAndStillForItsLimitIsGivenUpOn) {
    struct Case {
        const char* what;
        float degrees;
        bool givesUp;
    };
    for (const Case& c : {Case{"on its end", 75, true}, Case{"on its back", 180, true},
                          Case{"climbing a steep heap", 50, false}, Case{"on its tracks", 0, false}}) {
        SCOPED_TRACE(c.what);
        rule = crushwell::StuckLevelRule(100, 20);
        Tip(c.degrees);
        EXPECT_EQ(Look(19.9), nullptr);
        EXPECT_EQ(Look(0.2) == &inPlay[0], c.givesUp);
    }
}

TEST_F(StuckLevelRuleTest, AMachineThatStillMovesOrRightsItselfStartsTheCountAgain) {
    Tip(75);
    EXPECT_EQ(Look(15), nullptr);
    machine.transform().SetPosition({0, 0, 2});  // tumbling on through the rubble
    EXPECT_EQ(Look(15), nullptr);
    Tip(0);  // back on its tracks
    EXPECT_EQ(Look(1), nullptr);
    Tip(75);
    EXPECT_EQ(Look(19.9), nullptr);
    EXPECT_EQ(Look(0.2), &inPlay[0]);
}

}  // namespace

// The whole way out through the player's hands: the home button is tapped once the limit has passed.
TEST_F(AutoPlayerTest, AStuckLevelIsLeftThroughTheHomeButton) {
    SetShown("Play", false);
    SetShown("Retry", false);
    SetShown("Home", true);
    player->AddRule(crushwell::StuckLevelRule(2), 0);
    Seconds(1.9);
    EXPECT_TRUE(clicks.empty());
    Seconds(1.5);
    ASSERT_FALSE(clicks.empty());
    EXPECT_EQ(clicks.front().button, "Home");
}
