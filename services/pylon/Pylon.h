#pragma once
#include "services/pylon/AdsMngr.h"
#include "services/pylon/BeaconMngr.h"

namespace PylonSdk {

// The service wrapper's root: one object for the whole run, holding the ads and analytics managers.
class Pylon {
public:
    // The one wrapper of the run.
    static Pylon* instance();
    Pylon() = default;
    Pylon(const Pylon&) = delete;
    Pylon& operator=(const Pylon&) = delete;

    AdsMngr* adsMngr = &ads_;
    BeaconMngr* beaconMngr = &beacon_;

private:
    AdsMngr ads_;
    BeaconMngr beacon_;
};

}  // namespace PylonSdk
