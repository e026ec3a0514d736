/*
 * Brings up the analytics service in two steps: Start checks the connection and launches the
 * dependency check, then DependenciesChecked raises the ready flag and starts the remote fetch. A
 * failure in either step is logged and leaves the flag down.
 */
#include "services/pylon/BeaconMngr.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/sdk/AnalyticsSdk.h"

using engine::sdk::AnalyticsSdk;
using engine::sdk::SdkTask;

namespace PylonSdk {

void BeaconMngr::MLogs(const std::string& log) { engine::Log::Info("## " + log); }

void BeaconMngr::Start() {
    isInitialized = false;  // once per run, from not ready to ready
    // Nothing in this class tries again when the connection returns; the flag stays false until
    // another Start.
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
        MLogs("Analytics SDK not initialized: the internet is not available; events wait in the queue");
        return;
    }
    // An exception thrown while launching the check is logged here and does not reach
    // PylonObject::Start.
    try {
        AnalyticsSdk::Instance().CheckAndFixDependenciesAsync().ContinueWithOnMainThread(
            [this](const SdkTask& check) { DependenciesChecked(check); });
    } catch (const std::exception& exception) {
        MLogs(std::string("Analytics SDK not initialized: ") + exception.what());
    }
}

void BeaconMngr::DependenciesChecked(const SdkTask& check) {
    if (check.result() != AnalyticsSdk::kDependenciesAvailable) {
        MLogs("Analytics SDK dependencies not resolved: " + check.result());
        return;
    }
    AnalyticsSdk::Instance().DefaultInstance();
    MLogs("Analytics SDK initialized");
    isInitialized = true;
    if (isRemoteConfig) remote->FetchDataAsync();
}

}  // namespace PylonSdk
