/*
 * Carries one demolition level from loading to payout over scene parts that Initialize sets up
 * once. LoadGame copies the level's data, and PostLoadGame, StartGame and the payout then read
 * that copy, so it has to come first. When the last building falls only the play UI goes; the city
 * builder's city view then hides the whole mode, and leaving the builder announces completion.
 * CompleteGame pays the bricks and schedules the result screen. Event handlers are tied to one
 * flag, which also answers whether a level is loaded.
 */
#include "demolition/CrushwellController.h"

#include <algorithm>
#include <limits>
#include <string>

#include "cameras/VantageStatesHandler.h"
#include "data/CurrencyManager.h"
#include "data/PowerUpDatabase.h"
#include "demolition/EnvironmentController.h"
#include "demolition/GameplayView.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/RunStats.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "frame/Configurations/Configs.h"
#include "frame/Configurations/CrushwellGameConfig.h"
#include "frame/Configurations/ViewConfig.h"
#include "frame/Events/CityBuilder.h"
#include "frame/Events/CrushwellEventManager.h"
#include "frame/Events/EventManager.h"
#include "frame/Events/Handler.h"
#include "frame/Events/VehicleUpgrade.h"
#include "frame/Shared/CBModeInfo.h"
#include "frame/Shared/UpgradeInfo.h"
#include "frame/Utilities/Utility.h"
#include "frame/Wiring/OptionalReference.h"
#include "frame/Shared/UpgradeInfo.h"
#include "frame/Events/VehicleUpgrade.h"
#include "screens/DevView.h"
#include "screens/LevelCompleteViewModel.h"
#include "vehicle/GearViewController.h"
#include "vehicle/VehicleSpawner.h"

using Keel::Configurations::Configs;
using Keel::Events::EventManager;
using Keel::Events::Handler;

namespace {
// Both settings are read from the configuration at each call instead of being kept, so the
// configurations must be in place by then.
float LevelEndScreenDelay() { return Configs::ViewConfigs->LevelEndScreenDelay; }
int UpgradeBrickMultiplier() {
    return Configs::CrushwellGameConfigs->UpgradeBrickMultiplier;
}
}  // namespace

void CrushwellController::Initialize() {
    BaseGameController<CrushwellRefs>::Initialize();
    CrushwellRefs& refs = Refs();
    refs.EnvironmentController->Initialize();
    refs.GearViewController->Initialize();
    // The developer panel is still to come: no content can name one yet.
    if (auto* dev = refs.DevView.get()) dev->Initialize();
    refs.VehicleSpawner->Initialize();
    refs.VantageStatesHandler->RegisterEvents();
    refs.GameplayView->_uiCamera = refs.UiCamera;
}

void CrushwellController::LoadGame(const ILevelData& dataModel) {
    BaseGameController<CrushwellRefs>::LoadGame(dataModel);
    if (const auto* level = dynamic_cast<const CrushwellLevelDataModel*>(&dataModel)) {
        // A copy, so the later steps do not depend on how long the caller keeps its object.
        _dataModel = *level;
    } else {
        engine::Log::Error("the demolition mode was handed a level of another game type ('" +
                           dataModel.GameType().GameName + "')");
    }
    SetState(true);
}

// World, UI and UI camera switch together here. LoadGame needs this to bring back what
// OnAllBuildingsDestroyed or OnCityBuilderBegin switched off in the level before.
void CrushwellController::SetState(bool state) {
    CrushwellRefs& refs = Refs();
    refs.WorldObj->SetActive(state);
    refs.UiObj->SetActive(state);
    refs.UiCamera->gameObject().SetActive(state);
}

void CrushwellController::PostLoadGame() {
    CrushwellRefs& refs = Refs();
    refs.GearViewController->LoadGame();
    refs.EnvironmentController->LoadGame(_dataModel.LevelId());
    refs.VehicleSpawner->LoadGame();
    refs.VantageStatesHandler->LoadGaame();
    // The level is laid out behind the main menu; driving begins only with StartGame.
    EventManager::DoFireShowViewEvent(UIViewDataModel{Views::MainMenu, {}});
}

void CrushwellController::StartGame() {
    CrushwellRefs& refs = Refs();
    // A std::any gives its value back only to a cast to the exact type stored, so a change of the
    // reward's type must be matched where it is unpacked.
    refs.GameplayView->Show(std::any(_dataModel.BricksToReward()));
    refs.EnvironmentController->StartGame();
    refs.VehicleSpawner->StartGame();
    refs.VantageStatesHandler->SetState(Enums::CameraState::Gameplay);
}

int CrushwellController::CompletionBricks() const {
    // Multiplied as long long because the product of two ints can overflow, then capped before it
    // is narrowed. With upgrade level 3, a multiplier of 50 and a reward of 200 this gives 150 +
    // 200 = 350.
    const long long bonus = static_cast<long long>(PowerUpDatabase::BrickMultiplierLevel()) * UpgradeBrickMultiplier();
    const int cappedBonus = static_cast<int>(std::min<long long>(bonus, std::numeric_limits<int>::max()));
    return Utility::AddSaturated(_dataModel.BricksToReward(), cappedBonus);
}

// The bricks are credited at once, before the delayed result screen, so closing the app during the
// delay does not skip the credit. The screen's figure comes from the same CompletionBricks and so
// agrees with what was paid.
void CrushwellController::CompleteGame() {
    Refs().GameplayView->Hide();
    Keel::Currency::CurrencyManager::AddCurrency(Keel::Currency::Currency::Brick, CompletionBricks());
    ShowGameCompleteView();
    Refs().VantageStatesHandler->SetState(Enums::CameraState::Mainmenu);
}

void CrushwellController::ShowGameCompleteView() {
    const VehicleDataModel next = CrushwellEventManager::DoFireGetCurrentVehicleToUnlockDataEvent();
    const int level = EventManager::DoFireGetCurrentLevelEvent();
    LevelCompleteViewModel model;
    model.BricksEarned = CompletionBricks();
    // With no vehicle left to unlock, Data is null, and the id and progress keep the model's
    // defaults.
    model.VehicleAvailableToUnlock = next.Data != nullptr;
    if (next.Data) {
        model.VehicleId = next.Data->Id;
        // Due from its level on: a vehicle whose offer was left unanswered (the app closed on the unlock
        // screen) is offered again at the next completion rather than blocking every later one.
        const bool due = level >= next.Data->LevelToUnlock;
        // There are just two steps: with LevelToUnlock 5, level 4 shows 0.5, while levels 5 and 7
        // both show 1.
        model.VehicleUnlockProgress = due ? 1.0f : 0.5f;
        engine::Log::Info("CurrentLevel: " + std::to_string(level) + ", Current vehicle id " +
                          std::to_string(model.VehicleId) + "  LevelToUnlock " +
                          std::to_string(next.Data->LevelToUnlock) + ", Progress " +
                          engine::Str(model.VehicleUnlockProgress));
    }
    // The model is captured by value because this method has returned long before the call runs.
    // The link ties the pending call to this controller.
    engine::Tween::DelayedCall(LevelEndScreenDelay(), [model] {
        EventManager::DoFireShowViewEvent(UIViewDataModel{Views::LevelComplete, std::any(model)});
    }).SetLink(*this);
}

// A failed level pays no bricks and schedules no result screen here.
void CrushwellController::FailGame() { Refs().GameplayView->Hide(); }

void CrushwellController::UnLoadGame() {
    // Sent first, while the environment and the vehicle are still loaded, so listeners can still
    // reach them.
    CrushwellEventManager::DoFireGameUnloadEvent();
    BaseGameController<CrushwellRefs>::UnLoadGame();
    Refs().EnvironmentController->UnloadGame();
    Refs().VehicleSpawner->UnloadGame();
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

// OnDestroy calls this too, and the flag makes a second call harmless. Every subscription in
// RegisterEvents needs its counterpart here, or the static events would go on calling a controller
// that no longer exists.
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
    // WorldObj stays active, so the ruins remain visible until the city view opens.
    Refs().UiObj->SetActive(false);
    Refs().UiCamera->gameObject().SetActive(false);
}

void CrushwellController::OnCityBuilderBegin(const CBModeInfo& _Info) {
    // Other builder states leave the scene as it is.
    if (_Info.State == Enums::CityBuilderState::CityView) SetState(false);
}

// Completion is announced here and not when the last building falls, so the payout comes after the
// player has left the city builder.
void CrushwellController::OnCityBuilderExit() { EventManager::DoFireGameCompleteEvent(); }

void CrushwellController::OnVehicleUpgrade(const UpgradeInfo& info) {
    (void)info;  // every kind of upgrade gets the same effect
    Refs().UpgradeParticles->Play();
    if (engine::AudioClip* sound = Configs::CrushwellGameConfigs->UpgradeSfx) {
        Refs().AudioSource->PlayOneShot(sound);
    } else {
        // A missing sound costs only the sound: the particles have already started.
        OptionalReference::WarnMissing<CrushwellGameConfig>("UpgradeSfx", "an upgrade makes no sound");
    }
}

// DevView is the one reference not marked as required, which is why Initialize tests it and uses
// the others directly.
REFLECT_COMPONENT(CrushwellRefs, "CrushwellRefs") {
    type.Field("WorldObj", &CrushwellRefs::WorldObj).Required()
        .Field("UiObj", &CrushwellRefs::UiObj).Required()
        .Field("GameplayView", &CrushwellRefs::GameplayView).Required()
        .Field("EnvironmentController", &CrushwellRefs::EnvironmentController).Required()
        .Field("GearViewController", &CrushwellRefs::GearViewController).Required()
        .Field("DevView", &CrushwellRefs::DevView)
        .Field("VehicleSpawner", &CrushwellRefs::VehicleSpawner).Required()
        .Field("VantageStatesHandler", &CrushwellRefs::VantageStatesHandler).Required()
        .Field("UiCamera", &CrushwellRefs::UiCamera).Required()
        .Field("UpgradeParticles", &CrushwellRefs::UpgradeParticles).Required()
        .Field("AudioSource", &CrushwellRefs::AudioSource).Required();
}
REFLECT_COMPONENT(CrushwellController, "CrushwellController") {}
