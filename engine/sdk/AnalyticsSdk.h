#pragma once
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/WorkerThread.h"
#include "engine/sdk/AnalyticsEvent.h"
#include "engine/sdk/EventQueue.h"
#include "engine/sdk/EventUploader.h"
#include "engine/sdk/SdkTask.h"
#include "engine/sdk/ServiceSettings.h"

namespace engine::sdk {

// The analytics service as the game's wrapper sees it. Every logged event goes into the durable queue at once,
// whatever the state of the network or of the service; once the app instance is up, with an address and a
// network, the uploader carries the queue to the event store. docs/analytics.md lists the names and the table.
class AnalyticsSdk {
public:
    // The service's predefined names.
    static constexpr const char* kEventLevelStart = "level_start";
    static constexpr const char* kEventLevelUp = "level_up";
    static constexpr const char* kEventLevelEnd = "level_end";
    static constexpr const char* kParameterLevel = "level";
    static constexpr const char* kDependenciesAvailable = "Available";

    static AnalyticsSdk& Instance();

    // A run begins: the queue is <data dir>/analytics.db (an in-memory queue, with a warning, when the file
    // cannot be used). Offline, nothing is ever uploaded.
    void Open(const std::filesystem::path& dataDirectory, const ServiceSettings& settings, bool offline);
    // The run ends: the uploader gets its close grace, the workers stop, and an empty in-memory queue takes over.
    void Close();

    // Checks, on a worker, that the service can work (its queue, its HTTP library); the task's result is
    // kDependenciesAvailable or why not.
    SdkTask CheckAndFixDependenciesAsync();
    // The service's app instance: from now on the queue is uploaded, when there is an address and a network.
    void DefaultInstance();

    // Queues an event; false when it could not be stored.
    bool LogEvent(const std::string& name, std::vector<EventParameter> parameters = {});

    EventQueue& queue() { return *queue_; }
    bool uploading() const { return uploader_ != nullptr; }

    // This run's figures: what waits in the queue, what the cap has dropped (over the queue's life), what
    // reached the store. After Close, the figures the run closed with.
    struct Figures {
        std::int64_t queued = 0, dropped = 0, sent = 0;
    };
    Figures figures() const;

    ~AnalyticsSdk();
    AnalyticsSdk(const AnalyticsSdk&) = delete;
    AnalyticsSdk& operator=(const AnalyticsSdk&) = delete;

private:
    AnalyticsSdk();
    // Stops the workers (the uploader after its grace).
    void Stop();

    std::unique_ptr<EventQueue> queue_;
    std::unique_ptr<EventUploader> uploader_;
    ServiceSettings settings_;
    bool offline_ = true;
    std::int64_t sentBefore_ = 0;
    std::optional<Figures> closedWith_;
    std::vector<WorkerThread> checks_;
};

}  // namespace engine::sdk
