#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Value.h"

namespace engine::sdk {

// Where the analytics events go and where the remote configuration comes from: Settings/Services.json under
// the content root, then the command line's overrides. No address means no upload (the queue waits) or no
// fetch. The store's password is never in a file or on the command line: it comes from the environment
// variable the settings name.
struct ServiceSettings {
    std::string analyticsUrl;
    std::string analyticsTable = "crushwell.events";
    std::string analyticsUser;
    std::string passwordVariable = "CRUSHWELL_ANALYTICS_PASSWORD";
    std::int64_t queueCapacity = 20000;
    std::int64_t batchSize = 500;
    std::string remoteConfigUrl;

    // The settings file (defaults when it is missing). Throws ContentError naming the file and the field.
    static ServiceSettings Load();
    // Why a value cannot be used ("" when it can): the addresses and the table name.
    std::string Problem() const;
    // The password from the environment ("" when the variable is unset).
    std::string Password() const;
};

// The defaults of the remote configuration, RemoteConfig.json under the content root: a JSON object (empty
// when the file is missing). Throws ContentError on a file that is not one.
Value LoadRemoteConfigDefaults();

}  // namespace engine::sdk
