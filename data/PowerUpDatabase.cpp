#include "data/PowerUpDatabase.h"

#include "data/DatabaseManager.h"

using Keel::Database::DatabaseManager;

int PowerUpDatabase::PowerLevel() { return DatabaseManager::GetInt("PowerLevel", 0); }
void PowerUpDatabase::SetPowerLevel(int value) { DatabaseManager::SetInt("PowerLevel", value); }
int PowerUpDatabase::SpeedLevel() { return DatabaseManager::GetInt("SpeedLevel", 0); }
void PowerUpDatabase::SetSpeedLevel(int value) { DatabaseManager::SetInt("SpeedLevel", value); }
int PowerUpDatabase::BrickMultiplierLevel() { return DatabaseManager::GetInt("BrickLevel", 0); }
void PowerUpDatabase::SetBrickMultiplierLevel(int value) { DatabaseManager::SetInt("BrickLevel", value); }
