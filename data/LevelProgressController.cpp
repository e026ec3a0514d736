#include "data/LevelProgressController.h"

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
