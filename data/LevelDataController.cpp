/*
 * Collects the level order and each game's level records from events, and answers lookups by
 * position through events as well. Records keep their order of arrival, which is what level
 * numbers index. A lookup that finds nothing returns a default-constructed model, and a game's
 * level number past its table's end wraps into the upper part of the table.
 */
#include "data/LevelDataController.h"

#include <algorithm>
#include <cmath>

#include "frame/Configurations/Configs.h"
#include "frame/Configurations/LevelConfig.h"
#include "frame/Events/EventManager.h"

using Keel::Configurations::Configs;
using Keel::Events::EventManager;
using Keel::Events::Handler;

LevelDataController::LevelDataController() { Register(true); }
LevelDataController::~LevelDataController() { Register(false); }

// Each handler added here needs its removal in the other branch, or the event would keep a handler
// for a destroyed controller.
void LevelDataController::Register(bool add) {
    auto addGame = Handler(this, &LevelDataController::AddGameLevelData);
    auto getGame = Handler(this, &LevelDataController::GetGameLevelData);
    auto addLevel = Handler(this, &LevelDataController::AddLevelData);
    auto getLevel = Handler(this, &LevelDataController::GetLevelData);
    if (add) {
        EventManager::OnAddGameLevelData += addGame;
        EventManager::OnGetGameLevelData += getGame;
        EventManager::OnAddLevelData += addLevel;
        EventManager::OnGetLevelData += getLevel;
    } else {
        EventManager::OnAddGameLevelData -= addGame;
        EventManager::OnGetGameLevelData -= getGame;
        EventManager::OnAddLevelData -= addLevel;
        EventManager::OnGetLevelData -= getLevel;
    }
}

void LevelDataController::AddLevelData(const LevelDataModel& model) { _levelData.push_back(model); }

void LevelDataController::AddGameLevelData(const GameLevelDataModel& model) {
    // A model without Data has no game name to be filed under, so it is dropped.
    if (!model.Data) return;
    _gameLevelData[model.Data->GameType().GameName].LevelData.push_back(model);
}

LevelDataModel LevelDataController::GetLevelData(const int& levelId) {
    if (levelId >= 0 && levelId < static_cast<int>(_levelData.size())) return _levelData[static_cast<std::size_t>(levelId)];
    return LevelDataModel();
}

GameLevelDataModel LevelDataController::GetGameLevelData(const GameDataContainer& gameData) {
    // Uses find because operator[] would add an empty table for each unknown name asked about.
    auto it = _gameLevelData.find(gameData.Game.GameName);
    if (it == _gameLevelData.end() || it->second.LevelData.empty()) return GameLevelDataModel();
    const auto& levels = it->second.LevelData;
    int index = GetClampedLevelId(gameData.LevelId, static_cast<int>(levels.size()));
    return levels[static_cast<std::size_t>(index)];
}

// With 10 levels and a fraction of 0.5, start and divisor are both 5: level 10 gives 0 + 5 = 5,
// level 13 gives 3 + 5 = 8, and level 15 is back at 5.
int LevelDataController::GetClampedLevelId(int levelId, int maxLevels) {
    if (maxLevels <= 0) return 0;
    if (levelId < 0) return 0;
    if (levelId < maxLevels) return levelId;
    float fraction = Configs::LevelConfigs->LevelWrappingPercentage;
    int start = static_cast<int>(std::floor(fraction * static_cast<float>(maxLevels)));
    // The extra one for an odd table takes in the last row: 11 levels at 0.5 start at 5 and cycle
    // over 6 rows, 5 to 10.
    int divisor = start + maxLevels % 2;
    // Fractions above one half (or a start of 0 on an even table) would leave the table or divide by zero: the
    // cycle then covers the whole table's tail from a start that keeps it inside.
    if (start < 0 || start >= maxLevels || divisor <= 0 || start + divisor > maxLevels) {
        // With 8 levels at 0.75, start and divisor are 6 and would reach row 11; the divisor
        // becomes 2, so level 11 gives 3 % 2 + 6 = 7.
        start = std::clamp(start, 0, maxLevels - 1);
        divisor = maxLevels - start;
    }
    return ((levelId % maxLevels) % divisor) + start;
}
