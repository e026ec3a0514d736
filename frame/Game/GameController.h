#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "frame/Game/GameServices.h"
#include "frame/Game/IGameBaseState.h"
#include "frame/Shared/CBModeInfo.h"
#include "frame/UIView/BaseUIViewController.h"

namespace Keel::Gameplay {
class GamePlayController;
class WorldController;
class CameraController;
}  // namespace Keel::Gameplay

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
    // The view controller, seen through the screen interface it implements (it lives above the frame).
    engine::Ref<UIView::BaseUIViewController<>> UIViewController;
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

    // The run's plain controllers, once initialised.
    GameServices* services() const { return _services->get(); }

protected:
    void OnDestroy() override;

private:
    void InitializeEvents();
    void RemoveEvents();
    void LogState(const char* state) const;
    void RequireReferences() const;
    ILevelController& levels() const { return (*_services)->Levels(); }
    engine::NotCopied<std::unique_ptr<GameServices>> _services;
    bool _isLevelFail = false;
    bool _cityViewVisit = false;  // the running city-builder visit began as the city view
    bool _eventsRegistered = false;
};

}  // namespace Keel::Game
