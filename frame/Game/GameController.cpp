#include "frame/Game/GameController.h"

#include "citybuilder/CityBuilder.h"
#include "data/MetaLoader.h"
#include "data/SaveTransaction.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/RunStats.h"
#include "engine/tween/Tween.h"
#include "frame/Configurations/Configs.h"
#include "frame/Configurations/LevelConfig.h"
#include "frame/DevSettings.h"
#include "frame/Configurations/ViewConfig.h"
#include "frame/Events/EventManager.h"
#include "frame/Game/GamePlayController.h"
#include "frame/Game/StartupContentCheck.h"
#include "frame/LogSystem.h"
#include "frame/Utilities/Utility.h"
#include "frame/World/WorldController.h"
#include "services/HapticController.h"
#include "services/SoundController.h"
#include "ui/UIViewController.h"

namespace Keel::Game {

using Keel::Configurations::Configs;
using Keel::Events::EventManager;
using Keel::Events::Handler;

namespace {
float LevelEndScreenDelay() { return Configs::ViewConfigs ? Configs::ViewConfigs->LevelEndScreenDelay : 4.0f; }
float TransitionViewTweenTime() { return Configs::ViewConfigs ? Configs::ViewConfigs->TransitionViewTweenTime : 0.4f; }
}  // namespace

GameController::GameController(const GameController& other) = default;
GameController::~GameController() = default;

void GameController::LogState(const char* state) const { Keel::Log::LogSystem::Log(engine::LogType::Log, state); }

void GameController::Initialize() {
    InitializeEvents();
    Utility::Initialize();
    *_levelController = std::make_unique<LevelController>();
    if (UIViewController) UIViewController->Show(std::any());
    if (WorldController) WorldController->Initialize();
    // The services in their start-up order (the analytics, advert and vehicle unlock controllers come first
    // once they exist).
    *_hapticController = std::make_unique<HapticController>();
    *_soundController = std::make_unique<SoundController>();
    DataLoader::MetaLoader::LoadData();
    StartupContentCheck::Verify((*_levelController)->data());
    if (DevSettings::Enabled && DevSettings::StartLevel) {
        const auto& games = Configs::LevelConfigs->AvailableGames;
        (*_levelController)->progress().SetLevelsCompleted(*DevSettings::StartLevel, (*_levelController)->data().levelData(),
                                                           games.front());
    }
}

void GameController::InitializeEvents() {
    if (_eventsRegistered) return;
    _eventsRegistered = true;
    EventManager::OnLoadHomeView += Handler(this, &GameController::LoadHomeView);
    EventManager::OnLoadGame += Handler(this, &GameController::LoadGame);
    EventManager::OnStartGame += Handler(this, &GameController::StartGame);
    EventManager::OnFailGame += Handler(this, &GameController::FailGame);
    EventManager::OnCompleteGame += Handler(this, &GameController::CompleteGame);
    EventManager::OnGameLoadingComplete += Handler(this, &GameController::GameLoadingComplete);
    EventManager::OnSkipGame += Handler(this, &GameController::SkipGame);
    EventManager::OnGameplaySceneLoaded += Handler(this, &GameController::GameplaySceneLoaded);
    EventManager::OnRestartGame += Handler(this, &GameController::RestartGame);
    EventManager::OnPreLoadGame += Handler(this, &GameController::PreLoadGame);
    CityBuilder::OnBeginCityBuilder += Handler(this, &GameController::OnBeginCityBuilder);
    CityBuilder::OnExitCityBuilder += Handler(this, &GameController::OnExitCityBuilder);
}

// The game never unregisters; a run that ends (the world going away) takes its handlers with it.
void GameController::RemoveEvents() {
    if (!_eventsRegistered) return;
    _eventsRegistered = false;
    EventManager::OnLoadHomeView -= Handler(this, &GameController::LoadHomeView);
    EventManager::OnLoadGame -= Handler(this, &GameController::LoadGame);
    EventManager::OnStartGame -= Handler(this, &GameController::StartGame);
    EventManager::OnFailGame -= Handler(this, &GameController::FailGame);
    EventManager::OnCompleteGame -= Handler(this, &GameController::CompleteGame);
    EventManager::OnGameLoadingComplete -= Handler(this, &GameController::GameLoadingComplete);
    EventManager::OnSkipGame -= Handler(this, &GameController::SkipGame);
    EventManager::OnGameplaySceneLoaded -= Handler(this, &GameController::GameplaySceneLoaded);
    EventManager::OnRestartGame -= Handler(this, &GameController::RestartGame);
    EventManager::OnPreLoadGame -= Handler(this, &GameController::PreLoadGame);
    CityBuilder::OnBeginCityBuilder -= Handler(this, &GameController::OnBeginCityBuilder);
    CityBuilder::OnExitCityBuilder -= Handler(this, &GameController::OnExitCityBuilder);
}

void GameController::OnDestroy() {
    RemoveEvents();
    _soundController->reset();
    _hapticController->reset();
    _levelController->reset();
}

void GameController::GameLoadingComplete() {
    EventManager::DoFireGetGameToAssignEvent(0);
    PreLoadGame();
}

void GameController::LoadHomeView() {
    LogState("LoadHomeView");
    EventManager::DoFireShowViewEvent(UIViewDataModel{Views::MainMenu, {}});
    EventManager::DoFireGetGameToAssignEvent(0);
}

void GameController::PreLoadGame() {
    LogState("PreLoadGame");
    LevelDataModel level = (*_levelController)->GetCurrentGame();
    if (GamePlayController) GamePlayController->PreLoadGame(level.GameType());
}

void GameController::GameplaySceneLoaded() { LoadGame(); }

void GameController::LoadGame() {
    LogState("LoadGame");
    LevelDataModel level = (*_levelController)->GetCurrentGame();
    if (GamePlayController) GamePlayController->LoadGame(level.GameType());
    PostLoadGame();
}

void GameController::PostLoadGame() {
    LogState("PostLoadGame");
    if (_isLevelFail) {
        _isLevelFail = false;  // the mode's post-load waits for the restart
        return;
    }
    if (GamePlayController) GamePlayController->PostLoadGame();
    engine::RunStats::StartupFinished();
}

void GameController::StartGame() {
    LogState("StartGame");
    if (GamePlayController) GamePlayController->StartGame();
    engine::RunStats::PlayStarted();
}

void GameController::GameStepComplete() { LogState("GameStepComplete"); }

void GameController::CompleteGame() {
    LogState("CompleteGame");
    engine::RunStats::PlayEnded();
    {
        // The counters and what the mode pays for the level are one change of the save.
        Database::SaveTransaction completion;
        EventManager::DoFireUpdateLevelProgressEvent();
        if (GamePlayController) GamePlayController->CompleteGame();
        if (!completion.Commit()) engine::Log::Error("the level's completion and its reward could not be saved");
    }
    engine::RunStats::LevelCompleted();
    engine::Tween::DelayedCall(LevelEndScreenDelay(), [this] { ShowLevelCompleteScreen(); }).SetLink(*this);
}

void GameController::ShowLevelCompleteScreen() {
    engine::Tween::DelayedCall(TransitionViewTweenTime(), [this] {
        (*_levelController)->RemoveLastGame();
        if (WorldController) WorldController->ShowWorld();
        UnloadGame();
    }).SetLink(*this);
}

void GameController::FailGame() {
    LogState("FailGame");
    engine::RunStats::PlayEnded();
    _isLevelFail = true;
    if (GamePlayController) GamePlayController->FailGame();
    engine::Tween::DelayedCall(LevelEndScreenDelay(), [this] { ShowLevelFailScreen(); }).SetLink(*this);
}

void GameController::ShowLevelFailScreen() {
    EventManager::DoFireShowViewEvent(UIViewDataModel{Views::LevelFail, {}});
    UnloadGame();
    PreLoadGame();
}

void GameController::UnloadGame() {
    LogState("UnloadGame");
    if (GamePlayController) GamePlayController->UnLoadGame();
}

void GameController::RestartGame() { PostLoadGame(); }

void GameController::SkipGame() {
    LogState("SkipGame");
    (*_levelController)->SkipGame();
}

void GameController::OnBeginCityBuilder(const CBModeInfo& info) {
    _cityViewVisit = info.State == Enums::CityBuilderState::CityView;
    if (_cityViewVisit) UnloadGame();
}

// The city view unloaded the level it was opened over; leaving it loads the queued level again, whose post-load
// opens the main menu. (The home view would queue a second level and leave the first one unloaded.) A placement
// visit ends with the level's completion, which the mode raises.
void GameController::OnExitCityBuilder() {
    if (!_cityViewVisit) return;
    _cityViewVisit = false;
    EventManager::DoFirePreLoadGameEvent();
}

}  // namespace Keel::Game

REFLECT_COMPONENT(Keel::Game::GameController, "GameController") {}
