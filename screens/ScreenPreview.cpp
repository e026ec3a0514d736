/*
 * Stands in for the running game around a single screen. Start answers the level request and makes
 * the two controllers before it shows anything, so a view can use them as it opens; then it shows
 * the chosen view with the model that ViewModel builds. For the main menu it can also start a
 * routine that taps the settings button. OnDestroy takes the handler off the hub and drops the
 * controllers.
 */
#include "screens/ScreenPreview.h"

#include "engine/core/Reflection.h"
#include "engine/ui/UISystem.h"
#include "frame/Configurations/Configs.h"
#include "frame/Configurations/ViewConfig.h"
#include "frame/Events/EventManager.h"
#include "frame/Configurations/VehicleProgressViewData.h"
#include "progression/VehicleUnlockViewModel.h"
#include "screens/LevelEnd/LevelCompleteViewModel.h"
#include "services/HapticController.h"
#include "services/SoundController.h"
#include "ui/UIViewController.h"

using Keel::Configurations::Configs;
using Keel::Events::EventManager;
using Keel::Events::Handler;

// Copies the settings only. The controllers and _registered keep their defaults, because the copy
// has not subscribed to the hub; its own Start does that.
ScreenPreview::ScreenPreview(const ScreenPreview& other)
    : engine::Behaviour(other),
      _viewController(other._viewController),
      _view(other._view),
      _level(other._level),
      _bricksEarned(other._bricksEarned),
      _vehicleId(other._vehicleId),
      _vehicleProgress(other._vehicleProgress),
      _vehicleName(other._vehicleName),
      _openSettings(other._openSettings) {}

// Defined here, where HapticController and SoundController are complete types, as their unique_ptr
// members need for deletion.
ScreenPreview::~ScreenPreview() = default;

void ScreenPreview::Start() {
    EventManager::OnGetCurrentLevel += Handler(this, &ScreenPreview::GetCurrentLevel);
    _registered = true;
    *_haptics = std::make_unique<HapticController>();
    *_sound = std::make_unique<SoundController>();
    // Without a view controller the level handler and the controllers still exist, and OnDestroy
    // clears them as usual.
    if (!_viewController) return;
    _viewController->Show(std::any());
    _viewController->ShowView(UIViewDataModel{_view, ViewModel()});
    if (_view == Views::MainMenu && _openSettings) StartRoutine(TapSettings());
}

// What the previewed screen is shown with: the level-complete screen's earnings and vehicle progress, the
// unlock screen's vehicle (its picture from the view configuration); the other screens take none.
std::any ScreenPreview::ViewModel() const {
    if (_view == Views::LevelComplete) {
        LevelCompleteViewModel model;
        model.BricksEarned = _bricksEarned;
        // Ids count from 1, so 0 or less means that no vehicle is on offer.
        model.VehicleAvailableToUnlock = _vehicleId > 0;
        model.VehicleId = _vehicleId;
        model.VehicleUnlockProgress = _vehicleProgress;
        return model;
    }
    if (_view == Views::VehicleUnlockView) {
        VehicleUnlockViewModel model;
        model.Name = _vehicleName;
        const auto& pictures = Configs::ViewConfigs->VehicleProgressViewData;
        // Id 3 reads pictures[2]. Id 0 would wrap to a huge index, but the test below rejects it,
        // and an id past the list leaves the sprite unset.
        const auto index = static_cast<std::size_t>(_vehicleId - 1);
        if (_vehicleId > 0 && index < pictures.size()) model.VehicleSprite = pictures[index].Image;
        return model;
    }
    return {};
}

engine::Routine ScreenPreview::TapSettings() {
    const float slideIn = Configs::ViewConfigs
                              ? Configs::ViewConfigs->MainMenuSlideInDelay + Configs::ViewConfigs->MainMenuSlideInTime
                              : 2.0f;
    // The extra 0.1 s puts the tap after the slide-in has ended; without a view configuration the
    // wait is 2.1 s.
    co_await engine::WaitForSeconds(slideIn + 0.1f);
    if (auto* ui = engine::UISystem::Current()) ui->Tap("SettingsButton");
}

void ScreenPreview::OnDestroy() {
    // Removes the handler only if Start added it.
    if (_registered) EventManager::OnGetCurrentLevel -= Handler(this, &ScreenPreview::GetCurrentLevel);
    _sound->reset();
    _haptics->reset();
}

REFLECT_COMPONENT(ScreenPreview, "ScreenPreview") {
    type.Field("_viewController", &ScreenPreview::_viewController)
        .Field("_view", &ScreenPreview::_view)
        .Field("_level", &ScreenPreview::_level)
        .Field("_bricksEarned", &ScreenPreview::_bricksEarned)
        .Field("_vehicleId", &ScreenPreview::_vehicleId)
        .Field("_vehicleProgress", &ScreenPreview::_vehicleProgress)
        .Field("_vehicleName", &ScreenPreview::_vehicleName)
        .Field("_openSettings", &ScreenPreview::_openSettings);
}
