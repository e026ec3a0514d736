#pragma once
#include <string>

// One vehicle of the vehicle table: its id (also the number of its template), the name shown when it is
// offered, and the level counter at which it is offered.
class VehicleData {
public:
    int Id = 0;
    std::string Name;
    int LevelToUnlock = 0;
};
