#pragma once
#include "frame/GameType.h"

// What every level record tells the frame: which level of which game mode it is.
class ILevelData {
public:
    virtual ~ILevelData() = default;
    virtual int LevelId() const = 0;
    virtual Keel::Game::GameType GameType() const = 0;

protected:
    ILevelData() = default;
    ILevelData(const ILevelData&) = default;
    ILevelData& operator=(const ILevelData&) = default;
};
