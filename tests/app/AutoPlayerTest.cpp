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

namespace {

// Buttons a player could press, each counting its clicks: two with captions, and the gameplay display's home
// button, which has none.
const char* const kScreen = R"({ "name": "S", "components": [ { "type": "Canvas" } ], "children": [
  { "name": "Play", "components": [ { "type": "RectTransform", "anchoredPosition": [0, -300], "sizeDelta": [500, 160] },
      { "type": "Image" }, { "type": "Button" } ],
    "children": [ { "name": "Caption", "components": [ { "type": "RectTransform" }, { "type": "Label", "text": "PLAY" } ] } ] },
  { "name": "Retry", "components": [ { "type": "RectTransform", "anchoredPosition": [0, 300], "sizeDelta": [500, 160] },
      { "type": "Image" }, { "type": "Button" } ],
    "children": [ { "name": "Caption", "components": [ { "type": "RectTransform" }, { "type": "Label", "text": "RETRY" } ] } ] },
  { "name": "Home", "components": [ { "type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [160, 160] },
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

// A level the player cannot finish is left through the home button after the limit, and only once the display
// has stood that long: the count starts again whenever the button goes, or whenever the rule was not asked for a
// while (an earlier rule had a button: the player asks the rules in order).
TEST(StuckLevelRuleTest, TheHomeButtonIsOfferedOnlyAfterTheDisplayStoodTheWholeLimit) {
    engine::World world;
    crushwell::AutoPlayer::ScreenRule rule = crushwell::StuckLevelRule(10);
    const std::vector<engine::PressableButton> none;
    std::vector<engine::PressableButton> inPlay(1);
    inPlay[0].name = "Home";
    // Frames of play with the rule asked each frame; what it offered last.
    auto play = [&](double length, const std::vector<engine::PressableButton>& shown) {
        const engine::PressableButton* offered = nullptr;
        for (int i = 0; i < static_cast<int>(length / 0.02 + 0.5); ++i) {
            world.Frame(0.02);
            offered = rule.pick(shown);
        }
        return offered;
    };
    auto idle = [&](double length) {
        for (int i = 0; i < static_cast<int>(length / 0.02 + 0.5); ++i) world.Frame(0.02);
    };
    EXPECT_EQ(play(9, inPlay), nullptr);
    EXPECT_EQ(play(0.1, none), nullptr);  // the level ended: the count starts again
    EXPECT_EQ(play(9, inPlay), nullptr);
    idle(1);                              // another rule's button: not asked
    EXPECT_EQ(play(9.5, inPlay), nullptr);
    EXPECT_EQ(play(1, inPlay), &inPlay[0]);
    EXPECT_EQ(play(2, inPlay), &inPlay[0]);  // offered until it goes: the player taps after its pause
    EXPECT_EQ(play(0.1, none), nullptr);
    EXPECT_EQ(play(5, inPlay), nullptr);  // and then it waits the whole limit again
}

// The rule in the player: the home button is really tapped once the limit is over, after the human pause.
TEST_F(AutoPlayerTest, AStuckLevelIsLeftThroughTheHomeButton) {
    SetShown("Play", false);
    SetShown("Retry", false);
    player->AddRule(crushwell::StuckLevelRule(2));
    Seconds(1.9);
    EXPECT_TRUE(clicks.empty());
    Seconds(1.2);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks.front().button, "Home");
    EXPECT_GE(clicks.front().time, 2 + crushwell::AutoPlayer::kMinPause);
}

}  // namespace
