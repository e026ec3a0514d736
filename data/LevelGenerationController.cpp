/*
 * Keeps a queue of assigned levels whose head is the one being played. Assigning asks for the
 * passed-level total and the table row through events, then appends the result. Reading the
 * current level assigns one when the queue is empty, so it can change state. Removing the head
 * after the counters have advanced lets the next read pick the following row.
 */
#include "data/LevelGenerationController.h"

#include "engine/core/Random.h"
#include "frame/Configurations/Configs.h"
#include "frame/Configurations/LevelConfig.h"
#include "frame/Events/EventManager.h"
#include "frame/Utilities/Utility.h"

using Keel::Configurations::Configs;
using Keel::Events::EventManager;
using Keel::Events::Handler;

LevelGenerationController::LevelGenerationController() { Register(true); }
LevelGenerationController::~LevelGenerationController() { Register(false); }

void LevelGenerationController::Register(bool add) {
    auto assign = Handler(this, &LevelGenerationController::GetGameToAssign);
    auto current = Handler(this, &LevelGenerationController::GetCurrentGame);
    auto vip = Handler(this, &LevelGenerationController::IsVipGamePlayed);
    auto interval = Handler(this, &LevelGenerationController::OnSetVipGameInteval);
    if (add) {
        EventManager::OnGetGameToAssign += assign;
        EventManager::OnGetCurrentGameData += current;
        EventManager::OnIsVipGamePlayed += vip;
        EventManager::OnSetVipGameInteval += interval;
    } else {
        EventManager::OnGetGameToAssign -= assign;
        EventManager::OnGetCurrentGameData -= current;
        EventManager::OnIsVipGamePlayed -= vip;
        EventManager::OnSetVipGameInteval -= interval;
    }
}

LevelDataModel LevelGenerationController::GetGameToAssign(const int& rowId) {
    // With 7 levels passed, rowId 0 asks for row 7, the eighth level.
    int row = Utility::AddSaturated(rowId, EventManager::DoFireGetTotalLevelsEvent());
    LevelDataModel model = EventManager::DoFireGetLevelDataEvent(row);
    // An empty game name is the sign that the table has no such row.
    if (model.GameType().GameName.empty()) {
        const auto& games = Configs::LevelConfigs->AvailableGames;
        GameType drawn;
        if (!games.empty()) {
            drawn = games[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(games.size())))];
        }
        model = LevelDataModel(0, drawn, false);
    }
    _gamesToPlay.push_back(model);
    return model;
}

// The assigned level stays queued, so repeated calls return the same level, even a randomly drawn
// one, until it is removed.
LevelDataModel LevelGenerationController::GetCurrentGame() {
    if (!_gamesToPlay.empty()) return _gamesToPlay.front();
    return GetGameToAssign(0);
}

// Does not assign a level: with an empty queue the answer is false.
bool LevelGenerationController::IsVipGamePlayed() { return !_gamesToPlay.empty() && _gamesToPlay.front().IsVIP(); }

void LevelGenerationController::OnSetVipGameInteval(const int& interval) { _vipLevelInterval = interval; }

void LevelGenerationController::RemoveLastPlayedGame() {
    if (!_gamesToPlay.empty()) _gamesToPlay.pop_front();
}
