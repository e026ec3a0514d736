#pragma once
#include <memory>

#include "citybuilder/CBModeInfo.h"
#include "data/LevelController.h"
#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "frame/Game/IGameBaseState.h"

namespace Keel::Gameplay {
class GamePlayController;
class WorldController;
class CameraController;
}  // namespace Keel::Gameplay
namespace Keel::UIView {
class UIViewController;
}
class HapticController;
class SoundController;

namespace Keel::Game {

// The skeleton of the running game: start-up, and the states that carry every level from its loading to its end
// screen and on to the next. It drives the level's game mode through the game-play controller and does not know
// how a level is played.
class GameController : public engine::Behaviour, public IGameBaseState {
public:
    GameController() = default;
    GameController(const GameController& other);
    ~GameController() override;

    // Set by the reference injector.
    engine::Ref<Gameplay::GamePlayController> GamePlayController;
    engine::Ref<Gameplay::WorldController> WorldController;
    engine::Ref<UIView::UIViewController> UIViewController;
    engine::Ref<Gameplay::CameraController> CameraController;

    void Initialize();
    void GameLoadingComplete();
    void LoadHomeView();
    void PreLoadGame() override;
    void LoadGame() override;
    void PostLoadGame() override;
    void StartGame() override;
    void GameStepComplete() override;
    void CompleteGame() override;
    void FailGame() override;
    void UnloadGame() override;
    void SkipGame();
    void GameplaySceneLoaded();
    void RestartGame();
    void ShowLevelCompleteScreen();
    void ShowLevelFailScreen();
    void OnBeginCityBuilder(const CBModeInfo& info);
    void OnExitCityBuilder();

    LevelController* levelController() const { return _levelController->get(); }
    HapticController* hapticController() const { return _hapticController->get(); }
    SoundController* soundController() const { return _soundController->get(); }

protected:
    void OnDestroy() override;

private:
    void InitializeEvents();
    void RemoveEvents();
    void LogState(const char* state) const;
    engine::NotCopied<std::unique_ptr<LevelController>> _levelController;
    engine::NotCopied<std::unique_ptr<HapticController>> _hapticController;
    engine::NotCopied<std::unique_ptr<SoundController>> _soundController;
    bool _isLevelFail = false;
    bool _cityViewVisit = false;  // the running city-builder visit began as the city view
    bool _eventsRegistered = false;
};

}  // namespace Keel::Game
