/*
 * Runs coroutines across frames for the behaviours of a world. Start wraps a routine in a task and
 * runs it at once to its first wait; the Resume calls later go over the tasks and run those whose
 * wait has ended. Awaiting inside a routine reaches its task through the thread's current task,
 * which Run sets, and either records a wait there or pushes a child routine. Ended or stopped
 * tasks are only marked, and Sweep destroys their coroutines when no routine is on the call stack,
 * then keeps the task objects for reuse.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// One started routine with the children it is awaiting. Recycle must reset a field added here
// unless Start sets it, because TakeTask hands out used tasks as they are.
struct RoutineScheduler::Task {
    std::uint64_t id = 0;
    Behaviour* owner = nullptr;
    // Shared, so it can still be asked whether the owner lives after the owner itself is gone.
    std::shared_ptr<detail::LifeToken> ownerToken;
    Routine root;
    // Outermost routine first, the one to resume last. The handles do not own their frames: root
    // owns the first, and an awaited Routine object owns its own.
    std::vector<coroutine::coroutine_handle<>> stack;
    WaitKind wait = WaitKind::None;
    double until = 0;
    std::function<bool()> condition;
    std::int64_t registeredFrame = 0;
    // Tells Run why a resume came back: a child to run next, or a wait.
    bool pushedChild = false;
    bool finished = false;
};

namespace {
// Set just while Run is working, which is how awaiting outside a scheduler is noticed.
thread_local RoutineScheduler::Task* currentTask = nullptr;
thread_local World* currentTaskWorld = nullptr;
}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // Destroying a suspended frame runs the destructors of its locals, so assigning an empty
        // Routine ends one early.
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::await_suspend(coroutine::coroutine_handle<>) {
    if (!currentTask) throw std::logic_error("a routine was awaited outside of a running routine");
    // The child is only pushed, not resumed; the loop in Run starts it once the awaiting routine
    // has suspended, so deep awaits do not nest resume calls.
    currentTask->stack.push_back(handle_);
    currentTask->pushedChild = true;
}

void Routine::await_resume() {
    // Passes the child's exception into the awaiting routine, which may catch it. Uncaught, it
    // climbs one level at a time to the root.
    if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
}

void detail::RegisterWait(WaitKind kind, double seconds, std::function<bool()> condition) {
    RoutineScheduler::Task* task = currentTask;
    if (!task) throw std::logic_error("a routine waited while not run by the scheduler");
    const Clock& clock = currentTaskWorld->clock();
    task->wait = kind;
    task->condition = std::move(condition);
    task->registeredFrame = clock.frameCount;
    // An absolute end time: 0.5 seconds asked for at time 10 gives 10.5.
    if (kind == WaitKind::GameSeconds) task->until = clock.time + seconds;
    if (kind == WaitKind::RealSeconds) task->until = clock.realtimeSinceStartup + seconds;
}

RoutineScheduler::RoutineScheduler(World& world) : world_(world) {}
RoutineScheduler::~RoutineScheduler() = default;

// Returns 0 for an empty routine; real ids start at 1.
std::uint64_t RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    if (!routine.valid()) return 0;
    std::unique_ptr<Task> task = TakeTask();
    task->id = ++nextId_;
    task->owner = &owner;
    task->ownerToken = owner.lifeToken();
    // Must come before the move below, which empties the routine's handle.
    task->stack.push_back(routine.handle_);
    task->root = std::move(routine);
    // The task lives on the heap, so this reference survives tasks_ growing when the routine
    // starts others.
    Task& started = *task;
    tasks_.push_back(std::move(task));
    std::uint64_t id = started.id;
    Run(started);
    Sweep();
    return id;
}

// With A awaiting B the stack is A, B. B is resumed until it waits, which leaves the loop; when B
// ends it is popped and A goes on in the same call.
void RoutineScheduler::Run(Task& task) {
    // A routine may start another while running, so the outer task is put back at the end.
    Task* outerTask = currentTask;
    World* outerWorld = currentTaskWorld;
    currentTask = &task;
    currentTaskWorld = &world_;
    ++depth_;
    // A routine that stops itself still runs to its next suspension or its end; this test then
    // ends the loop.
    while (!task.finished && !task.stack.empty()) {
        coroutine::coroutine_handle<> top = task.stack.back();
        task.wait = WaitKind::None;
        task.pushedChild = false;
        top.resume();
        if (top.done()) {
            task.stack.pop_back();
            continue;  // the awaiting routine goes on at once
        }
        if (!task.pushedChild) break;  // waiting
    }
    if (task.stack.empty() && !task.finished) {
        task.finished = true;
        // Children have handed their exceptions up by now, so the root's is the one left to
        // report. A stopped task skips this.
        if (auto& error = task.root.handle_.promise().exception) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                world_.ReportException(e, Str("a routine of ", task.owner->typeName()));
            } catch (...) {
                world_.ReportException(std::runtime_error("unknown exception"), "a routine");
            }
        }
    }
    --depth_;
    currentTask = outerTask;
    currentTaskWorld = outerWorld;
}

// Marks the task and leaves destruction to Sweep. An id that matches no task does nothing.
void RoutineScheduler::Stop(std::uint64_t id) {
    for (auto& task : tasks_) {
        if (task->id == id) task->finished = true;
    }
    Sweep();
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    for (auto& task : tasks_) {
        if (task->owner == &owner) task->finished = true;
    }
    Sweep();
}

void RoutineScheduler::Resume(WaitKind phase) {
    const Clock& clock = world_.clock();
    // Taken before the loop, so routines started during this pass, which have already run to their
    // first wait, are not resumed in it. Indexing also holds up when tasks_ reallocates.
    std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Task& task = *tasks_[i];
        if (task.finished) continue;
        if (!task.ownerToken->alive) {
            task.finished = true;
            continue;
        }
        bool ready = false;
        // The frame test makes even a wait of 0 seconds last until a later frame. The small
        // tolerance lets a clock at 0.9999999999999999 meet an end time of 1, where rounding would
        // cost a frame.
        switch (task.wait) {
            case WaitKind::NextFrame: ready = phase == WaitKind::NextFrame && clock.frameCount > task.registeredFrame; break;
            case WaitKind::GameSeconds:
                ready = phase == WaitKind::NextFrame && clock.frameCount > task.registeredFrame &&
                        clock.time + 1e-9 >= task.until;
                break;
            case WaitKind::RealSeconds:
                ready = phase == WaitKind::NextFrame && clock.frameCount > task.registeredFrame &&
                        clock.realtimeSinceStartup + 1e-9 >= task.until;
                break;
            case WaitKind::Until:
                // The condition is called last, so it runs just in the update phase and after the
                // frame test.
                ready = phase == WaitKind::NextFrame && clock.frameCount > task.registeredFrame && task.condition();
                break;
            // No frame test here: a wait registered during update can end in the same frame.
            case WaitKind::EndOfFrame: ready = phase == WaitKind::EndOfFrame; break;
            case WaitKind::FixedStep: ready = phase == WaitKind::FixedStep; break;
            case WaitKind::None: break;
        }
        if (ready) Run(task);
    }
    Sweep();
}

void RoutineScheduler::ResumeUpdate() { Resume(WaitKind::NextFrame); }
void RoutineScheduler::ResumeEndOfFrame() { Resume(WaitKind::EndOfFrame); }
void RoutineScheduler::ResumeFixedStep() { Resume(WaitKind::FixedStep); }

void RoutineScheduler::Sweep() {
    if (depth_ > 0) return;  // never destroy a routine that is on the call stack
    // Destroying a finished routine can run destructors that stop others; collect first, then destroy. The
    // list keeps its buffer from sweep to sweep (a sweep nested in those destructors gets a list of its own).
    std::vector<std::unique_ptr<Task>> done;
    done.swap(sweepScratch_);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        if (tasks_[i]->finished) {
            done.push_back(std::move(tasks_[i]));
        } else if (kept++ != i) {
            tasks_[kept - 1] = std::move(tasks_[i]);
        }
    }
    // Cut before recycling, so destructors that call Stop or StopAll find no emptied entries.
    tasks_.resize(kept);
    for (std::unique_ptr<Task>& task : done) Recycle(std::move(task));
    done.clear();
    // A nested sweep may have left its own buffer here; the larger one is kept.
    if (sweepScratch_.capacity() < done.capacity()) sweepScratch_.swap(done);
}

std::unique_ptr<RoutineScheduler::Task> RoutineScheduler::TakeTask() {
    if (spareTasks_.empty()) return std::make_unique<Task>();
    std::unique_ptr<Task> task = std::move(spareTasks_.back());
    spareTasks_.pop_back();
    return task;
}

void RoutineScheduler::Recycle(std::unique_ptr<Task> task) {
    // Ending the routine runs its locals' destructors, which may stop others.
    task->root = Routine();
    task->owner = nullptr;
    task->ownerToken.reset();
    task->stack.clear();  // keeps its buffer for the next routine
    task->wait = WaitKind::None;
    task->until = 0;
    task->condition = nullptr;
    task->registeredFrame = 0;
    task->pushedChild = false;
    task->finished = false;
    // Tasks beyond this many spares are freed on return.
    constexpr std::size_t kMostSpare = 64;
    if (spareTasks_.size() < kMostSpare) spareTasks_.push_back(std::move(task));
}

// Finished tasks can linger in tasks_ while a sweep is held off, so they are left out of the
// count.
std::size_t RoutineScheduler::runningCount() const {
    return static_cast<std::size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->finished; }));
}

}  // namespace engine
