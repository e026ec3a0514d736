#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/sdk/AnalyticsEvent.h"

namespace engine::sdk {

// The durable queue of analytics events: <data dir>/analytics.db, SQLite in WAL mode. Each append is one
// committed transaction before the call returns, so a killed game loses no event it logged. Events leave only
// through RemoveThrough, once the store has taken them. The queue holds at most `capacity` events: past it the
// oldest go, and the count of dropped events is kept with the queue.
//
// Sequence numbers rise by one per event for the life of the file and are never reused, so the events still
// queued are always one unbroken run of numbers. One object serves the game's thread and the uploader's.
class EventQueue {
public:
    static constexpr const char* kFileName = "analytics.db";
    static constexpr std::int64_t kDefaultCapacity = 20000;

    struct OpenResult {
        std::unique_ptr<EventQueue> queue;  // null when the file cannot be used
        std::string error;                  // then: why, naming the file
    };

    // Opens (creating) the queue file. A file that is not a queue is moved aside with a warning and a fresh
    // queue starts there.
    static OpenResult Open(const std::filesystem::path& file, std::int64_t capacity = kDefaultCapacity);
    // A queue that lasts as long as the object (tests, and a run whose data dir refuses the file).
    static std::unique_ptr<EventQueue> InMemory(std::int64_t capacity = kDefaultCapacity);

    ~EventQueue();
    EventQueue(const EventQueue&) = delete;
    EventQueue& operator=(const EventQueue&) = delete;

    // Stores the event, assigning its sequence number (and an id when it has none). False, with an error logged,
    // when the write failed.
    bool Append(AnalyticsEvent& event);
    // Up to `count` of the oldest events, oldest first.
    std::vector<AnalyticsEvent> Oldest(std::size_t count) const;
    // Removes the events numbered first to last (the store has them).
    bool RemoveThrough(std::int64_t firstSeq, std::int64_t lastSeq);

    std::int64_t Pending() const;
    // Events dropped to keep the queue within its capacity, over the life of the file.
    std::int64_t Dropped() const;
    // This install's id, made when the file was.
    const std::string& InstallId() const { return installId_; }
    const std::string& Location() const { return location_; }

    struct Impl;

private:
    EventQueue(std::unique_ptr<Impl> impl, std::string location, std::int64_t capacity);
    bool Prepare(std::string& error);

    mutable std::mutex mutex_;
    std::unique_ptr<Impl> impl_;
    std::string location_;
    std::int64_t capacity_;
    std::string installId_;
};

}  // namespace engine::sdk
