#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "engine/sdk/ClickHouseRows.h"
#include "engine/sdk/EventQueue.h"
#include "engine/sdk/RetryBackoff.h"

namespace engine::sdk {

struct UploaderSettings {
    std::string endpoint;  // the store's HTTP address, e.g. http://127.0.0.1:8123
    std::string table;     // database-qualified or plain
    std::string user;      // basic authentication when set
    std::string password;  // from the environment, never from a file or flag
    std::size_t batchSize = 500;
    // A new event waits this long for company before its batch goes, so a burst is one request.
    std::chrono::milliseconds linger{200};
    // At close, what is queued gets this long to reach the store; the rest waits for the next run.
    std::chrono::milliseconds closeGrace{1500};
    std::chrono::milliseconds firstRetry{1000};
    std::chrono::milliseconds lastRetry{60000};
};

// Sends the queue's events to the store on a thread of its own, oldest first, in batches. A batch leaves the
// queue only once the store has answered 2xx; any other outcome keeps it and retries after a back-off. A kill
// between the store's answer and the removal sends that batch again, which the store's table keys away.
class EventUploader {
public:
    EventUploader(EventQueue& queue, UploaderSettings settings, EventContext context);
    ~EventUploader();
    EventUploader(const EventUploader&) = delete;
    EventUploader& operator=(const EventUploader&) = delete;

    // A new event is in the queue.
    void Notify();
    // Gives the queued events the close grace to go, then stops the thread (a transfer still running is cut).
    void Close();

    std::int64_t sent() const { return sent_.load(); }
    std::int64_t failedAttempts() const { return failedAttempts_.load(); }

private:
    void Run();
    void WaitForWork();
    // Sends batches until the queue is empty or one fails; false when one failed.
    bool SendWaiting(bool closing);
    bool SendBatch(const std::vector<AnalyticsEvent>& batch);
    void NoteFailure(const std::string& problem, std::size_t events);

    EventQueue& queue_;
    const UploaderSettings settings_;
    const EventContext context_;
    const std::string insertUrl_;
    RetryBackoff backoff_;

    std::mutex mutex_;
    std::condition_variable wake_;
    bool workWaiting_ = true;  // the queue may hold events of an earlier run
    bool closing_ = false;
    bool finished_ = false;
    bool lastAttemptFailed_ = false;
    std::chrono::steady_clock::time_point retryAt_{};
    std::atomic<bool> cut_{false};
    std::atomic<std::int64_t> sent_{0}, failedAttempts_{0};
    std::thread thread_;
};

}  // namespace engine::sdk
