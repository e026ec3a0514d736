#pragma once
#include "engine/core/Component.h"

// Developer test aids of the demolition mode, working only in developer mode (--dev): B lands a heavy blow on
// every building of the level (the blade's work, for looking at breaking buildings), N completes the level as
// the complete button does, T turns the vehicle about where it stands (for looking at the pointer to what is
// left and at the town's edge).
class DemolitionDevKeys : public engine::Behaviour {
public:
    // The blow of B: each building of the current environment breaks round a point low on its side.
    static int BlastEveryBuilding();
    // The turn of T: the vehicle faces the other way, at rest; false without a vehicle.
    static bool TurnVehicleAbout();

protected:
    void Update() override;
};
