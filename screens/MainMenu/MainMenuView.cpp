/*
 * Runs the main menu: it shows the currencies, the level and the setting markers, slides the side
 * elements in and turns button presses into game events. Initialize builds the settings fold-out
 * and gives the vehicle upgrade view two hooks back into the menu. Show then sets up the whole
 * display again, since currency, level and settings may have changed since the last showing.
 * PlayClicked and CityButtonClicked close the menu before they fire the event for what comes next.
 */
#include "screens/MainMenu/MainMenuView.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "frame/Configurations/Configs.h"
#include "frame/Configurations/TextConstants.h"
#include "frame/Configurations/ViewConfig.h"
#include "frame/Events/CityBuilder.h"
#include "frame/Events/EventManager.h"
#include "frame/Utilities/Utility.h"
#include "progression/VehicleUpdradeView.h"
#include "screens/Animation/UIAnimation.h"
#include "screens/Currency/BrickView.h"
#include "services/Vibration.h"
#include "services/pylon/AdsMngr.h"
#include "services/pylon/Pylon.h"

using engine::Ease;
using engine::Tween;
using Keel::Configurations::Configs;
using Keel::Configurations::TextConstants;
using Keel::Events::EventManager;

namespace {
constexpr float kSideOffset = 300;  // how far off its place each side element slides from
// The delay and the time are functions, so the configuration is read when a slide starts and not
// when the program loads.
float SlideDelay() { return Configs::ViewConfigs->MainMenuSlideInDelay; }
float SlideTime() { return Configs::ViewConfigs->MainMenuSlideInTime; }
}  // namespace

// A copy is a fresh menu: the fold-out belongs to the menu that made it.
MainMenuView::MainMenuView(const MainMenuView& other)
    : Keel::UIView::BaseUIViewController<MainMenuViewRefs>(other), AdTxt(other.AdTxt) {}

void MainMenuView::Initialize() {
    Keel::UIView::BaseUIViewController<MainMenuViewRefs>::Initialize();
    instance = this;
    MainMenuViewRefs& refs = *_ViewRefs;
    auto* buttonRect = refs.SettingsButton->GetComponent<engine::RectTransform>();
    // Without a RectTransform on the settings button there is no fold-out. _settingsView then
    // stays null, which is why its users test it.
    if (buttonRect) _settingsView = std::make_unique<SettingsView>(*refs.SettingsPanelContainer, *buttonRect);
    refs.VehicleUpdradeView->Initialize();
    // Both hooks hold a plain pointer to this menu, so it must live for as long as the upgrade
    // view may call them.
    refs.VehicleUpdradeView->SetMenuHooks({[this] { UpdateCurrency(); }, [this] { ReplayNoAdvertNotice(); }});
}

void MainMenuView::InitializeTexts() {
    _ViewRefs->TapToStartText->SetText(TextConstants::TapToStart);
}

void MainMenuView::InitializeButtons() {
    MainMenuViewRefs& refs = *_ViewRefs;
    // A listener is called without an object or arguments, so each member function is wrapped in a
    // lambda that supplies this menu.
    auto bind = [this](const engine::Ref<engine::Button>& button, void (MainMenuView::*handler)()) {
        button->onClick.AddListener([this, handler] { (this->*handler)(); });
    };
    bind(refs.StartButton, &MainMenuView::PlayClicked);
    bind(refs.CityButton, &MainMenuView::CityButtonClicked);
    bind(refs.SettingsButton, &MainMenuView::SettingsButtonClicked);
    bind(refs.HapticButton, &MainMenuView::HapticButtonClicked);
    bind(refs.SoundButton, &MainMenuView::SoundButtonClicked);
}

void MainMenuView::Show(const std::any& model) {
    Keel::UIView::BaseUIViewController<MainMenuViewRefs>::Show(model);
    // Set here as well as in Initialize, so that with several menus it names the one shown last.
    instance = this;
    UpdateCurrency();
    // Closes a fold-out that was left open at the last showing.
    if (_settingsView) _settingsView->Hide();
    FadeInPrompt();
    ShowLevel();
    SlideInElements();
    RefreshMarkers();
    _ViewRefs->VehicleUpdradeView->Show();
    RefreshBanner();
}

void MainMenuView::UpdateCurrency() {
    _ViewRefs->CashView->UpdateView();
    _ViewRefs->BrickView->UpdateView();
}

// Off and on again: its appear animation replays.
void MainMenuView::ReplayNoAdvertNotice() {
    AdTxt->SetActive(false);
    AdTxt->SetActive(true);
}

void MainMenuView::FadeInPrompt() {
    engine::Label& prompt = *_ViewRefs->TapToStartText;
    prompt.SetAlpha(0);
    // An earlier fade would go on writing alpha against the new one.
    _tapToStartSeq->Kill();
    engine::Label* text = &prompt;
    *_tapToStartSeq = Tween::Sequence();
    // The prompt stays invisible for the slide delay and then fades in over the slide time, in
    // step with the side elements.
    _tapToStartSeq->AppendInterval(SlideDelay())
        .Append(Tween::To([text] { return text->alpha(); }, [text](float a) { text->SetAlpha(a); }, 1.0f, SlideTime())
                    .SetTarget(prompt))
        .SetTarget(prompt);
}

void MainMenuView::ShowLevel() {
    _ViewRefs->LevelNumberText->SetText(Utility::LevelText(EventManager::DoFireGetCurrentLevelEvent()));
}

void MainMenuView::SlideInElements() {
    MainMenuViewRefs& refs = *_ViewRefs;
    auto slide = [](const engine::Ref<engine::RectTransform>& rect, engine::SequenceHandle& seq, float from) {
        // OutBack runs a little past the target and settles back, which gives the elements a small
        // bounce on arrival.
        UIAnimation::SlideInX(*rect, seq, from, SlideTime(), SlideDelay(), Ease::OutBack);
    };
    // The sign picks the side: the bricks and the city button start 300 to the left of their
    // places, cash and settings 300 to the right.
    slide(refs.BrickTransform, *_brickSeq, -kSideOffset);
    slide(refs.CashTransform, *_cashSeq, kSideOffset);
    slide(refs.CityButtonTransform, *_cityButtonSeq, -kSideOffset);
    slide(refs.SettingsTransform, *_settingsButtonSeq, kSideOffset);
}

void MainMenuView::SlideOutElements(std::function<void()> callback) {
    MainMenuViewRefs& refs = *_ViewRefs;
    auto slide = [](const engine::Ref<engine::RectTransform>& rect, engine::SequenceHandle& seq, float to,
                    std::function<void()> done) {
        // Leaving has no delay, and InBack mirrors the entrance by pulling back a little first.
        // Each element uses the same sequence handle in both directions.
        UIAnimation::SlideOutX(*rect, seq, to, SlideTime(), 0, Ease::InBack, std::move(done));
    };
    slide(refs.BrickTransform, *_brickSeq, -kSideOffset, {});
    slide(refs.CashTransform, *_cashSeq, kSideOffset, {});
    slide(refs.CityButtonTransform, *_cityButtonSeq, -kSideOffset, {});
    // The four slides start together and last equally long, so a callback on the last one alone
    // marks the end of the whole exit.
    slide(refs.SettingsTransform, *_settingsButtonSeq, kSideOffset, std::move(callback));
}

void MainMenuView::RefreshMarkers() {
    // The markers stand for "off", hence the negation: with haptics on, the haptic marker is
    // hidden.
    _ViewRefs->HapticOffStateObj->SetActive(!EventManager::DoFireGetHapticStateEvent());
    _ViewRefs->SoundOffStateObj->SetActive(!EventManager::DoFireGetSoundStateEvent());
}

void MainMenuView::RefreshBanner() {
    auto* pylon = PylonSdk::Pylon::instance();
    // The menu works without the advert service; there is then no banner to refresh.
    if (!pylon || !pylon->adsMngr) return;
    // Hidden and shown again, so a banner that is already up is asked for anew.
    pylon->adsMngr->HideBannerAd();
    pylon->adsMngr->ShowBannerAd();
}

void MainMenuView::PlayClicked() {
    Keel::Hatpics::Vibration::Vibrate(Keel::Hatpics::ImpactFeedback::Light);
    // Closes the menu while it is still the top view. Fired after the start event, it could close
    // a view the new game had opened.
    EventManager::DoFireHideViewEvent();
    EventManager::DoFireStartGameEvent();
}

void MainMenuView::CityButtonClicked() {
    // The menu closes first here too, and the city builder is begun in its CityView state before
    // the event that shows it.
    EventManager::DoFireHideViewEvent();
    CityBuilder::DoBeginCityBuilder(CBModeInfo(Enums::CityBuilderState::CityView));
    EventManager::DoFireShowCityBuilderEvent();
}

void MainMenuView::SettingsButtonClicked() {
    if (_settingsView) _settingsView->Toggle();
}

void MainMenuView::HapticButtonClicked() {
    EventManager::DoFireToggleHapticStateEvent();
    // The markers are read back from the state after the toggle, not flipped here, so they cannot
    // drift away from the real setting.
    RefreshMarkers();
}

void MainMenuView::SoundButtonClicked() {
    EventManager::DoFireToggleSoundStateEvent();
    RefreshMarkers();
}

REFLECT_COMPONENT(MainMenuViewRefs, "MainMenuViewRefs") {
    using R = MainMenuViewRefs;
    // Each field is required, since Initialize, Show and the button handlers use them without a
    // test.
    type.Field("StartButton", &R::StartButton).Required()
        .Field("CityButton", &R::CityButton).Required()
        .Field("SettingsButton", &R::SettingsButton).Required()
        .Field("HapticButton", &R::HapticButton).Required()
        .Field("SoundButton", &R::SoundButton).Required()
        .Field("BrickTransform", &R::BrickTransform).Required()
        .Field("CashTransform", &R::CashTransform).Required()
        .Field("SettingsTransform", &R::SettingsTransform).Required()
        .Field("CityButtonTransform", &R::CityButtonTransform).Required()
        .Field("SettingsPanelContainer", &R::SettingsPanelContainer).Required()
        .Field("TapToStartText", &R::TapToStartText).Required()
        .Field("LevelNumberText", &R::LevelNumberText).Required()
        .Field("HapticOffStateObj", &R::HapticOffStateObj).Required()
        .Field("SoundOffStateObj", &R::SoundOffStateObj).Required()
        .Field("VehicleUpdradeView", &R::VehicleUpdradeView).Required()
        .Field("CashView", &R::CashView).Required()
        .Field("BrickView", &R::BrickView).Required()
        .Field("topHudBanner", &R::topHudBanner).Required();
}
REFLECT_COMPONENT(MainMenuView, "MainMenuView") {
    // AdTxt sits on the view and not in the refs, so the copy constructor carries it over by name,
    // while the fold-out and the sequences start afresh.
    type.Field("_ViewRefs", &MainMenuView::_ViewRefs).Required().Field("AdTxt", &MainMenuView::AdTxt).Required();
}
