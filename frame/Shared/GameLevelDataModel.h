#pragma once
#include <memory>

#include "frame/Shared/ILevelData.h"

// Wraps one game mode's level record (a CrushwellLevelDataModel, a TestGameLevelDataModel) on its way through
// the hub. The zero value holds no record.
struct GameLevelDataModel {
    std::shared_ptr<const ILevelData> Data;
};
