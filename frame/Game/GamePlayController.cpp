/*
 * Brings a game mode's scene in, keeps its controller and passes the stages of a level on to it.
 * PreLoadGame stores the game type and leads, at once or when the scene has loaded, to
 * OnSceneLoaded, which picks the current controller and fires the gameplay-scene-loaded event. The
 * later stages act on that controller, so they belong after the event; without a controller they
 * pass nothing on. Controllers stay bound by game name after UnLoadGame, ready for the mode's next
 * level.
 */
#include "frame/Game/GamePlayController.h"

#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "frame/Events/EventManager.h"

namespace Keel::Gameplay {

using Keel::Events::EventManager;

void GamePlayController::PreLoadGame(const GameType& gameType) {
    _gameType = gameType;
    engine::SceneManager& scenes = engine::World::Current().scenes();
    if (auto bound = _bindedGames.find(gameType.GameName); bound != _bindedGames.end() && bound->second) {
        // The mode's scene stays loaded between levels.
        OnSceneLoaded(scenes.GetSceneByName(gameType.GameName), engine::LoadSceneMode::Additive);
        return;
    }
    // A handler left from a load still under way goes first, or the new id would overwrite the one
    // needed to remove it.
    StopListening();
    _sceneLoadedHandler = scenes.sceneLoaded.Add(
        [self = engine::Ref<GamePlayController>(this)](engine::Scene scene, engine::LoadSceneMode mode) {
            if (self) self->OnSceneLoaded(scene, mode);
        });
    scenes.LoadScene(gameType.GameName, engine::LoadSceneMode::Additive);
}

void GamePlayController::OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode) {
    engine::World::Current().scenes().SetActiveScene(scene);
    // An entry whose controller has since been destroyed counts as unbound, so the controller is
    // looked up again in the newly loaded scene.
    if (auto bound = _bindedGames.find(_gameType.GameName); bound == _bindedGames.end() || !bound->second) {
        BaseGameController<>* mode = nullptr;
        for (engine::GameObject* root : scene.GetRootGameObjects()) {
            if (root->name == _gameType.GameName) mode = root->GetComponent<BaseGameController<>>();
        }
        if (!mode) {
            throw engine::ContentError("Scenes/" + _gameType.GameName, "",
                                       "no object named '" + _gameType.GameName + "' with a game mode controller");
        }
        _bindedGames[_gameType.GameName] = mode;
    }
    _currentGameController = _bindedGames[_gameType.GameName];
    // The handler takes whichever scene arrives, so it goes as soon as the mode is bound and later
    // scene loads do not come here.
    StopListening();
    EventManager::DoFireGameplaySceneLoadedEvent();
}

void GamePlayController::LoadGame(const GameType& gameType) {
    int levelOfType = EventManager::DoFireGetGameLevelEvent(gameType);
    GameLevelDataModel record = EventManager::DoFireGetGameLevelDataEvent(GameDataContainer{gameType, levelOfType});
    if (!record.Data) {
        throw engine::ContentError("Files/metaData", "", "no level records for the game type '" + gameType.GameName + "'");
    }
    if (_currentGameController) _currentGameController->LoadGame(*record.Data);
}

void GamePlayController::UnLoadGame() {
    if (_currentGameController) _currentGameController->UnLoadGame();
    // Nothing here unloads the mode's scene, so the active scene has to be handed back explicitly.
    engine::SceneManager& scenes = engine::World::Current().scenes();
    scenes.SetActiveScene(scenes.GetSceneByName("Gameplay"));
}

void GamePlayController::PostLoadGame() {
    if (_currentGameController) _currentGameController->PostLoadGame();
}
void GamePlayController::StartGame() {
    if (_currentGameController) _currentGameController->StartGame();
}
void GamePlayController::CompleteGame() {
    if (_currentGameController) _currentGameController->CompleteGame();
}
void GamePlayController::FailGame() {
    if (_currentGameController) _currentGameController->FailGame();
}

void GamePlayController::StopListening() {
    if (_sceneLoadedHandler == 0) return;
    // The world may already be gone at teardown; the id is cleared all the same.
    if (engine::World* world = engine::World::current()) world->scenes().sceneLoaded.Remove(_sceneLoadedHandler);
    _sceneLoadedHandler = 0;
}

void GamePlayController::OnDestroy() { StopListening(); }

}  // namespace Keel::Gameplay

REFLECT_COMPONENT(Keel::Gameplay::GamePlayController, "GamePlayController") {}
