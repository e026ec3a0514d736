#pragma once
// Routines: behaviour code that waits across frames, written as C++20 coroutines.
//
//   Routine Blink() {
//       co_await WaitForSeconds(0.5f);       // game time
//       co_await WaitForSecondsRealtime(1);  // unscaled, runs at time scale 0
//       co_await NextFrame();
//       co_await WaitUntil([&] { return ready; });
//       co_await Other();                     // runs another routine to its end
//   }
//   StartRoutine(Blink());
#include "engine/core/Coroutine.h"
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Behaviour;
class World;

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, FixedStep, Until };

class Routine {
public:
    struct promise_type {
        Routine get_return_object() { return Routine(coroutine::coroutine_handle<promise_type>::from_promise(*this)); }
        coroutine::suspend_always initial_suspend() noexcept { return {}; }
        coroutine::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
        std::exception_ptr exception;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    // Awaiting a routine from another one runs it until it ends.
    bool await_ready() const noexcept { return done(); }
    void await_suspend(coroutine::coroutine_handle<> awaiting);
    void await_resume();

private:
    friend class RoutineScheduler;
    explicit Routine(coroutine::coroutine_handle<promise_type> handle) : handle_(handle) {}
    coroutine::coroutine_handle<promise_type> handle_;
};

namespace detail {
// Registers the current routine's wait with the scheduler.
void RegisterWait(WaitKind kind, double seconds, std::function<bool()> condition);
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coroutine::coroutine_handle<>) { RegisterWait(kind, seconds, condition); }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame}; }
inline detail::WaitAwaiter WaitForEndOfFrame() { return {WaitKind::EndOfFrame}; }
inline detail::WaitAwaiter WaitForFixedUpdate() { return {WaitKind::FixedStep}; }
inline detail::WaitAwaiter WaitForSeconds(double seconds) { return {WaitKind::GameSeconds, seconds}; }
inline detail::WaitAwaiter WaitForSecondsRealtime(double seconds) { return {WaitKind::RealSeconds, seconds}; }
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {WaitKind::Until, 0, std::move(condition)};
}
inline detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return {WaitKind::Until, 0, [c = std::move(condition)] { return !c(); }};
}

// Runs the routines of one world, each owned by a behaviour.
class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world);
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait.
    std::uint64_t Start(Behaviour& owner, Routine routine);
    void Stop(std::uint64_t id);
    void StopAll(const Behaviour& owner);
    // Resumes the routines whose wait is over for this point of the frame.
    void ResumeUpdate();
    void ResumeEndOfFrame();
    void ResumeFixedStep();
    std::size_t runningCount() const;

    struct Task;

private:
    void Run(Task& task);
    void Resume(WaitKind phase);
    void Sweep();
    // Routines start and end all through play: their tasks are kept and used again.
    std::unique_ptr<Task> TakeTask();
    void Recycle(std::unique_ptr<Task> task);
    World& world_;
    // Before the running tasks, so that they outlive them: ending a routine may sweep.
    std::vector<std::unique_ptr<Task>> sweepScratch_;
    std::vector<std::unique_ptr<Task>> spareTasks_;
    std::vector<std::unique_ptr<Task>> tasks_;
    std::uint64_t nextId_ = 0;
    int depth_ = 0;
};

}  // namespace engine
