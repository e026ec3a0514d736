/*
 * Keeps one process-wide list of callbacks behind a mutex; Post adds to it from any thread and
 * RunPending empties it.
 */
#include "engine/sdk/MainThreadQueue.h"

#include <mutex>
#include <vector>

namespace engine::sdk {
namespace {

struct Pending {
    std::mutex mutex;
    std::vector<std::function<void()>> work;
};

Pending& State() {
    static Pending pending;
    return pending;
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(State().mutex);
    State().work.push_back(std::move(work));
}

void MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(State().mutex);
        // Taking the list and releasing the lock before running lets the work call Post without
        // deadlocking.
        due.swap(State().work);
    }
    for (auto& work : due) work();
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(State().mutex);
    State().work.clear();
}

}  // namespace engine::sdk
