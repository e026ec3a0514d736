// The worker of a platform with threads.
#include "engine/core/WorkerThread.h"

namespace engine {

bool WorkerThread::ThreadsAvailable() { return true; }

void WorkerThread::Start(std::function<void()> work) {
    join();
    thread_ = std::thread(std::move(work));
}

}  // namespace engine
