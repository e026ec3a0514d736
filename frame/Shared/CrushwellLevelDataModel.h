#pragma once
#include <utility>

#include "frame/Shared/ILevelData.h"

// One demolition level: the number of its environment template, its game type ("Crushwell") and the bricks it
// pays, both during play and again at completion.
class CrushwellLevelDataModel final : public ILevelData {
public:
    CrushwellLevelDataModel() = default;
    CrushwellLevelDataModel(int levelId, Keel::Game::GameType gameType, int bricksToReward)
        : _levelId(levelId), _gameType(std::move(gameType)), _bricksToReward(bricksToReward) {}

    int LevelId() const override { return _levelId; }
    Keel::Game::GameType GameType() const override { return _gameType; }
    int BricksToReward() const { return _bricksToReward; }

private:
    int _levelId = 0;
    Keel::Game::GameType _gameType;
    int _bricksToReward = 0;
};
