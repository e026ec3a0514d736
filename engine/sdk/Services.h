#pragma once
#include <filesystem>

#include "engine/sdk/ServiceSettings.h"

namespace engine::sdk {

// Starts and ends the outside services for one run: the analytics queue and uploader and the remote
// configuration, on the run's data dir.
class Services {
public:
    // Reads RemoteConfig.json (throws ContentError when it is not a JSON object).
    static void Open(const std::filesystem::path& dataDirectory, const ServiceSettings& settings, bool offline);
    // Safe to call more than once: what is queued gets its chance to go, workers stop, answers not yet
    // delivered are dropped.
    static void Close();
};

}  // namespace engine::sdk
