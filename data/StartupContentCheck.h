#pragma once
#include <functional>
#include <string>
#include <vector>

class LevelDataController;

namespace Keel::Game {

// Checks at start-up that every level the game can reach can be played: each game type that the level table or
// the configured fallback names has its scene with its mode object and the mode's references beside it, and every
// screen template (the main menu, the end screens, the city builder's cards) loads. Throws ContentError naming what
// is missing or broken, so that a player never reaches a level or a screen that cannot be played.
class StartupContentCheck {
public:
    // Further checks of a mode's own content (its environments, its vehicles), run when the mode is reachable.
    using ModeCheck = std::function<void(const LevelDataController& levels)>;
    static void AddModeCheck(std::string gameName, ModeCheck check);

    static void Verify(const LevelDataController& levels);
    static void VerifyScreens();
    // The game types that the level table and the fallback list name, each once, in order of appearance.
    static std::vector<std::string> ReachableGameTypes(const LevelDataController& levels);
};

}  // namespace Keel::Game
