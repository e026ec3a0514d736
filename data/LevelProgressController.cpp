#include "data/LevelProgressController.h"

#include <algorithm>
#include <map>

#include "data/DatabaseManager.h"
#include "data/SaveTransaction.h"
#include "engine/core/Log.h"
#include "frame/Events/EventManager.h"

using Keel::Events::EventManager;
using Keel::Events::Handler;

LevelProgressController::LevelProgressController() {
    Register(true);
    LoadCounters();
}

void LevelProgressController::LoadCounters() {
    _currentLevel.LoadState();
    _totalLevelsPassed.LoadState();
    _totalVipLevelsPassed.LoadState();
    AgreeCounters();
}

// Every completion counts in the total and in either the VIP count or the current level, so the three agree
// in a save the game wrote. One edited by hand is put right in memory, trusting the total (it decides which
// level comes next); the save follows with the next completion.
void LevelProgressController::AgreeCounters() {
    const int total = _totalLevelsPassed.GetState();
    const int vip = _totalVipLevelsPassed.GetState();
    const int current = _currentLevel.GetState();
    if (current + static_cast<long long>(vip) == total) return;
    const int agreedVip = std::min(vip, total);
    engine::Log::Warning(engine::Str("the save's level counters disagree: \"TotalLevelsPassed\" ", total,
                                     ", \"CurrentLevel\" ", current, ", \"TotalVipLevelsPassed\" ", vip,
                                     "; the game uses ", total - agreedVip, " and ", agreedVip));
    _totalVipLevelsPassed.Assume(agreedVip);
    _currentLevel.Assume(total - agreedVip);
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

// The counters of one completion go into the save together: the level's own type, the total and the VIP count
// or the current level (and, when the game controller holds a transaction open, the level's bricks).
void LevelProgressController::UpdateLevelProgress() {
    Keel::Database::SaveTransaction transaction;
    if (!UpdateLevelsCount()) _currentLevel.UpdateState();
    if (!transaction.Commit()) engine::Log::Error("the level's completion could not be saved");
}

void LevelProgressController::SkipGame() {
    Keel::Database::SaveTransaction transaction;
    LevelDataModel current = EventManager::DoFireGetCurrentGameDataEvent();
    GetGameLevel(current.GameType());
    UpdateLevelsCount();
    if (!transaction.Commit()) engine::Log::Error("the skipped level could not be saved");
}

void LevelProgressController::SetLevelsCompleted(int levels, const std::vector<LevelDataModel>& table,
                                                 const GameType& fallback) {
    std::map<std::string, int> perType;
    int vip = 0;
    // The rows of the table one by one; every level past its end counts for the fallback at once.
    const int inTable = std::min(levels, static_cast<int>(table.size()));
    for (int row = 0; row < inTable; ++row) {
        const LevelDataModel& level = table[static_cast<std::size_t>(row)];
        ++perType[level.GameType().GameName];
        if (level.IsVIP()) ++vip;
    }
    if (levels > inTable) perType[fallback.GameName] += levels - inTable;
    using Keel::Database::DatabaseManager;
    Keel::Database::SaveTransaction transaction;
    DatabaseManager::SetInt("TotalLevelsPassed", levels);
    DatabaseManager::SetInt("TotalVipLevelsPassed", vip);
    DatabaseManager::SetInt("CurrentLevel", levels - vip);
    for (const LevelDataModel& row : table) DatabaseManager::SetInt(row.GameType().GameName, 0);
    for (const auto& [type, count] : perType) DatabaseManager::SetInt(type, count);
    if (!transaction.Commit()) engine::Log::Error(engine::Str("the start at level ", levels, " could not be saved"));
    LoadCounters();
}
