/*
 * Shows the real main menu through the view controller and checks its texts, slides, settings
 * toggles and buttons. Taps and shows run through the fixture's world, whose frames the tests step
 * by hand, so a test has to wait out an animation before it reads the end state. What the menu
 * asks of the game comes back through static events, which a small recorder answers and counts.
 * Vibrations go to a replaced backend that stores their lengths. The menu has to be shown before a
 * test reaches for its view or references.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ScreenFixture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "frame/Configurations/ViewConfig.h"
#include "frame/Events/CityBuilder.h"
#include "screens/MainMenu/MainMenuView.h"
#include "services/HapticController.h"
#include "services/SoundController.h"

using Keel::Configurations::Configs;
using Keel::Events::EventManager;
using Keel::Events::Handler;

namespace {

// Stands in for the level progression and records what the menu does to the game around it.
struct Game {
    int level = 0;
    int starts = 0;
    int hides = 0;
    // Starts at a value that no count can have, so a menu that never hid cannot pass for one that
    // did.
    int vibrationsAtHide = -1;
    int cityShows = 0;
    int GetCurrentLevel() { return level; }
    void StartGame() { ++starts; }
    // Runs inside the hide event, so it captures how many vibrations had been asked for at that
    // very moment.
    void HideView() {
        ++hides;
        vibrationsAtHide = engine::Vibration::count();
    }
    void ShowCity() { ++cityShows; }
    // The handlers hold this object's address, so it must stay in place while it is subscribed.
    Game() {
        EventManager::OnGetCurrentLevel += Handler(this, &Game::GetCurrentLevel);
        EventManager::OnStartGame += Handler(this, &Game::StartGame);
        EventManager::OnHideView += Handler(this, &Game::HideView);
        EventManager::OnShowCityBuilder += Handler(this, &Game::ShowCity);
    }
    // The events are static and outlive the test; a handler left behind would call into a
    // destroyed object in the next one.
    ~Game() {
        EventManager::OnGetCurrentLevel -= Handler(this, &Game::GetCurrentLevel);
        EventManager::OnStartGame -= Handler(this, &Game::StartGame);
        EventManager::OnHideView -= Handler(this, &Game::HideView);
        EventManager::OnShowCityBuilder -= Handler(this, &Game::ShowCity);
    }
};

// The lengths of the pulses asked of the platform.
std::vector<int>& Pulses() {
    // A function-local static lets the backend lambda, which captures nothing, reach the list. It
    // lives as long as the process, so SetUp has to empty it for each test.
    static std::vector<int> pulses;
    return pulses;
}

class MainMenuViewTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        Pulses().clear();
        engine::Vibration::SetBackend([](int milliseconds, float) { Pulses().push_back(milliseconds); });
    }
    void TearDown() override {
        engine::Vibration::SetBackend(nullptr);
        ScreenFixture::TearDown();
    }
    // Dereferences the lookup without a check, so call it after the menu has been shown.
    MainMenuView& Menu() { return *View<MainMenuView>(Views::MainMenu); }
    MainMenuViewRefs& Refs() { return *Menu()._ViewRefs; }
    // Read from the loaded configuration, so the waits follow a change of the slide's timing.
    float SlideSeconds() const { return Configs::ViewConfigs->MainMenuSlideInDelay + Configs::ViewConfigs->MainMenuSlideInTime; }
    // Shows the menu and waits until its elements have slid in.
    void ShowSettled() {
        Show(Views::MainMenu);
        Seconds(SlideSeconds() + 0.1);
    }

    // Members are built before SetUp runs, so the level handler already answers when the view
    // controller is created.
    Game game;
    HapticController haptics;
    SoundController sound;
};

}  // namespace

TEST_F(MainMenuViewTest, ShowsTheLevelNumberOneAboveTheZeroBasedCounter) {
    // Counter 0 must read LEVEL 1 and counter 4 must read LEVEL 5.
    for (int level : {0, 4}) {
        game.level = level;
        Show(Views::MainMenu);
        EXPECT_EQ(Refs().LevelNumberText->GetText(), "LEVEL " + std::to_string(level + 1));
        EventManager::DoFireHideViewEvent();
    }
    EXPECT_EQ(Refs().TapToStartText->GetText(), "TAP TO PLAY");
}

TEST_F(MainMenuViewTest, ShowingTwiceRestartsEverySlideWithoutLeavingATweenBehind) {
    Show(Views::MainMenu);
    // The second Show falls 0.5 s into the first run.
    Seconds(0.5);
    Show(Views::MainMenu);
    const std::vector<engine::RectTransform*> sides = {Refs().BrickTransform.get(), Refs().CashTransform.get(),
                                                       Refs().CityButtonTransform.get(), Refs().SettingsTransform.get()};
    // Each side element jumped back to its offset: when the first slide would have ended, it is still moving.
    Seconds(SlideSeconds() - 0.5 + 0.04);
    // The second run is now 0.46 s short of its end (0.5 - 0.04). A slide that had merely carried
    // on from the first Show would already rest at x = 0.
    for (auto* side : sides) EXPECT_GT(std::fabs(side->anchoredPosition().x), 1.0f) << side->name();
    EXPECT_LT(Refs().TapToStartText->alpha(), 1.0f);
    // Covers the remaining 0.46 s and ends 0.04 s past the second slide.
    Seconds(0.5);
    for (auto* side : sides) {
        EXPECT_NEAR(side->anchoredPosition().x, 0, 1e-3f) << side->name();
        EXPECT_FALSE(engine::Tween::IsTweening(*side, true)) << side->name();
    }
    EXPECT_FLOAT_EQ(Refs().TapToStartText->alpha(), 1.0f);
}

TEST_F(MainMenuViewTest, TheSettingsTogglesShowTheirOffMarkersAndKeepTheSetting) {
    ShowSettled();
    EXPECT_FALSE(Refs().HapticOffStateObj->activeSelf());
    EXPECT_FALSE(Refs().SoundOffStateObj->activeSelf());
    // The two toggles sit in the fold-out, so it has to be open before they can be tapped.
    ASSERT_TRUE(Tap("SettingsButton"));
    Seconds(0.5);
    ASSERT_TRUE(Tap("HapticButton"));
    EXPECT_TRUE(Refs().HapticOffStateObj->activeSelf());
    // The marker is the inverse of the setting: marker visible, state false.
    EXPECT_FALSE(haptics.GetState());
    ASSERT_TRUE(Tap("SoundButton"));
    EXPECT_TRUE(Refs().SoundOffStateObj->activeSelf());
    EXPECT_FALSE(sound.GetState());
    ASSERT_TRUE(Tap("HapticButton"));
    EXPECT_FALSE(Refs().HapticOffStateObj->activeSelf());
    EXPECT_TRUE(haptics.GetState());
    // Shown again, the menu reads the stored settings.
    EventManager::DoFireHideViewEvent();
    Show(Views::MainMenu);
    // Haptics were tapped twice and sound once, so the markers must differ; a menu that reset both
    // settings would fail here.
    EXPECT_FALSE(Refs().HapticOffStateObj->activeSelf());
    EXPECT_TRUE(Refs().SoundOffStateObj->activeSelf());
}

TEST_F(MainMenuViewTest, PlayPulsesLightlyBeforeTheMenuClosesAndStartsTheLevel) {
    haptics.SetState(false);  // the play button's pulse does not ask the setting
    ShowSettled();
    // The count runs on across tests, so the test compares against its value just before the tap.
    const int before = engine::Vibration::count();
    ASSERT_TRUE(Tap("TAP TO PLAY"));
    EXPECT_EQ(Pulses(), std::vector<int>{20});
    // Proves the order: a pulse sent after the hide would have left the recorded count at its old
    // value.
    EXPECT_EQ(game.vibrationsAtHide, before + 1);
    EXPECT_EQ(game.hides, 1);
    EXPECT_EQ(game.starts, 1);
    EXPECT_FALSE(Menu().gameObject().activeSelf());
}

TEST_F(MainMenuViewTest, TheCityButtonOpensTheCityWithoutAPulse) {
    ShowSettled();
    EXPECT_TRUE(Pressable("CityButton"));
    std::vector<Enums::CityBuilderState> begun;
    // Handler binds an object and a method, so this local type carries the pointer to the result
    // list.
    struct Listener {
        std::vector<Enums::CityBuilderState>* begun;
        void Begin(const CBModeInfo& info) { begun->push_back(info.State); }
    } listener{&begun};
    CityBuilder::OnBeginCityBuilder += Handler(&listener, &Listener::Begin);
    ASSERT_TRUE(Tap("CityButton"));
    // The listener lives on this test's stack while the event is static, so it must be
    // unsubscribed before the test returns.
    CityBuilder::OnBeginCityBuilder -= Handler(&listener, &Listener::Begin);
    EXPECT_EQ(begun, std::vector<Enums::CityBuilderState>{Enums::CityBuilderState::CityView});
    EXPECT_EQ(game.cityShows, 1);
    EXPECT_EQ(game.hides, 1);
    // Haptics are on in a fresh save, so an empty list means the button asked for no pulse, not
    // that the setting held it back.
    EXPECT_TRUE(Pulses().empty());
}

TEST_F(MainMenuViewTest, TheSettingsFoldOutOpensUnderItsTurnedButtonAndClosesOnASecondQuickTap) {
    ShowSettled();
    auto& panel = *Refs().SettingsPanelContainer;
    auto& button = Refs().SettingsButton->transform();
    EXPECT_FALSE(panel.gameObject().activeSelf());
    ASSERT_TRUE(Tap("SettingsButton"));
    Seconds(0.5);
    EXPECT_TRUE(panel.gameObject().activeSelf());
    EXPECT_NEAR(panel.anchoredPosition().y, 0, 1e-3f);
    EXPECT_NEAR(button.localEulerAngles().z, 270, 0.5f);  // -90
    // The panel opens below the button, not over it.
    const engine::Rect panelRect = engine::UISystem::ScreenRectOf(panel);
    const engine::Rect buttonRect = engine::UISystem::ScreenRectOf(*Refs().SettingsButton->GetComponent<engine::RectTransform>());
    // Screen y grows upwards here, so below means that the panel's top edge lies under the
    // button's bottom edge.
    EXPECT_LT(panelRect.yMax(), buttonRect.yMin());

    ASSERT_TRUE(Tap("SettingsButton"));
    Seconds(1);
    EXPECT_FALSE(panel.gameObject().activeSelf());

    // Two taps in quick succession: the second sees the panel open and closes it.
    Menu().settingsView()->Toggle();
    // Three frames, so the second toggle arrives while the opening is still under way.
    Seconds(0.05);
    Menu().settingsView()->Toggle();
    Seconds(1);
    EXPECT_FALSE(panel.gameObject().activeSelf());
    // The button has to turn back as well; an opening turn left running would end at 270.
    EXPECT_NEAR(button.localEulerAngles().z, 0, 0.5f);
}

TEST_F(MainMenuViewTest, ShowingTheMenuClosesAnOpenFoldOut) {
    ShowSettled();
    Menu().settingsView()->Show();
    Seconds(0.5);
    // Hides the menu with the fold-out still open, so the next Show meets that leftover state.
    EventManager::DoFireHideViewEvent();
    Show(Views::MainMenu);
    Seconds(1);
    EXPECT_FALSE(Refs().SettingsPanelContainer->gameObject().activeSelf());
}
