#pragma once
#include "frame/Shared/LevelDataModel.h"

namespace Keel::Game {

// The game controller's handle on the level queue: which level comes next, and moving past it.
class ILevelController {
public:
    virtual ~ILevelController() = default;
    virtual LevelDataModel GetCurrentGame() = 0;
    virtual void RemoveLastGame() = 0;
    virtual void SkipGame() = 0;
};

}  // namespace Keel::Game
