#pragma once
#include <string>

// Per-vehicle looks and the vehicle choice, kept in the save. A stored choice that names no vehicle (no
// template "Vehicles/<id>") reads as the first vehicle; levels read within 0 to SaveLimits::kMaxUpgradeLevel
// and the offer from 1 up.
class VehicleDatabase {
public:
    VehicleDatabase() = delete;

    static constexpr const char* VEHICLE_ID_TO_OFFER_PREF_KEY = "VehicleIdToOfferPrefKey";
    static constexpr const char* SELECTED_VEHICLE_ID_PREF_KEY = "SelectedVehicleIdPrefKey";
    static constexpr const char* VEHICLE_FRONT_LEVEL_PREF_KEY = "VehicleFrontLevelPrefKey_";
    static constexpr const char* VEHICLE_WHEEL_LEVEL_PREF_KEY = "VehicleWheelLevelPrefKey_";

    static int VehicleIdToOffer();
    static void SetVehicleIdToOffer(int value);
    static int SelectedVehicleId();
    static void SetSelectedVehicleId(int value);
    // The vehicle every player starts with, and the one a bad choice falls back to.
    static constexpr int kFirstVehicleId = 0;
    static bool IsVehicle(int id);
    // The player's answer to the offer of vehicle VehicleIdToOffer, as one change of the save: a vehicle taken
    // becomes the selected one, and the offer moves on to the next vehicle either way. False when the save did
    // not take it; nothing changed then.
    static bool AnswerOffer(bool taken);

    // The blade and wheel variants a vehicle shows, stored under the key followed by the id in decimal.
    static int GetVehicleFrontLevel(int vehicleId);
    static void SetVehicleFrontLevel(int vehicleId, int level);
    static int GetVehicleWheelLevel(int vehicleId);
    static void SetVehicleWheelLevel(int vehicleId, int level);
};
