/*
 * Opens and closes the analytics and remote configuration singletons together, with the main
 * thread queue emptied around each run.
 */
#include "engine/sdk/Services.h"

#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/MainThreadQueue.h"
#include "engine/sdk/RemoteConfigSdk.h"

namespace engine::sdk {

void Services::Open(const std::filesystem::path& dataDirectory, const ServiceSettings& settings, bool offline) {
    // Read first because it can throw: a bad file then stops the run before the queue is cleared
    // or a service is opened.
    Value defaults = LoadRemoteConfigDefaults();
    MainThreadQueue::Clear();
    AnalyticsSdk::Instance().Open(dataDirectory, settings, offline);
    RemoteConfigSdk::Instance().Open(std::move(defaults), dataDirectory, settings.remoteConfigUrl, offline);
}

void Services::Close() {
    AnalyticsSdk::Instance().Close();
    RemoteConfigSdk::Instance().Close();
    // Cleared last, so that answers posted while the two services were closing are dropped as
    // well.
    MainThreadQueue::Clear();
}

}  // namespace engine::sdk
