/*
 * Runs the remote configuration as a chain: fetch, check the status, activate, assign. Each step
 * is started from the previous one's continuation on the main thread, and an unsuccessful fetch
 * ends the chain with a log line.
 */
#include "services/pylon/RemoteImp.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/sdk/RemoteConfigSdk.h"

using engine::sdk::FetchStatus;
using engine::sdk::RemoteConfigSdk;
using engine::sdk::SdkTask;

namespace PylonSdk {

void RemoteImp::MLogs(const std::string& log) { engine::Log::Info("## " + log); }

SdkTask RemoteImp::FetchDataAsync() {
    MLogs("Fetching Remote Data...");
    SdkTask fetch = RemoteConfigSdk::Instance().FetchAsync(0);
    // The continuation holds a plain pointer, so this object must outlive the task; the one inside
    // Pylon's static wrapper does.
    fetch.ContinueWithOnMainThread([this](const SdkTask& task) { FetchComplete(task); });
    return fetch;
}

void RemoteImp::FetchComplete(const SdkTask& fetchTask) {
    if (!fetchTask.IsCompleted()) {
        MLogs("Retrieval hasn't finished.");
        return;
    }
    // A completed task may still have failed, so the outcome is read from the service's fetch
    // status.
    const RemoteConfigSdk::Info info = RemoteConfigSdk::Instance().info();
    if (info.lastFetchStatus != FetchStatus::Success) {
        MLogs("FetchComplete was unsuccessful\nLastFetchStatus: " + engine::sdk::ToString(info.lastFetchStatus));
        if (!info.lastFetchProblem.empty()) engine::Log::Debug("remote configuration: " + info.lastFetchProblem);
        return;
    }
    // The info is captured by value because the local is gone by the time activation finishes.
    RemoteConfigSdk::Instance().ActivateAsync().ContinueWithOnMainThread([this, info](const SdkTask&) {
        MLogs("Remote data loaded and ready for use. Last fetch time " + info.lastFetchTime + ".");
        AssignRemoteVariables();
    });
}

void RemoteImp::AssignRemoteVariables() {
    try {
        MLogs("Assign Remote Variables");
    } catch (const std::exception& exception) {
        MLogs(std::string("Assign Remote Variables Execption :") + exception.what());
    }
}

}  // namespace PylonSdk
