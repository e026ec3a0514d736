#include "data/LevelState.h"

#include "data/DatabaseManager.h"

using Keel::Database::DatabaseManager;

void LevelState::LoadState() { _value = DatabaseManager::GetInt(_key, 0); }

void LevelState::UpdateState() {
    ++_value;
    SaveState();
}

void LevelState::SaveState() const { DatabaseManager::SetInt(_key, _value); }

int GameLevelState::GetState(const std::string& key) {
    _value = DatabaseManager::GetInt(key, 0);
    return _value;
}

void GameLevelState::SaveState(const std::string& key) {
    ++_value;
    DatabaseManager::SetInt(key, _value);
}
