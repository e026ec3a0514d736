#pragma once
#include <string>
#include <vector>

#include "engine/sdk/SdkTask.h"

namespace PylonSdk {

// Fetches and activates the remote configuration once analytics is ready. The game reads no fetched value
// yet: activation ends in AssignRemoteVariables, which only logs. Log lines go to the engine log with "## ".
class RemoteImp {
public:
    std::vector<std::string> remoteVar;  // not read

    engine::sdk::SdkTask FetchDataAsync();
    void FetchComplete(const engine::sdk::SdkTask& fetchTask);
    void AssignRemoteVariables();

private:
    static void MLogs(const std::string& log);
};

}  // namespace PylonSdk
