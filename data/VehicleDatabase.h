#pragma once
#include <string>

// Per-vehicle looks and the vehicle choice, kept in the save.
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

    // The blade and wheel variants a vehicle shows, stored under the key followed by the id in decimal.
    static int GetVehicleFrontLevel(int vehicleId);
    static void SetVehicleFrontLevel(int vehicleId, int level);
    static int GetVehicleWheelLevel(int vehicleId);
    static void SetVehicleWheelLevel(int vehicleId, int level);
};
