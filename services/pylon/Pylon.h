#pragma once
#include <string>

#include "services/pylon/BeaconMngr.h"

namespace PylonSdk {

class AdsMngr;

// The service wrapper's root: one for the whole run, holding the analytics manager and the ads manager. The ads
// manager is a component of the wrapper's object in the loading scene (with the four format wrappers beside
// it), so `adsMngr` is set once that object wakes and is nullptr before (and in runs that start in another
// scene).
class Pylon {
public:
    // The one wrapper of the run.
    static Pylon* instance();
    Pylon() = default;
    Pylon(const Pylon&) = delete;
    Pylon& operator=(const Pylon&) = delete;

    // One analytics event without parameters, for the parts of the game that send single events (an upgrade
    // bought, a building bought, an advert watched).
    static void LogEvent(const std::string& eventName);

    AdsMngr* adsMngr = nullptr;
    BeaconMngr* beaconMngr = &beacon_;

private:
    BeaconMngr beacon_;
};

}  // namespace PylonSdk
