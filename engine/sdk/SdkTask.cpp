/*
 * Implements a task handle whose copies share one locked state, so a worker can finish the copy it
 * holds while the game keeps another. The continuation and the result may come in either order:
 * set early, it is stored and Finish posts it; set late, it is posted at once. Both routes end in
 * MainThreadQueue.
 */
#include "engine/sdk/SdkTask.h"

#include "engine/sdk/MainThreadQueue.h"

namespace engine::sdk {

SdkTask::SdkTask() : state_(std::make_shared<State>()) {}

SdkTask SdkTask::Finished(bool succeeded, std::string result) {
    SdkTask task;
    task.Finish(succeeded, std::move(result));
    return task;
}

bool SdkTask::IsCompleted() const {
    std::lock_guard lock(state_->mutex);
    return state_->done;
}

bool SdkTask::IsFaulted() const {
    std::lock_guard lock(state_->mutex);
    return state_->faulted;
}

std::string SdkTask::result() const {
    std::lock_guard lock(state_->mutex);
    return state_->result;
}

void SdkTask::ContinueWithOnMainThread(Continuation continuation) {
    {
        std::lock_guard lock(state_->mutex);
        if (!state_->done) {
            // There is one slot: setting another continuation before the finish replaces this one.
            state_->continuation = std::move(continuation);
            return;
        }
    }
    Deliver(std::move(continuation));
}

void SdkTask::Finish(bool succeeded, std::string result) const {
    Continuation continuation;
    {
        std::lock_guard lock(state_->mutex);
        // The first finish stands; a later one changes nothing and posts nothing.
        if (state_->done) return;
        state_->done = true;
        state_->faulted = !succeeded;
        state_->result = std::move(result);
        continuation = std::move(state_->continuation);
    }
    // Posted with the lock released; an empty continuation means that nobody has asked yet.
    if (continuation) Deliver(std::move(continuation));
}

void SdkTask::Deliver(Continuation continuation) const {
    // The queued call holds a copy of the task, so the shared state lives until the continuation
    // has run, even if the other handles are gone.
    MainThreadQueue::Post([task = *this, continuation = std::move(continuation)] { continuation(task); });
}

}  // namespace engine::sdk
