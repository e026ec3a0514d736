#pragma once
#include "frame/GameType.h"

// A request for one game mode's level record: the mode and the index into its level table.
struct GameDataContainer {
    Keel::Game::GameType Game;
    int LevelId = 0;

    friend bool operator==(const GameDataContainer&, const GameDataContainer&) = default;
};
