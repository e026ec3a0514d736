#pragma once
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SceneManager.h"
#include "frame/Game/BaseGameController.h"
#include "frame/GameType.h"

namespace Keel::Gameplay {

// Finds the game mode of a level: loads the mode's scene additively the first time, binds the mode's controller
// found on the scene object named after the game type, and hands it the level's record.
class GamePlayController : public engine::Behaviour {
public:
    void PreLoadGame(const GameType& gameType);
    void LoadGame(const GameType& gameType);
    void UnLoadGame();
    void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
    void PostLoadGame();
    void StartGame();
    void CompleteGame();
    void FailGame();

    BaseGameController<>* currentGameController() const { return _currentGameController.get(); }

protected:
    void OnDestroy() override;

private:
    void StopListening();
    std::map<std::string, engine::Ref<BaseGameController<>>> _bindedGames;
    engine::Ref<BaseGameController<>> _currentGameController;
    GameType _gameType;
    engine::Event<engine::Scene, engine::LoadSceneMode>::Id _sceneLoadedHandler = 0;
};

}  // namespace Keel::Gameplay
