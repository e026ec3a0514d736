#pragma once
#include "data/LevelDataController.h"
#include "data/LevelGenerationController.h"
#include "data/LevelProgressController.h"
#include "frame/Game/ILevelController.h"

// Which level comes next and the level counters: the game controller's handle on level progression. The three
// controllers behind it talk to the rest of the game through the event hub.
class LevelController : public Keel::Game::ILevelController {
public:
    LevelDataModel GetCurrentGame() override { return _levelGenerationController.GetCurrentGame(); }
    void RemoveLastGame() override { _levelGenerationController.RemoveLastPlayedGame(); }
    void SkipGame() override {
        _levelProgressController.SkipGame();
        _levelGenerationController.RemoveLastPlayedGame();
    }
    LevelGenerationController& generation() { return _levelGenerationController; }
    const LevelDataController& data() const { return _levelDataController; }
    LevelProgressController& progress() { return _levelProgressController; }

private:
    // Made in this order, each registering its handlers.
    LevelProgressController _levelProgressController;
    LevelDataController _levelDataController;
    LevelGenerationController _levelGenerationController;
};
