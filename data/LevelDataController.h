#pragma once
#include <map>
#include <string>
#include <vector>

#include "frame/Shared/GameDataContainer.h"
#include "frame/Shared/GameLevelDataModel.h"
#include "frame/Shared/LevelDataModel.h"

// One game mode's level table.
struct GameLevelDataList {
    std::vector<GameLevelDataModel> LevelData;
};

// Keeps the tables the meta data file delivers: the level order and each mode's level records.
class LevelDataController {
public:
    LevelDataController();
    ~LevelDataController();
    LevelDataController(const LevelDataController&) = delete;
    LevelDataController& operator=(const LevelDataController&) = delete;

    void AddGameLevelData(const GameLevelDataModel& model);
    GameLevelDataModel GetGameLevelData(const GameDataContainer& gameData);
    void AddLevelData(const LevelDataModel& model);
    LevelDataModel GetLevelData(const int& levelId);
    // The record index for a level number: the number itself inside the table; past its end, a cycle through the
    // table's upper part that starts at the wrapping fraction.
    static int GetClampedLevelId(int levelId, int maxLevels);
    const std::vector<LevelDataModel>& levelData() const { return _levelData; }
    const std::map<std::string, GameLevelDataList>& gameLevelData() const { return _gameLevelData; }

private:
    void Register(bool add);
    std::map<std::string, GameLevelDataList> _gameLevelData;
    std::vector<LevelDataModel> _levelData;
};
