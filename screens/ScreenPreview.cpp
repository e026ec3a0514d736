#include "screens/ScreenPreview.h"

#include "engine/core/Reflection.h"
#include "engine/ui/UISystem.h"
#include "frame/Configurations/Configs.h"
#include "frame/Configurations/ViewConfig.h"
#include "frame/Events/EventManager.h"
#include "screens/LevelEnd/LevelCompleteViewModel.h"
#include "services/HapticController.h"
#include "services/SoundController.h"
#include "ui/UIViewController.h"

using Keel::Configurations::Configs;
using Keel::Events::EventManager;
using Keel::Events::Handler;

ScreenPreview::ScreenPreview(const ScreenPreview& other)
    : engine::Behaviour(other),
      _viewController(other._viewController),
      _view(other._view),
      _level(other._level),
      _bricksEarned(other._bricksEarned),
      _vehicleId(other._vehicleId),
      _vehicleProgress(other._vehicleProgress),
      _openSettings(other._openSettings) {}

ScreenPreview::~ScreenPreview() = default;

void ScreenPreview::Start() {
    EventManager::OnGetCurrentLevel += Handler(this, &ScreenPreview::GetCurrentLevel);
    _registered = true;
    *_haptics = std::make_unique<HapticController>();
    *_sound = std::make_unique<SoundController>();
    if (!_viewController) return;
    _viewController->Show(std::any());
    LevelCompleteViewModel model;
    model.BricksEarned = _bricksEarned;
    model.VehicleAvailableToUnlock = _vehicleId > 0;
    model.VehicleId = _vehicleId;
    model.VehicleUnlockProgress = _vehicleProgress;
    std::any viewModel;
    if (_view == Views::LevelComplete) viewModel = model;
    _viewController->ShowView(UIViewDataModel{_view, viewModel});
    if (_view == Views::MainMenu && _openSettings) StartRoutine(TapSettings());
}

engine::Routine ScreenPreview::TapSettings() {
    const float slideIn = Configs::ViewConfigs
                              ? Configs::ViewConfigs->MainMenuSlideInDelay + Configs::ViewConfigs->MainMenuSlideInTime
                              : 2.0f;
    co_await engine::WaitForSeconds(slideIn + 0.1f);
    if (auto* ui = engine::UISystem::Current()) ui->Tap("SettingsButton");
}

void ScreenPreview::OnDestroy() {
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
        .Field("_openSettings", &ScreenPreview::_openSettings);
}
