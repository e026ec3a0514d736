#pragma once
#include <string>

#include "services/pylon/AnalyticsImp.h"
#include "services/pylon/RemoteImp.h"

namespace engine::sdk {
class SdkTask;
}

namespace PylonSdk {

// Starts the analytics service when the wrapper starts and, once it is ready, the remote configuration fetch.
// Its answer arrives on the game's thread, so the ready flag is only ever touched there. Events never wait for
// it: they are queued from the first frame on (see AnalyticsImp). Log lines go to the engine log with "## ".
class BeaconMngr {
public:
    // The analytics service is ready (and uploads the queue when it has an address and a network).
    static inline bool isInitialized = false;
    bool isRemoteConfig = true;
    AnalyticsImp* analytics = &analytics_;
    RemoteImp* remote = &remote_;

    void Start();

private:
    static void MLogs(const std::string& log);
    void DependenciesChecked(const engine::sdk::SdkTask& check);

    AnalyticsImp analytics_;
    RemoteImp remote_;
};

}  // namespace PylonSdk
