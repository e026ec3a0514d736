/*
 * Holds the parts of the worker that do not depend on whether the platform has threads: moving and
 * joining.
 */
#include "engine/core/WorkerThread.h"

namespace engine {

WorkerThread& WorkerThread::operator=(WorkerThread&& other) noexcept {
    if (this != &other) {
        // Assigning over a std::thread that is still joinable would terminate the program, so the
        // old work is waited for first.
        join();
        thread_ = std::move(other.thread_);
    }
    return *this;
}

// Does nothing when no thread was started or it was joined before, so repeated calls are fine.
void WorkerThread::join() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace engine
