/*
 * Reads and steps the saved level counters; each step passes SavedValue the new number together
 * with whether the store accepted it.
 */
#include "data/LevelState.h"

#include "data/DatabaseManager.h"
#include "data/SaveLimits.h"
#include "frame/Utilities/Utility.h"

using Keel::Database::DatabaseManager;
using Keel::Database::SaveLimits;

int LevelCounter::Read(const std::string& key) { return DatabaseManager::GetInt(key, 0, 0, SaveLimits::kMaxCounter); }

int LevelCounter::Next(int value) { return Utility::AddSaturated(value, 1); }

void LevelState::LoadState() { _value.Load(LevelCounter::Read(_key)); }

void LevelState::UpdateState() {
    const int next = LevelCounter::Next(_value.Get());
    _value.Written(next, DatabaseManager::SetInt(_key, next));
}

int GameLevelState::GetState(const std::string& key) {
    _value.Load(LevelCounter::Read(key));
    return _value.Get();
}

// One value serves all keys, so GetState must be called for this key first: after reading 4, this
// stores 5.
void GameLevelState::SaveState(const std::string& key) {
    const int next = LevelCounter::Next(_value.Get());
    _value.Written(next, DatabaseManager::SetInt(key, next));
}
