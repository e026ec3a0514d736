#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace engine::sdk {

// The answer of a service call that finishes later (a dependency check, a fetch, an activation). Its
// continuation runs on the game's thread, on the frame after the task finished, never inside the call that
// asked and never on a worker.
class SdkTask {
public:
    using Continuation = std::function<void(const SdkTask&)>;

    SdkTask();
    static SdkTask Finished(bool succeeded, std::string result = {});

    bool IsCompleted() const;
    bool IsFaulted() const;
    // What the task came to: a status name, or why it failed.
    std::string result() const;
    void ContinueWithOnMainThread(Continuation continuation);

    // The side that does the work: finishes the task once.
    void Finish(bool succeeded, std::string result = {}) const;

private:
    struct State {
        mutable std::mutex mutex;
        bool done = false, faulted = false;
        std::string result;
        Continuation continuation;
    };
    void Deliver(Continuation continuation) const;
    std::shared_ptr<State> state_;
};

}  // namespace engine::sdk
