/*
 * Builds the run's one wrapper on first use and passes single events on to its analytics object.
 */
#include "services/pylon/Pylon.h"

#include "services/pylon/AnalyticsImp.h"

namespace PylonSdk {

Pylon* Pylon::instance() {
    static Pylon wrapper;
    return &wrapper;
}

void Pylon::LogEvent(const std::string& eventName) {
    Pylon* pylon = instance();
    if (pylon->beaconMngr && pylon->beaconMngr->analytics) pylon->beaconMngr->analytics->LogEvent(eventName);
}

}  // namespace PylonSdk
