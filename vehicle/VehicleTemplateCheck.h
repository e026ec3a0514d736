#pragma once
#include <set>

// The start-up check of the vehicles: vehicle 0 and every vehicle of the vehicle table must have a template
// ("Vehicles/" + id) whose root is a vehicle with both of its tuning copies. It runs when the demolition mode
// is reachable; a missing or broken template stops start-up naming the file.
class VehicleTemplateCheck {
public:
    VehicleTemplateCheck() = delete;

    // The vehicle ids the check covers: 0 and those the vehicle table named at this start-up.
    static std::set<int> VehicleIds();
    static void Verify();
};
