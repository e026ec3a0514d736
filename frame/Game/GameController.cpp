/*
 * Drives a level from loading to its end by answering hub events and passing each step to the
 * gameplay controller. Initialize checks the scene references, registers the handlers and builds
 * the services. A level then goes through PreLoadGame, GameplaySceneLoaded, LoadGame, PostLoadGame
 * and StartGame, and ends in CompleteGame or FailGame, which unload it after tweened delays. Two
 * flags bend this path: _isLevelFail holds back the post-load of a level reloaded after a failure,
 * and _cityViewVisit makes leaving the city view load the level again.
 */
#include "frame/Game/GameController.h"

#include "frame/Events/CityBuilder.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "engine/core/RunStats.h"
#include "engine/tween/Tween.h"
#include "frame/Configurations/Configs.h"
#include "frame/Configurations/ViewConfig.h"
#include "frame/Events/CityBuilder.h"
#include "frame/Events/EventManager.h"
#include "frame/Game/GamePlayController.h"
#include "frame/LogSystem.h"
#include "frame/Utilities/Utility.h"
#include "frame/World/WorldController.h"

namespace Keel::Game {

using Keel::Configurations::Configs;
using Keel::Events::EventManager;
using Keel::Events::Handler;

namespace {
float LevelEndScreenDelay() { return Configs::ViewConfigs->LevelEndScreenDelay; }
float TransitionViewTweenTime() { return Configs::ViewConfigs->TransitionViewTweenTime; }

// Turns an unset reference into a content error that names the scene file and the field, for
// example GameController.WorldController. The first missing field throws, so a scene lacking two
// of them reports one at a time.
void Require(bool isSet, const char* field) {
    if (!isSet) {
        throw engine::ContentError(engine::Resources::Root() + "/Scenes/Gameplay.json", std::string("GameController.") + field,
                                   "is not set: the main scene needs the controller beside the game controller");
    }
}
}  // namespace

GameController::GameController(const GameController& other) = default;
GameController::~GameController() = default;

void GameController::LogState(const char* state) const { Keel::Log::LogSystem::Log(engine::LogType::Log, state); }

// The main scene's controllers are wired by the reference injector; a scene without one of them cannot run a level.
void GameController::RequireReferences() const {
    Require(static_cast<bool>(GamePlayController), "GamePlayController");
    Require(static_cast<bool>(WorldController), "WorldController");
    Require(static_cast<bool>(UIViewController), "UIViewController");
}

void GameController::Initialize() {
    // Checked before anything else, so a badly wired scene throws while no handler is registered
    // and no services exist.
    RequireReferences();
    InitializeEvents();
    Utility::Initialize();
    *_services = GameServices::Create();  // the level controllers come first
    UIViewController->Show(std::any());
    WorldController->Initialize();
    (*_services)->CreateServices();
    (*_services)->LoadData();
}

void GameController::InitializeEvents() {
    // Keeps a repeated call from adding the handlers twice. RemoveEvents clears the flag, and its
    // list must mirror this one: a handler added here needs its removal there.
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
    // Handlers go before the services, because an event arriving in between could reach
    // CompleteGame, which dereferences them.
    RemoveEvents();
    _services->reset();
}

void GameController::GameLoadingComplete() {
    // Fired first because PreLoadGame reads the current game straight away to learn its type.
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
    LevelDataModel level = levels().GetCurrentGame();
    GamePlayController->PreLoadGame(level.GameType());
}

void GameController::GameplaySceneLoaded() { LoadGame(); }

void GameController::LoadGame() {
    LogState("LoadGame");
    LevelDataModel level = levels().GetCurrentGame();
    GamePlayController->LoadGame(level.GameType());
    PostLoadGame();
}

void GameController::PostLoadGame() {
    LogState("PostLoadGame");
    // After a failure the flow is: FailGame sets the flag, ShowLevelFailScreen preloads the level,
    // and LoadGame arrives here, where the flag is cleared and the mode's post-load skipped.
    // RestartGame then enters a second time with the flag down and goes through to the mode.
    if (_isLevelFail) {
        _isLevelFail = false;  // the mode's post-load waits for the restart
        return;
    }
    GamePlayController->PostLoadGame();
    // Reached on each post-load that is not held back, so also for later levels and restarts, not
    // just the first.
    engine::RunStats::StartupFinished();
}

void GameController::StartGame() {
    LogState("StartGame");
    GamePlayController->StartGame();
    engine::RunStats::PlayStarted();
}

void GameController::GameStepComplete() { LogState("GameStepComplete"); }

void GameController::CompleteGame() {
    LogState("CompleteGame");
    engine::RunStats::PlayEnded();
    // The counters and what the mode pays for the level are one change of the save.
    const bool saved = (*_services)->SaveAsOneChange([this] {
        // The progress event goes out before the mode completes, and both run inside the same save
        // change.
        EventManager::DoFireUpdateLevelProgressEvent();
        GamePlayController->CompleteGame();
    });
    // A failed save is logged and nothing more: the statistics and the end-of-level sequence below
    // go on as usual.
    if (!saved) engine::Log::Error("the level's completion and its reward could not be saved");
    engine::RunStats::LevelCompleted();
    engine::Tween::DelayedCall(LevelEndScreenDelay(), [this] { ShowLevelCompleteScreen(); }).SetLink(*this);
}

void GameController::ShowLevelCompleteScreen() {
    // This delay starts when the one in CompleteGame has run out, so the two add up: with 2 and
    // 0.5 seconds, the world is shown 2.5 seconds after completion. The finished level leaves the
    // queue here, and no further level is preloaded.
    engine::Tween::DelayedCall(TransitionViewTweenTime(), [this] {
        levels().RemoveLastGame();
        WorldController->ShowWorld();
        UnloadGame();
    }).SetLink(*this);
}

void GameController::FailGame() {
    LogState("FailGame");
    engine::RunStats::PlayEnded();
    // Set before the delayed reload is scheduled, so that PostLoadGame finds it when the level
    // comes back.
    _isLevelFail = true;
    GamePlayController->FailGame();
    engine::Tween::DelayedCall(LevelEndScreenDelay(), [this] { ShowLevelFailScreen(); }).SetLink(*this);
}

void GameController::ShowLevelFailScreen() {
    EventManager::DoFireShowViewEvent(UIViewDataModel{Views::LevelFail, {}});
    UnloadGame();
    // Unlike completion, failure removes nothing from the levels, so this asks for the current
    // game again, once the failed one has been unloaded.
    PreLoadGame();
}

void GameController::UnloadGame() {
    LogState("UnloadGame");
    GamePlayController->UnLoadGame();
}

void GameController::RestartGame() { PostLoadGame(); }

void GameController::SkipGame() {
    LogState("SkipGame");
    levels().SkipGame();
}

void GameController::OnBeginCityBuilder(const CBModeInfo& info) {
    // Overwritten on each visit, so a visit in another state leaves the level loaded and makes
    // OnExitCityBuilder return without loading anything.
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
