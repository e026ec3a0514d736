#include "demolition/CrushwellController.h"

#include <algorithm>
#include <limits>
#include <string>

#include "cameras/VantageStatesHandler.h"
#include "citybuilder/CBModeInfo.h"
#include "citybuilder/CityBuilder.h"
#include "data/CurrencyManager.h"
#include "data/PowerUpDatabase.h"
#include "demolition/CrushwellEventManager.h"
#include "demolition/CrushwellGameConfig.h"
#include "demolition/EnvironmentController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/RunStats.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "frame/Configurations/Configs.h"
#include "frame/Configurations/ViewConfig.h"
#include "frame/Events/EventManager.h"
#include "frame/Events/Handler.h"
#include "frame/Utilities/Utility.h"
#include "progression/UpgradeInfo.h"
#include "progression/VehicleUpgrade.h"
#include "screens/DevView.h"
#include "screens/GameplayView.h"
#include "screens/LevelCompleteViewModel.h"
#include "vehicle/GearViewController.h"
#include "vehicle/VehicleSpawner.h"

using Keel::Configurations::Configs;
using Keel::Events::EventManager;
using Keel::Events::Handler;

namespace {
float LevelEndScreenDelay() { return Configs::ViewConfigs ? Configs::ViewConfigs->LevelEndScreenDelay : 4.0f; }
int UpgradeBrickMultiplier() {
    return Configs::CrushwellGameConfigs ? Configs::CrushwellGameConfigs->UpgradeBrickMultiplier : 50;
}
}  // namespace

void CrushwellController::Initialize() {
    BaseGameController<CrushwellRefs>::Initialize();
    CrushwellRefs* refs = GameRefs();
    if (!refs) return;
    if (auto* environment = refs->EnvironmentController.get()) environment->Initialize();
    if (auto* gears = refs->GearViewController.get()) gears->Initialize();
    if (auto* dev = refs->DevView.get()) dev->Initialize();
    if (auto* spawner = refs->VehicleSpawner.get()) spawner->Initialize();
    if (auto* cameras = refs->VantageStatesHandler.get()) cameras->RegisterEvents();
    if (auto* view = refs->GameplayView.get()) view->_uiCamera = refs->UiCamera;
}

void CrushwellController::LoadGame(const ILevelData& dataModel) {
    BaseGameController<CrushwellRefs>::LoadGame(dataModel);
    if (const auto* level = dynamic_cast<const CrushwellLevelDataModel*>(&dataModel)) {
        _dataModel = *level;
    } else {
        engine::Log::Error("the demolition mode was handed a level of another game type ('" +
                           dataModel.GameType().GameName + "')");
    }
    SetState(true);
}

void CrushwellController::SetState(bool state) {
    CrushwellRefs* refs = GameRefs();
    if (!refs) return;
    if (refs->WorldObj) refs->WorldObj->SetActive(state);
    if (refs->UiObj) refs->UiObj->SetActive(state);
    if (refs->UiCamera) refs->UiCamera->gameObject().SetActive(state);
}

void CrushwellController::PostLoadGame() {
    CrushwellRefs* refs = GameRefs();
    if (refs) {
        if (auto* gears = refs->GearViewController.get()) gears->LoadGame();
        if (auto* environment = refs->EnvironmentController.get()) environment->LoadGame(_dataModel.LevelId());
        if (auto* spawner = refs->VehicleSpawner.get()) spawner->LoadGame();
        if (auto* cameras = refs->VantageStatesHandler.get()) cameras->LoadGaame();
    }
    EventManager::DoFireShowViewEvent(UIViewDataModel{Views::MainMenu, {}});
}

void CrushwellController::StartGame() {
    CrushwellRefs* refs = GameRefs();
    if (!refs) return;
    if (auto* view = refs->GameplayView.get()) view->Show(std::any(_dataModel.BricksToReward()));
    if (auto* environment = refs->EnvironmentController.get()) environment->StartGame();
    if (auto* spawner = refs->VehicleSpawner.get()) spawner->StartGame();
    if (auto* cameras = refs->VantageStatesHandler.get()) cameras->SetState(Enums::CameraState::Gameplay);
}

int CrushwellController::CompletionBricks() const {
    const long long bonus = static_cast<long long>(PowerUpDatabase::BrickMultiplierLevel()) * UpgradeBrickMultiplier();
    const int cappedBonus = static_cast<int>(std::min<long long>(bonus, std::numeric_limits<int>::max()));
    return Utility::AddSaturated(_dataModel.BricksToReward(), cappedBonus);
}

void CrushwellController::CompleteGame() {
    CrushwellRefs* refs = GameRefs();
    if (refs && refs->GameplayView) refs->GameplayView->Hide();
    Keel::Currency::CurrencyManager::AddCurrency(Keel::Currency::Currency::Brick, CompletionBricks());
    ShowGameCompleteView();
    if (refs && refs->VantageStatesHandler) refs->VantageStatesHandler->SetState(Enums::CameraState::Mainmenu);
}

void CrushwellController::ShowGameCompleteView() {
    const VehicleDataModel next = CrushwellEventManager::DoFireGetCurrentVehicleToUnlockDataEvent();
    const int level = EventManager::DoFireGetCurrentLevelEvent();
    LevelCompleteViewModel model;
    model.BricksEarned = CompletionBricks();
    model.VehicleAvailableToUnlock = next.Data != nullptr;
    if (next.Data) {
        model.VehicleId = next.Data->Id;
        const bool due = next.Data->LevelToUnlock != 0 &&
                         static_cast<float>(level) / static_cast<float>(next.Data->LevelToUnlock) == 1.0f;
        model.VehicleUnlockProgress = due ? 1.0f : 0.5f;
        engine::Log::Info("CurrentLevel: " + std::to_string(level) + ", Current vehicle id " +
                          std::to_string(model.VehicleId) + "  LevelToUnlock " +
                          std::to_string(next.Data->LevelToUnlock) + ", Progress " +
                          engine::Str(model.VehicleUnlockProgress));
    }
    engine::Tween::DelayedCall(LevelEndScreenDelay(), [model] {
        EventManager::DoFireShowViewEvent(UIViewDataModel{Views::LevelComplete, std::any(model)});
    }).SetLink(*this);
}

void CrushwellController::FailGame() {
    CrushwellRefs* refs = GameRefs();
    if (refs && refs->GameplayView) refs->GameplayView->Hide();
}

void CrushwellController::UnLoadGame() {
    CrushwellEventManager::DoFireGameUnloadEvent();
    BaseGameController<CrushwellRefs>::UnLoadGame();
    CrushwellRefs* refs = GameRefs();
    if (!refs) return;
    if (auto* environment = refs->EnvironmentController.get()) environment->UnloadGame();
    if (auto* spawner = refs->VehicleSpawner.get()) spawner->UnloadGame();
}

// Registered exactly while a level is loaded; a second load without an unload in between adds nothing.
void CrushwellController::RegisterEvents() {
    if (_eventsRegistered) return;
    _eventsRegistered = true;
    CityBuilder::OnBeginCityBuilder += Handler(this, &CrushwellController::OnCityBuilderBegin);
    CityBuilder::OnExitCityBuilder += Handler(this, &CrushwellController::OnCityBuilderExit);
    CrushwellEventManager::OnAllBuildingsDestroyed += Handler(this, &CrushwellController::OnAllBuildingsDestroyed);
    VehicleUpgrade::OnUpgradePurchased += Handler(this, &CrushwellController::OnVehicleUpgrade);
}

void CrushwellController::UnregisterEvents() {
    if (!_eventsRegistered) return;
    _eventsRegistered = false;
    CityBuilder::OnBeginCityBuilder -= Handler(this, &CrushwellController::OnCityBuilderBegin);
    CityBuilder::OnExitCityBuilder -= Handler(this, &CrushwellController::OnCityBuilderExit);
    CrushwellEventManager::OnAllBuildingsDestroyed -= Handler(this, &CrushwellController::OnAllBuildingsDestroyed);
    VehicleUpgrade::OnUpgradePurchased -= Handler(this, &CrushwellController::OnVehicleUpgrade);
}

void CrushwellController::OnAllBuildingsDestroyed() {
    // The driving is over: what follows (placing a building) is not play for the run's figures.
    engine::RunStats::PlayEnded();
    CrushwellRefs* refs = GameRefs();
    if (!refs) return;
    if (refs->UiObj) refs->UiObj->SetActive(false);
    if (refs->UiCamera) refs->UiCamera->gameObject().SetActive(false);
}

void CrushwellController::OnCityBuilderBegin(const CBModeInfo& _Info) {
    if (_Info.State == Enums::CityBuilderState::CityView) SetState(false);
}

void CrushwellController::OnCityBuilderExit() { EventManager::DoFireGameCompleteEvent(); }

void CrushwellController::OnVehicleUpgrade(const UpgradeInfo& info) {
    (void)info;  // every kind of upgrade gets the same effect
    CrushwellRefs* refs = GameRefs();
    if (!refs) return;
    if (refs->UpgradeParticles) refs->UpgradeParticles->Play();
    if (refs->AudioSource && Configs::CrushwellGameConfigs && Configs::CrushwellGameConfigs->UpgradeSfx) {
        refs->AudioSource->PlayOneShot(Configs::CrushwellGameConfigs->UpgradeSfx);
    }
}

REFLECT_COMPONENT(CrushwellRefs, "CrushwellRefs") {
    type.Field("WorldObj", &CrushwellRefs::WorldObj)
        .Field("UiObj", &CrushwellRefs::UiObj)
        .Field("GameplayView", &CrushwellRefs::GameplayView)
        .Field("EnvironmentController", &CrushwellRefs::EnvironmentController)
        .Field("GearViewController", &CrushwellRefs::GearViewController)
        .Field("DevView", &CrushwellRefs::DevView)
        .Field("VehicleSpawner", &CrushwellRefs::VehicleSpawner)
        .Field("VantageStatesHandler", &CrushwellRefs::VantageStatesHandler)
        .Field("UiCamera", &CrushwellRefs::UiCamera)
        .Field("UpgradeParticles", &CrushwellRefs::UpgradeParticles)
        .Field("AudioSource", &CrushwellRefs::AudioSource);
}
REFLECT_COMPONENT(CrushwellController, "CrushwellController") {}
