#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"

namespace Keel::Game {
class GameController;
}

namespace Keel {

// Runs the game's start-up when the main scene starts, and tells the game when the app goes to the background,
// comes back or quits.
class ApplicationController : public engine::Behaviour {
public:
    engine::Ref<Game::GameController> GameController;
    bool isGameLoaded() const { return _isGameLoaded; }
    void AppInBackGroundState();
    void ResumeApplication();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnPause(bool paused);
    bool _isGameLoaded = false;
    engine::NotCopied<engine::Event<bool>::Id> pauseHandler_;
    engine::NotCopied<engine::Event<>::Id> quitHandler_;
};

}  // namespace Keel
