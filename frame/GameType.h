#pragma once
#include <string>

namespace Keel::Game {

// Names a game mode everywhere: its additive scene, the scene object carrying its controller, its level table
// and its level counter in the save ("Crushwell", "TestGame").
struct GameType {
    std::string GameName;

    friend bool operator==(const GameType&, const GameType&) = default;
};

}  // namespace Keel::Game

using Keel::Game::GameType;
