#pragma once

namespace Keel::Game {

// The states that carry a level from its loading to its end.
class IGameBaseState {
public:
    virtual ~IGameBaseState() = default;
    virtual void PreLoadGame() = 0;
    virtual void LoadGame() = 0;
    virtual void PostLoadGame() = 0;
    virtual void StartGame() = 0;
    virtual void GameStepComplete() = 0;
    virtual void CompleteGame() = 0;
    virtual void FailGame() = 0;
    virtual void UnloadGame() = 0;

protected:
    IGameBaseState() = default;
};

}  // namespace Keel::Game
