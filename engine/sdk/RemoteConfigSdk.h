#pragma once
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include "engine/core/WorkerThread.h"

#include "engine/core/Value.h"
#include "engine/sdk/SdkTask.h"

namespace engine::sdk {

enum class FetchStatus { NoFetchYet, Success, Failure };
std::string ToString(FetchStatus status);

// The remote configuration service. The active values are the defaults (RemoteConfig.json) overlaid, key by
// key, by the last activated fetch, which is kept in <data dir>/remote_config.json so that a run starts with
// what the last one activated. A fetch (HTTP GET of a JSON object) runs on a worker and only stores what came;
// activation, asked for afterwards on the game's thread, takes effect on a later frame.
class RemoteConfigSdk {
public:
    static constexpr const char* kCacheFileName = "remote_config.json";

    struct Info {
        FetchStatus lastFetchStatus = FetchStatus::NoFetchYet;
        std::string lastFetchTime;  // UTC, ISO 8601; empty before the first fetch
        std::string lastFetchProblem;
    };

    static RemoteConfigSdk& Instance();
    ~RemoteConfigSdk();
    RemoteConfigSdk(const RemoteConfigSdk&) = delete;
    RemoteConfigSdk& operator=(const RemoteConfigSdk&) = delete;

    // A run begins. `defaults` is a JSON object; an unreadable cache is ignored with a warning.
    void Open(Value defaults, const std::filesystem::path& dataDirectory, std::string url, bool offline);
    // The run ends: a fetch in flight is waited for, nothing is activated any more.
    void Close();

    // Fetches the values; with a cache expiration of zero every fetch goes to the service.
    SdkTask FetchAsync(double cacheExpirationSeconds);
    // Makes the last fetched values the active ones, on the next frame.
    SdkTask ActivateAsync();
    Info info() const;
    Value ActiveValues() const;

private:
    RemoteConfigSdk() = default;
    void Fetch(SdkTask task, std::string url);
    void Activate();

    mutable std::mutex mutex_;
    Value defaults_ = Value::MakeObject();
    Value active_ = Value::MakeObject();
    std::optional<Value> fetched_;
    std::filesystem::path cacheFile_;
    std::string url_;
    bool offline_ = true;
    Info info_;
    WorkerThread fetcher_;
};

}  // namespace engine::sdk
