// The worker of a platform without threads: the work runs inside Start.
#include "engine/core/WorkerThread.h"

namespace engine {

bool WorkerThread::ThreadsAvailable() { return false; }

void WorkerThread::Start(std::function<void()> work) {
    join();
    work();
}

}  // namespace engine
