#include "data/LevelProgressController.h"

#include <map>

#include "data/DatabaseManager.h"
#include "frame/Events/EventManager.h"

using Keel::Events::EventManager;
using Keel::Events::Handler;

LevelProgressController::LevelProgressController() {
    Register(true);
    _currentLevel.LoadState();
    _totalLevelsPassed.LoadState();
    _totalVipLevelsPassed.LoadState();
}

LevelProgressController::~LevelProgressController() { Register(false); }

void LevelProgressController::Register(bool add) {
    auto vip = Handler(this, &LevelProgressController::GetTotalVipLevels);
    auto total = Handler(this, &LevelProgressController::GetTotalLevels);
    auto current = Handler(this, &LevelProgressController::GetCurrentLevel);
    auto game = Handler(this, &LevelProgressController::GetGameLevel);
    auto update = Handler(this, &LevelProgressController::UpdateLevelProgress);
    if (add) {
        EventManager::OnGetTotalVipLevels += vip;
        EventManager::OnGetTotalLevels += total;
        EventManager::OnGetCurrentLevel += current;
        EventManager::OnGetGameLevel += game;
        EventManager::OnUpdateLevelProgress += update;
    } else {
        EventManager::OnGetTotalVipLevels -= vip;
        EventManager::OnGetTotalLevels -= total;
        EventManager::OnGetCurrentLevel -= current;
        EventManager::OnGetGameLevel -= game;
        EventManager::OnUpdateLevelProgress -= update;
    }
}

int LevelProgressController::GetGameLevel(const GameType& game) { return _gameLevelState.GetState(game.GameName); }

void LevelProgressController::SetGameLevel(const GameType& game) { _gameLevelState.SaveState(game.GameName); }

bool LevelProgressController::UpdateLevelsCount() {
    LevelDataModel current = EventManager::DoFireGetCurrentGameDataEvent();
    SetGameLevel(current.GameType());
    _totalLevelsPassed.UpdateState();
    if (EventManager::DoFireIsVipGamePlayedEvent()) {
        _totalVipLevelsPassed.UpdateState();
        return true;
    }
    return false;
}

void LevelProgressController::UpdateLevelProgress() {
    if (!UpdateLevelsCount()) _currentLevel.UpdateState();
}

void LevelProgressController::SkipGame() {
    LevelDataModel current = EventManager::DoFireGetCurrentGameDataEvent();
    GetGameLevel(current.GameType());
    UpdateLevelsCount();
}

void LevelProgressController::SetLevelsCompleted(int levels, const std::vector<LevelDataModel>& table,
                                                 const GameType& fallback) {
    std::map<std::string, int> perType;
    int vip = 0;
    for (int row = 0; row < levels; ++row) {
        bool inTable = row < static_cast<int>(table.size());
        const std::string& type = inTable ? table[static_cast<std::size_t>(row)].GameType().GameName : fallback.GameName;
        ++perType[type];
        if (inTable && table[static_cast<std::size_t>(row)].IsVIP()) ++vip;
    }
    using Keel::Database::DatabaseManager;
    DatabaseManager::SetInt("TotalLevelsPassed", levels);
    DatabaseManager::SetInt("TotalVipLevelsPassed", vip);
    DatabaseManager::SetInt("CurrentLevel", levels - vip);
    for (const LevelDataModel& row : table) DatabaseManager::SetInt(row.GameType().GameName, 0);
    for (const auto& [type, count] : perType) DatabaseManager::SetInt(type, count);
    _currentLevel.LoadState();
    _totalLevelsPassed.LoadState();
    _totalVipLevelsPassed.LoadState();
}
