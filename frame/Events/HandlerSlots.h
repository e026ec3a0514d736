#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace Keel::Events::detail {

// The handler set of an observable: each handler at most once, kept in slots. A new handler goes to the end,
// except that after removals it takes the most recently vacated slot first; a fire visits the occupied slots
// from first to last.
//
// The slots are shared copy-on-write with the fires in progress: a fire walks the slots as they were when it
// started, so a handler removed meanwhile still runs in that fire and one added meanwhile waits for the next.
template <class Call>
class HandlerSlots {
public:
    using Slots = std::vector<Call>;

    constexpr HandlerSlots() = default;
    HandlerSlots(const HandlerSlots&) = delete;
    HandlerSlots& operator=(const HandlerSlots&) = delete;

    void Add(const Call& call) {
        PurgeDead();
        if (IndexOf(call) != kAbsent) return;
        Slots& slots = Writable();
        if (vacated_ && !vacated_->empty()) {
            slots[vacated_->back()] = call;
            vacated_->pop_back();
        } else {
            slots.push_back(call);
        }
        ++count_;
    }

    void Remove(const Call& call) {
        std::size_t index = IndexOf(call);
        if (index == kAbsent) return;
        Writable()[index] = Call{};
        Vacated().push_back(index);
        --count_;
    }

    // The slots as they are now (empty slots included), or nothing when no handler was ever added.
    std::shared_ptr<const Slots> Snapshot() const { return slots_; }

    // The handler in the first occupied slot whose owner still exists, or an empty call.
    Call First() const {
        if (count_ == 0) return Call{};
        for (const Call& call : *slots_) {
            if (call && call.alive()) return call;
        }
        return Call{};
    }

    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }

private:
    static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);

    std::size_t IndexOf(const Call& call) const {
        if (count_ == 0) return kAbsent;
        for (std::size_t i = 0; i < slots_->size(); ++i) {
            if ((*slots_)[i] && (*slots_)[i].alive() && (*slots_)[i] == call) return i;
        }
        return kAbsent;
    }

    // Handlers of destroyed owners give up their slots (a new object may reuse a dead one's address).
    void PurgeDead() {
        if (count_ == 0) return;
        for (std::size_t i = 0; i < slots_->size(); ++i) {
            if ((*slots_)[i] && !(*slots_)[i].alive()) {
                Writable()[i] = Call{};
                Vacated().push_back(i);
                --count_;
            }
        }
    }

    // The slots for changing: copied first when a fire still walks the current ones.
    Slots& Writable() {
        if (!slots_)
            slots_ = std::make_shared<Slots>();
        else if (slots_.use_count() > 1)
            slots_ = std::make_shared<Slots>(*slots_);
        return *slots_;
    }

    std::vector<std::size_t>& Vacated() {
        if (!vacated_) vacated_ = std::make_unique<std::vector<std::size_t>>();
        return *vacated_;
    }

    std::shared_ptr<Slots> slots_;
    // Most recently vacated last. Made on the first removal: the hubs' observables are initialised at compile
    // time (constinit), and not every standard library the game builds with has a constexpr vector.
    std::unique_ptr<std::vector<std::size_t>> vacated_;
    std::size_t count_ = 0;
};

}  // namespace Keel::Events::detail
