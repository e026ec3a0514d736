#pragma once
#include <vector>

#include "engine/core/Asset.h"
#include "frame/GameType.h"

namespace Keel::Configurations {

// What happens when the level table runs out.
class LevelConfig : public engine::Asset {
public:
    // Where a mode's level table starts again when it is exhausted, as a fraction of its length.
    float LevelWrappingPercentage = 0.5f;
    // The game types drawn at random once the level table is exhausted.
    std::vector<GameType> AvailableGames;
};

}  // namespace Keel::Configurations
