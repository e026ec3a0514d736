/*
 * Keeps the vehicle choice, the vehicle on offer and each vehicle's looks as separate keys of the
 * save. The guarding is done on reading: the getters bound or check what they find, while the
 * setters pass on what they are given. AnswerOffer joins the selection and the offer in one
 * transaction, so the two cannot drift apart.
 */
#include "data/VehicleDatabase.h"

#include <limits>
#include <string>

#include "data/DatabaseManager.h"
#include "data/SaveLimits.h"
#include "data/SaveTransaction.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

using Keel::Database::DatabaseManager;
using Keel::Database::SaveLimits;

namespace {
int Level(const std::string& key) { return DatabaseManager::GetInt(key, 0, 0, SaveLimits::kMaxUpgradeLevel); }
}  // namespace

int VehicleDatabase::VehicleIdToOffer() {
    return DatabaseManager::GetInt(VEHICLE_ID_TO_OFFER_PREF_KEY, 1, 1, std::numeric_limits<int>::max());
}
void VehicleDatabase::SetVehicleIdToOffer(int value) { DatabaseManager::SetInt(VEHICLE_ID_TO_OFFER_PREF_KEY, value); }

bool VehicleDatabase::IsVehicle(int id) {
    return id >= 0 && engine::Resources::Exists("Vehicles/" + std::to_string(id));
}

int VehicleDatabase::SelectedVehicleId() {
    const int id = DatabaseManager::GetInt(SELECTED_VEHICLE_ID_PREF_KEY, kFirstVehicleId);
    // The first vehicle passes without a look at its template, since it is also the fallback. A
    // stored 7 with no "Vehicles/7" gives a warning and reads as 0; nothing here overwrites the
    // stored 7.
    if (id == kFirstVehicleId || IsVehicle(id)) return id;
    DatabaseManager::WarnOnce(SELECTED_VEHICLE_ID_PREF_KEY, std::to_string(id), "which names no vehicle",
                              std::to_string(kFirstVehicleId));
    return kFirstVehicleId;
}
void VehicleDatabase::SetSelectedVehicleId(int value) { DatabaseManager::SetInt(SELECTED_VEHICLE_ID_PREF_KEY, value); }

bool VehicleDatabase::AnswerOffer(bool taken) {
    Keel::Database::SaveTransaction answer;
    // Read once, before either write: offer 3 taken selects 3 and puts 4 on offer, and offer 3
    // declined only puts 4 on offer.
    const int offered = VehicleIdToOffer();
    if (taken) SetSelectedVehicleId(offered);
    // At the largest int the offer stays put, since adding one would overflow.
    SetVehicleIdToOffer(offered < std::numeric_limits<int>::max() ? offered + 1 : offered);
    if (answer.Commit()) return true;
    engine::Log::Error("the answer to the offer of vehicle " + std::to_string(offered) + " could not be saved");
    return false;
}

int VehicleDatabase::GetVehicleFrontLevel(int vehicleId) {
    return Level(VEHICLE_FRONT_LEVEL_PREF_KEY + std::to_string(vehicleId));
}
void VehicleDatabase::SetVehicleFrontLevel(int vehicleId, int level) {
    DatabaseManager::SetInt(VEHICLE_FRONT_LEVEL_PREF_KEY + std::to_string(vehicleId), level);
}
int VehicleDatabase::GetVehicleWheelLevel(int vehicleId) {
    return Level(VEHICLE_WHEEL_LEVEL_PREF_KEY + std::to_string(vehicleId));
}
void VehicleDatabase::SetVehicleWheelLevel(int vehicleId, int level) {
    DatabaseManager::SetInt(VEHICLE_WHEEL_LEVEL_PREF_KEY + std::to_string(vehicleId), level);
}
