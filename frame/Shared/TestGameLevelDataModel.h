#pragma once
#include "frame/Shared/ILevelData.h"

// One level of the test mode: just its number; its game type is always "TestGame".
class TestGameLevelDataModel final : public ILevelData {
public:
    TestGameLevelDataModel() = default;
    TestGameLevelDataModel(int levelId, Keel::Game::GameType gameType) : _levelId(levelId), _gameType(std::move(gameType)) {}
    int LevelId() const override { return _levelId; }
    Keel::Game::GameType GameType() const override { return _gameType; }

private:
    int _levelId = 0;
    Keel::Game::GameType _gameType;
};
