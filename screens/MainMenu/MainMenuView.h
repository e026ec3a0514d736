#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "frame/UIView/BaseUIViewController.h"
#include "frame/UIView/BaseUIViewRefs.h"
#include "screens/SettingsView.h"

namespace engine {
class Button;
class Label;
class RectTransform;
}  // namespace engine
class BrickView;
class CashView;
class VehicleUpdradeView;

class MainMenuViewRefs : public Keel::UIView::BaseUIViewRefs {
public:
    engine::Ref<engine::Button> StartButton;
    engine::Ref<engine::Button> CityButton;
    engine::Ref<engine::Button> SettingsButton;
    engine::Ref<engine::Button> HapticButton;
    engine::Ref<engine::Button> SoundButton;
    engine::Ref<engine::RectTransform> BrickTransform;
    engine::Ref<engine::RectTransform> CashTransform;
    engine::Ref<engine::RectTransform> SettingsTransform;
    engine::Ref<engine::RectTransform> CityButtonTransform;
    engine::Ref<engine::RectTransform> SettingsPanelContainer;
    engine::Ref<engine::Label> TapToStartText;
    engine::Ref<engine::Label> LevelNumberText;
    engine::Ref<engine::GameObject> HapticOffStateObj;
    engine::Ref<engine::GameObject> SoundOffStateObj;
    engine::Ref<::VehicleUpdradeView> VehicleUpdradeView;
    engine::Ref<::CashView> CashView;
    engine::Ref<::BrickView> BrickView;
    engine::Ref<engine::RectTransform> topHudBanner;
};

// The home screen over the idle level: the level number, cash and bricks, a pulsing "TAP TO PLAY" over a
// full-screen start button, the city button, the settings fold-out with the haptics and sound toggles, and the
// vehicle upgrade panel.
class MainMenuView : public Keel::UIView::BaseUIViewController<MainMenuViewRefs> {
public:
    // The last main menu initialised or shown; other screens refresh its currency displays through it.
    static inline engine::Ref<MainMenuView> instance;

    // Notice that no rewarded advert is available (the upgrade cards replay it).
    engine::Ref<engine::GameObject> AdTxt;

    MainMenuView() = default;
    MainMenuView(const MainMenuView& other);

    void Show(const std::any& model) override;
    void UpdateCurrency();
    void ReplayNoAdvertNotice();
    // Slides the side elements out; `callback` runs when the last slide ends.
    void SlideOutElements(std::function<void()> callback = {});

    SettingsView* settingsView() const { return _settingsView.get(); }

protected:
    void Initialize() override;
    void InitializeTexts() override;
    void InitializeButtons() override;
    void RegisterEvents() override {}
    void UnregisterEvents() override {}

private:
    void PlayClicked();
    void CityButtonClicked();
    void SettingsButtonClicked();
    void HapticButtonClicked();
    void SoundButtonClicked();
    void FadeInPrompt();
    void ShowLevel();
    void SlideInElements();
    void RefreshMarkers();
    static void RefreshBanner();

    std::unique_ptr<SettingsView> _settingsView;
    engine::NotCopied<engine::SequenceHandle> _cityButtonSeq;
    engine::NotCopied<engine::SequenceHandle> _brickSeq;
    engine::NotCopied<engine::SequenceHandle> _cashSeq;
    engine::NotCopied<engine::SequenceHandle> _settingsButtonSeq;
    engine::NotCopied<engine::SequenceHandle> _tapToStartSeq;
};
