/*
 * Reads and writes three upgrade levels through DatabaseManager, each under its own fixed key.
 */
#include "data/PowerUpDatabase.h"

#include "data/DatabaseManager.h"
#include "data/SaveLimits.h"

using Keel::Database::DatabaseManager;
using Keel::Database::SaveLimits;

namespace {
// The range is applied on reading; the setters pass their value on as given.
int Level(const char* key) { return DatabaseManager::GetInt(key, 0, 0, SaveLimits::kMaxUpgradeLevel); }
}  // namespace

int PowerUpDatabase::PowerLevel() { return Level("PowerLevel"); }
void PowerUpDatabase::SetPowerLevel(int value) { DatabaseManager::SetInt("PowerLevel", value); }
int PowerUpDatabase::SpeedLevel() { return Level("SpeedLevel"); }
void PowerUpDatabase::SetSpeedLevel(int value) { DatabaseManager::SetInt("SpeedLevel", value); }
// The stored key is "BrickLevel", which SaveInvariants reads too, so both must change together.
int PowerUpDatabase::BrickMultiplierLevel() { return Level("BrickLevel"); }
void PowerUpDatabase::SetBrickMultiplierLevel(int value) { DatabaseManager::SetInt("BrickLevel", value); }
