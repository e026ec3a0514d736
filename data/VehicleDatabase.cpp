#include "data/VehicleDatabase.h"

#include "data/DatabaseManager.h"

using Keel::Database::DatabaseManager;

int VehicleDatabase::VehicleIdToOffer() { return DatabaseManager::GetInt(VEHICLE_ID_TO_OFFER_PREF_KEY, 1); }
void VehicleDatabase::SetVehicleIdToOffer(int value) { DatabaseManager::SetInt(VEHICLE_ID_TO_OFFER_PREF_KEY, value); }
int VehicleDatabase::SelectedVehicleId() { return DatabaseManager::GetInt(SELECTED_VEHICLE_ID_PREF_KEY, 0); }
void VehicleDatabase::SetSelectedVehicleId(int value) { DatabaseManager::SetInt(SELECTED_VEHICLE_ID_PREF_KEY, value); }

int VehicleDatabase::GetVehicleFrontLevel(int vehicleId) {
    return DatabaseManager::GetInt(VEHICLE_FRONT_LEVEL_PREF_KEY + std::to_string(vehicleId), 0);
}
void VehicleDatabase::SetVehicleFrontLevel(int vehicleId, int level) {
    DatabaseManager::SetInt(VEHICLE_FRONT_LEVEL_PREF_KEY + std::to_string(vehicleId), level);
}
int VehicleDatabase::GetVehicleWheelLevel(int vehicleId) {
    return DatabaseManager::GetInt(VEHICLE_WHEEL_LEVEL_PREF_KEY + std::to_string(vehicleId), 0);
}
void VehicleDatabase::SetVehicleWheelLevel(int vehicleId, int level) {
    DatabaseManager::SetInt(VEHICLE_WHEEL_LEVEL_PREF_KEY + std::to_string(vehicleId), level);
}
