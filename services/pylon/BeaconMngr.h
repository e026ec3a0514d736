#pragma once
#include "services/pylon/AnalyticsImp.h"

namespace PylonSdk {

// The analytics side of the service wrapper: holds the event sender.
class BeaconMngr {
public:
    BeaconMngr() = default;
    BeaconMngr(const BeaconMngr&) = delete;
    BeaconMngr& operator=(const BeaconMngr&) = delete;

    AnalyticsImp* analytics = &analytics_;

private:
    AnalyticsImp analytics_;
};

}  // namespace PylonSdk
