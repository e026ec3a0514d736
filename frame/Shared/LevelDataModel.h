#pragma once
#include <utility>

#include "frame/Shared/ILevelData.h"

// One row of the level table: the game mode of a level and whether it is a VIP level. The zero value (an
// empty game name) is what a request answers when nobody knows the level.
class LevelDataModel final : public ILevelData {
public:
    LevelDataModel() = default;
    LevelDataModel(int levelId, Keel::Game::GameType gameType, bool isVip)
        : _levelId(levelId), _gameType(std::move(gameType)), _isVip(isVip) {}

    int LevelId() const override { return _levelId; }
    Keel::Game::GameType GameType() const override { return _gameType; }
    bool IsVIP() const { return _isVip; }

private:
    int _levelId = 0;
    Keel::Game::GameType _gameType;
    bool _isVip = false;
};
