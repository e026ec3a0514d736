#pragma once
#include <vector>

#include "data/LevelState.h"
#include "frame/GameType.h"
#include "frame/Shared/LevelDataModel.h"

// The level counters in the save, advanced when a level is completed: each completion as one change of the save.
class LevelProgressController {
public:
    LevelProgressController();
    ~LevelProgressController();
    LevelProgressController(const LevelProgressController&) = delete;
    LevelProgressController& operator=(const LevelProgressController&) = delete;

    int GetTotalVipLevels() { return _totalVipLevelsPassed.GetState(); }
    int GetTotalLevels() { return _totalLevelsPassed.GetState(); }
    int GetCurrentLevel() { return _currentLevel.GetState(); }
    // Levels of this type completed so far; remembered as the level being played.
    int GetGameLevel(const GameType& game);
    void UpdateLevelProgress();
    void SkipGame();
    // Sets the counters as if the first `levels` rows of the level table had been completed (developer mode).
    void SetLevelsCompleted(int levels, const std::vector<LevelDataModel>& table, const GameType& fallback);

private:
    void Register(bool add);
    void LoadCounters();
    void AgreeCounters();
    void SetGameLevel(const GameType& game);
    bool UpdateLevelsCount();
    LevelState _currentLevel{"CurrentLevel"};
    LevelState _totalLevelsPassed{"TotalLevelsPassed"};
    LevelState _totalVipLevelsPassed{"TotalVipLevelsPassed"};
    GameLevelState _gameLevelState;
};
