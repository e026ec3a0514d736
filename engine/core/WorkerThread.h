#pragma once
#include <functional>
#include <thread>

namespace engine {

// A piece of background work (a check, a fetch). Where the platform has threads it runs on a thread of its
// own; where it has none (the browser build), Start runs it to the end inside the call, so whatever the work
// hands back to the game's thread still arrives on a later frame. Joined by join() or on destruction.
class WorkerThread {
public:
    WorkerThread() = default;
    explicit WorkerThread(std::function<void()> work) { Start(std::move(work)); }
    ~WorkerThread() { join(); }
    WorkerThread(WorkerThread&&) noexcept = default;
    WorkerThread& operator=(WorkerThread&& other) noexcept;
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Whether work can outlive the call that starts it (a long-running loop needs that).
    static bool ThreadsAvailable();

    void Start(std::function<void()> work);
    bool joinable() const { return thread_.joinable(); }
    void join();

private:
    std::thread thread_;
};

}  // namespace engine
