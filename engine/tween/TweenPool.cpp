/*
 * Runs the life of tweens and sequences, kept as records in reusable slots. Update passes each
 * frame's time to the root tweens; Advance handles delay, start and onPlay, and MoveTo goes from
 * the current position to the new one, cycle by cycle, through ApplyCycle. A tweener then writes
 * its value through its plugin, while a sequence moves its items through RunItems and NestedGoto,
 * which leads back to MoveTo. User code can kill or move a tween in the middle of this, hence the
 * checks of alive and stamp. Killed records stay in place until the outermost Busy ends and Sweep
 * recycles them.
 */
#include "engine/tween/TweenPool.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine::detail {

// Counts nested pool operations; the outermost one recycles what was killed meanwhile.
class TweenPool::Busy {
public:
    explicit Busy(TweenPool& pool) : pool_(pool) { ++pool_.busy_; }
    ~Busy() {
        // Until here a killed record keeps its slot, so references held further up the call stack
        // stay good. The destructor also runs when a callback's exception passes through.
        if (--pool_.busy_ == 0) pool_.Sweep();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    TweenPool& pool_;
};

namespace {

// A frame that crosses more cycles than this (a long hitch over a very short looping tween) skips the middle
// ones instead of replaying each.
constexpr std::int64_t kMaxCycleSteps = 64;
// Times this close to a boundary count as on it, so that sums of frame times reach the ends they should.
constexpr double kTimeEpsilon = 1e-6;

// The generation is left alone, since it must keep counting across reuse for an old slot number to
// be recognised. Clearing items keeps their buffer, which Release then hands on.
void ResetRecord(TweenRecord& r) {
    r.DestroyPlugin();
    r.alive = false;
    r.kind = TweenKind::Tweener;
    r.parent = kNoSlot;
    r.duration = 0;
    r.cycle = 0;
    r.local = 0;
    r.delay = 0;
    r.delayElapsed = 0;
    r.loops = 1;
    r.loopType = LoopType::Restart;
    r.playing = true;
    r.started = false;
    r.delayDone = true;
    r.complete = false;
    r.playNotified = false;
    r.fresh = true;
    r.ignoreTimeScale = false;
    r.snapping = false;
    r.relative = false;
    r.autoKill = true;
    r.sorted = false;
    r.ease = Easing::kDefault;
    r.overshoot = -1;
    r.period = -1;
    r.useCurve = false;
    r.curve.Clear();
    r.target = nullptr;
    r.targetToken.reset();
    r.linkToken.reset();
    r.id.clear();
    r.onStart = nullptr;
    r.onPlay = nullptr;
    r.onUpdate = nullptr;
    r.onStepComplete = nullptr;
    r.onComplete = nullptr;
    r.onKill = nullptr;
    r.items.clear();
    r.lastStart = 0;
}

void Report(const std::exception& error) {
    if (World* world = World::current())
        world->ReportException(error, "a tween");
    else
        Log::Error(Str("a tween: ", error.what()));
}

}  // namespace

TweenPool::TweenPool(const Clock& clock) : clock_(clock) {}

TweenPool::~TweenPool() = default;

std::uint32_t TweenPool::Create(TweenKind kind) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        // Records live in chunks that are not reallocated, so a TweenRecord reference survives
        // tweens being created in a callback.
        if (capacity_ % kChunk == 0) chunks_.push_back(std::make_unique<TweenRecord[]>(kChunk));
        slot = capacity_++;
    }
    TweenRecord& r = record(slot);
    r.alive = true;
    r.kind = kind;
    // Update skips a tween in the frame it was born, so its first step comes in a later frame with
    // that frame's full delta.
    r.birthFrame = clock_.frameCount;
    r.ease = kind == TweenKind::Sequence ? Ease::Linear : Easing::kDefault;
    if (kind == TweenKind::Sequence && r.items.capacity() == 0 && !spareItems_.empty()) {
        r.items.swap(spareItems_.back());
        spareItems_.pop_back();
    }
    active_.push_back(slot);
    return slot;
}

TweenRecord* TweenPool::Find(std::uint32_t slot, std::uint32_t generation) {
    if (slot >= capacity_) return nullptr;
    TweenRecord& r = record(slot);
    // The generation rises when a slot is released, so an old slot and generation pair finds
    // nothing once the slot holds a new tween.
    return r.alive && r.generation == generation ? &r : nullptr;
}

std::size_t TweenPool::liveCount() const {
    std::size_t count = 0;
    for (std::uint32_t slot : active_) {
        const TweenRecord& r = record(slot);
        if (r.alive && r.parent == kNoSlot) ++count;
    }
    return count;
}

// ---- Time ----

TweenPool::Position TweenPool::Normalize(const TweenRecord& r, std::int64_t cycle, double local) const {
    const double d = r.duration;
    if (d <= 0) return {r.loops > 0 ? r.loops - 1 : 0, 0.0};
    if (local < d && local > d - kTimeEpsilon) local = d;
    if (local >= d || local < 0) {
        // With a duration of 2, cycle 0 and local 5 become cycle 2 and local 1. A tween of three
        // loops at local 6 gets cycle 3 here, which is turned below into its end, cycle 2 and
        // local 2, not the start of a fourth cycle.
        double carry = std::floor(local / d);
        cycle += static_cast<std::int64_t>(carry);
        local -= carry * d;
        if (local < kTimeEpsilon) local = 0;
        if (local > d - kTimeEpsilon) {
            ++cycle;
            local = 0;
        }
    }
    if (cycle < 0) return {0, 0.0};
    if (r.loops > 0 && cycle >= r.loops) return EndOf(r);
    return {cycle, local};
}

TweenPool::Position TweenPool::EndOf(const TweenRecord& r) const {
    return {r.loops > 0 ? r.loops - 1 : 0, r.duration};
}

bool TweenPool::IsEnd(const TweenRecord& r, Position p) const {
    return r.loops > 0 && p.cycle >= r.loops - 1 && p.local >= r.duration;
}

float TweenPool::EaseAt(const TweenRecord& r, double t) const {
    const float progress = static_cast<float>(t);
    if (r.useCurve) {
        // A curve without keys eases linearly rather than freezing the tween at its start.
        if (r.curve.empty()) return progress;
        return r.curve.Evaluate(r.curve.startTime() + progress * r.curve.duration());
    }
    return Easing::Evaluate(r.ease, progress, r.overshoot, r.period);
}

void TweenPool::Fire(TweenRecord& r, std::function<void()> TweenRecord::*callback) {
    if (!(r.*callback)) return;
    // Moved out while it runs, so that a callback that replaces itself does not destroy the running function.
    std::function<void()> running = std::move(r.*callback);
    // A moved-from function has no guaranteed state, so it is cleared for the checks below to show
    // whether a new callback was set. While empty it also stops the callback from firing again
    // inside itself.
    r.*callback = nullptr;
    try {
        running();
    } catch (...) {
        if (!(r.*callback)) r.*callback = std::move(running);
        throw;
    }
    if (!(r.*callback)) r.*callback = std::move(running);
}

// ---- The frame ----

void TweenPool::Update(double scaledDelta, double unscaledDelta) {
    Busy busy(*this);
    const std::int64_t frame = clock_.frameCount;
    // Callbacks may create tweens, which grows active_; an index and a freshly read size survive
    // that where iterators would not. Nothing is erased before the sweep.
    for (std::size_t i = 0; i < active_.size(); ++i) {
        const std::uint32_t slot = active_[i];
        TweenRecord& r = record(slot);
        if (!r.alive || r.parent != kNoSlot || r.birthFrame == frame) continue;
        if (!r.targetsAlive()) {
            Terminate(slot, false);
            continue;
        }
        if (!r.playing || r.complete) continue;
        try {
            Advance(slot, r.ignoreTimeScale ? unscaledDelta : scaledDelta);
        } catch (const std::exception& error) {
            Report(error);
            Terminate(slot, false);
        }
    }
}

void TweenPool::Advance(std::uint32_t slot, double delta) {
    TweenRecord& r = record(slot);
    if (!r.delayDone) {
        r.delayElapsed += delta;
        if (r.delayElapsed + kTimeEpsilon < r.delay) return;
        // Time beyond the delay is spent on the tween at once: with a delay of 0.5, 0.48 elapsed
        // and a delta of 0.05, 0.03 remains. The max covers the epsilon above, which can let a
        // slightly negative rest through.
        delta = std::max(0.0, r.delayElapsed - r.delay);
        r.delayElapsed = r.delay;
        r.delayDone = true;
    }
    if (!r.started && !Startup(slot, true)) return;
    if (!r.playNotified) {
        // Play and Restart clear this flag, so onPlay comes again after a pause. The callback
        // itself may pause or kill the tween, which ends this step before time is added.
        r.playNotified = true;
        Fire(r, &TweenRecord::onPlay);
        if (!r.alive || !r.playing) return;
    }
    // Most frames a tween just moves on inside its cycle.
    const double next = r.local + delta;
    if (r.kind == TweenKind::Tweener && next < r.duration - kTimeEpsilon) {
        // A setter or callback that moves this tween again raises the stamp further; this step
        // then stops, so onUpdate is not fired for a position already replaced.
        const std::uint32_t stamp = ++r.stamp;
        const double from = r.local;
        r.local = next;
        if (!ApplyCycle(slot, r.cycle, from, next, Calls::All) || r.stamp != stamp) return;
        Fire(r, &TweenRecord::onUpdate);
        return;
    }
    MoveTo(slot, Normalize(r, r.cycle, next), Calls::All);
}

// Returns false when the tween died while starting, through a lost target or its own onStart; the
// caller must then stop.
bool TweenPool::Startup(std::uint32_t slot, bool callbacks) {
    TweenRecord& r = record(slot);
    r.started = true;
    r.fresh = true;
    if (r.duration <= 0 && r.loops < 0) r.loops = 1;
    if (r.kind == TweenKind::Sequence && !r.sorted) {
        // By start time, keeping the order of equal starts; an insertion sort needs no buffer, and sequences
        // are short and mostly in order already.
        for (std::size_t i = 1; i < r.items.size(); ++i) {
            for (std::size_t j = i; j > 0 && r.items[j].start < r.items[j - 1].start; --j) {
                std::swap(r.items[j], r.items[j - 1]);
            }
        }
        r.sorted = true;
    }
    if (r.kind == TweenKind::Tweener && r.plugin) {
        if (!r.targetsAlive()) {
            Terminate(slot, false);
            return false;
        }
        r.plugin->Startup(r.relative);
    }
    if (callbacks) Fire(r, &TweenRecord::onStart);
    return r.alive;
}

// Goes forwards through each crossed cycle. With duration 2, moving from cycle 0 at 1.5 to cycle 2
// at 0.5 applies 1.5 to 2, then 0 to 2, then 0 to 0.5, with onStepComplete after the first two and
// one onUpdate at the end. Calls::Own fires this tween's callbacks but keeps those of a sequence's
// items silent; Calls::None silences both.
void TweenPool::MoveTo(std::uint32_t slot, Position target, Calls calls) {
    TweenRecord& r = record(slot);
    const std::uint32_t stamp = ++r.stamp;
    // True while no callback or setter has killed the tween or started another move; otherwise the
    // rest of this one is dropped, since the newer move has already set the position.
    auto ours = [&] { return r.alive && r.stamp == stamp; };
    const Position current{r.cycle, r.local};
    const bool own = calls != Calls::None;

    if (target < current) {
        // Backwards (rewinds): silent, straight to the target.
        const double from = target.cycle == current.cycle ? current.local : r.duration;
        // Cycles in between are not replayed: when the target lies in an earlier cycle, that cycle
        // is run back from its full length.
        r.cycle = target.cycle;
        r.local = target.local;
        r.complete = false;
        ApplyCycle(slot, target.cycle, from, target.local, Calls::None);
        return;
    }

    std::int64_t cycle = current.cycle;
    double from = current.local;
    // From cycle 3 to cycle 100 the loop below would run 97 times; instead it starts afresh at
    // cycle 99, so onStepComplete fires once for the whole skip.
    if (target.cycle - cycle > kMaxCycleSteps) {
        cycle = target.cycle - 1;
        from = 0;
        r.cycle = cycle;
        r.local = 0;
        BeginCycle(slot);
        if (!ours()) return;
    }
    while (cycle < target.cycle) {
        r.cycle = cycle;
        r.local = r.duration;
        if (!ApplyCycle(slot, cycle, from, r.duration, calls) || !ours()) return;
        if (own) {
            Fire(r, &TweenRecord::onStepComplete);
            if (!ours()) return;
        }
        ++cycle;
        from = 0;
        r.cycle = cycle;
        r.local = 0;
        BeginCycle(slot);
        if (!ours()) return;
    }
    r.cycle = target.cycle;
    r.local = target.local;
    if (!ApplyCycle(slot, target.cycle, from, target.local, calls) || !ours()) return;
    if (own) {
        Fire(r, &TweenRecord::onUpdate);
        if (!ours()) return;
    }
    // The last cycle's onStepComplete is fired here, as the loop above only reports cycles that
    // have a successor: three loops give two there and one here.
    if (IsEnd(r, target) && !r.complete) {
        r.complete = true;
        if (own) {
            Fire(r, &TweenRecord::onStepComplete);
            if (!ours()) return;
            Fire(r, &TweenRecord::onComplete);
            if (!ours()) return;
        }
        // A tween in a sequence stays alive after its end, because the sequence may run back over
        // it or loop.
        if (r.autoKill && r.parent == kNoSlot) Terminate(slot, true);
    }
}

// A tweener needs only `to`; a sequence needs both ends of the step, to find the callbacks crossed
// between them. False tells the caller to stop, as the tween was killed or moved.
bool TweenPool::ApplyCycle(std::uint32_t slot, std::int64_t cycle, double from, double to, Calls calls) {
    TweenRecord& r = record(slot);
    if (!r.targetsAlive()) {
        Terminate(slot, false);
        return false;
    }
    const double d = r.duration;
    const bool mirrored = r.loopType == LoopType::Yoyo && (cycle & 1) != 0;
    if (r.kind == TweenKind::Tweener) {
        if (!r.plugin) return true;
        double t = d > 0 ? to / d : 1.0;
        // Mirrored before the ease, so the way back retraces the same curve: a quarter into it
        // shows the value of three quarters on the way out.
        if (mirrored) t = 1.0 - t;
        const int increments = r.loopType == LoopType::Incremental
                                   ? static_cast<int>(std::min<std::int64_t>(cycle, 1 << 30))
                                   : 0;
        r.plugin->Apply(EaseAt(r, t), increments, r.snapping);
        return r.alive;
    }
    // On the way back time runs down: a step from 0.5 to 1 in a sequence of 4 becomes 3.5 to 3,
    // and the items play backwards.
    double a = mirrored ? d - from : from;
    double b = mirrored ? d - to : to;
    if (d > 0 && (r.useCurve || (r.ease != Ease::Linear))) {
        a = d * EaseAt(r, a / d);
        b = d * EaseAt(r, b / d);
    }
    return RunItems(slot, a, b, calls);
}

// Carries a sequence from one time to another, backwards in reverse item order, so that where
// several items write the same value the earliest has the last word.
bool TweenPool::RunItems(std::uint32_t sequence, double from, double to, Calls calls) {
    TweenRecord& s = record(sequence);
    const std::uint32_t stamp = s.stamp;
    const bool forward = to >= from;
    const bool inclusive = s.fresh;
    s.fresh = false;
    const Calls inner = calls == Calls::All && forward ? Calls::All : Calls::None;
    const std::size_t count = s.items.size();
    for (std::size_t step = 0; step < count; ++step) {
        SequenceItem& item = s.items[forward ? step : count - 1 - step];
        if (item.slot == kNoSlot) {
            if (calls != Calls::All || !item.callback) continue;
            // Crossed on the way from `from` to `to` (a callback on the cycle's start is due once, when
            // fresh).
            const double at = item.start;
            // The starting edge is left out and the arriving edge counts, so touching steps fire
            // once: for a callback at 1, the step 0.5 to 1 fires it and 1 to 1.5 does not; coming
            // back, 1.5 to 1 fires it.
            const bool crossed = forward
                                     ? ((inclusive ? from <= at + kTimeEpsilon : from + kTimeEpsilon < at) &&
                                        at <= to + kTimeEpsilon)
                                     : (to <= at + kTimeEpsilon && at + kTimeEpsilon < from);
            if (!crossed) continue;
            item.callback();
        } else {
            if (!record(item.slot).alive) continue;
            // Negative before the item's start, which NestedGoto turns into a return to the
            // beginning; capped below at the item's length, so a finished one rests at its end.
            double local = to - item.start;
            if (local < 0 && local > -kTimeEpsilon) local = 0;
            NestedGoto(item.slot, std::min(local, item.length), inner);
        }
        if (!s.alive || s.stamp != stamp) return false;
    }
    return true;
}

// Places a tween of a sequence at a time counted from its item's start, its own delay included.
// With delay 0.5, duration 1 and three loops, local 2.25 is 1.75 after the delay: cycle 1 at 0.75.
void TweenPool::NestedGoto(std::uint32_t child, double local, Calls calls) {
    TweenRecord& c = record(child);
    if (!c.targetsAlive()) {
        Terminate(child, false);
        return;
    }
    double inner = local - c.delay;
    if (inner < 0 && inner > -kTimeEpsilon) inner = 0;
    if (inner < 0) {
        // Before the tween's own delay is over: back to its start if it had moved.
        if (c.started && (c.cycle > 0 || c.local > 0)) MoveTo(child, {0, 0.0}, Calls::None);
        return;
    }
    bool first = false;
    // Started only when the sequence first reaches it, so a tween that follows another on the same
    // value starts from where that one left it.
    if (!c.started) {
        if (!Startup(child, calls != Calls::None)) return;
        first = true;
    }
    const Position target = Normalize(c, 0, inner);
    // A tween that stands where it should is not applied again, so finished items write nothing.
    // The first visit is applied even at cycle 0 and time 0, which equals the untouched position.
    if (first || !(target == Position{c.cycle, c.local})) MoveTo(child, target, calls);
}

void TweenPool::BeginCycle(std::uint32_t slot) {
    TweenRecord& r = record(slot);
    if (r.kind == TweenKind::Sequence && r.loopType != LoopType::Yoyo) {
        // A restarting sequence puts its tweens back, the last first, so that each shows its start again.
        RunItems(slot, r.duration, 0, Calls::None);
    }
    // Set after RunItems, which clears it, so that callbacks at time 0 fire again in the new
    // cycle.
    r.fresh = true;
}

// ---- Controls ----

void TweenPool::Terminate(std::uint32_t slot, bool withOnKill) {
    TweenRecord& r = record(slot);
    if (!r.alive) return;
    r.alive = false;
    for (const SequenceItem& item : r.items) {
        if (item.slot != kNoSlot) Terminate(item.slot, false);
    }
    // Only roots are queued, as Release goes down through the items; queuing a child too would
    // free its slot twice. A child killed alone waits for its parent.
    if (r.parent == kNoSlot) dying_.push_back(slot);
    if (withOnKill) Fire(r, &TweenRecord::onKill);
}

void TweenPool::Kill(std::uint32_t slot, bool complete) {
    Busy busy(*this);
    TweenRecord& r = record(slot);
    if (!r.alive) return;
    if (complete && r.parent == kNoSlot) {
        Complete(slot, false);
        if (!r.alive) return;
    }
    Terminate(slot, true);
}

void TweenPool::Complete(std::uint32_t slot, bool withCallbacks) {
    Busy busy(*this);
    TweenRecord& r = record(slot);
    if (!r.alive || r.complete || r.parent != kNoSlot) return;
    if (!r.started) {
        r.delayDone = true;
        r.delayElapsed = r.delay;
        if (!Startup(slot, true)) return;
    }
    Position end = EndOf(r);
    if (r.loops < 0) {
        // Forever-looping: to the end of this cycle, or of the next one when a yoyo is on its way back, so
        // that the target shows the tween's end value.
        std::int64_t cycle = r.cycle;
        if (r.loopType == LoopType::Yoyo && (cycle & 1) != 0) ++cycle;
        end = {cycle, r.duration};
    }
    MoveTo(slot, end, withCallbacks ? Calls::All : Calls::Own);
    if (!r.alive || r.complete) return;
    r.complete = true;
    Fire(r, &TweenRecord::onComplete);
    if (r.alive && r.autoKill) Terminate(slot, true);
}

void TweenPool::Pause(std::uint32_t slot) {
    record(slot).playing = false;
}

void TweenPool::Play(std::uint32_t slot) {
    TweenRecord& r = record(slot);
    if (r.playing) return;
    r.playing = true;
    r.playNotified = false;
}

// Goes back silently and leaves the tween paused with its delay still to wait. The started flag
// stays set, so a replay keeps the start value first read and does not fire onStart again.
void TweenPool::Rewind(std::uint32_t slot) {
    Busy busy(*this);
    TweenRecord& r = record(slot);
    if (!r.alive || r.parent != kNoSlot) return;
    if (r.started) MoveTo(slot, {0, 0.0}, Calls::None);
    if (!r.alive) return;
    r.complete = false;
    r.fresh = true;
    r.delayElapsed = 0;
    r.delayDone = r.delay <= 0;
    r.playing = false;
}

void TweenPool::Restart(std::uint32_t slot, bool includeDelay) {
    Busy busy(*this);
    TweenRecord& r = record(slot);
    if (!r.alive || r.parent != kNoSlot) return;
    Rewind(slot);
    if (!r.alive) return;
    if (!includeDelay) {
        r.delayElapsed = r.delay;
        r.delayDone = true;
    }
    r.playing = true;
    r.playNotified = false;
}

// Seconds count from the end of the delay and run across loops: with duration 2, 5 seconds is
// cycle 2 at 1.
void TweenPool::Goto(std::uint32_t slot, double seconds, bool andPlay) {
    Busy busy(*this);
    TweenRecord& r = record(slot);
    if (!r.alive || r.parent != kNoSlot) return;
    if (!r.started) {
        r.delayDone = true;
        r.delayElapsed = r.delay;
        if (!Startup(slot, true)) return;
    }
    MoveTo(slot, Normalize(r, 0, std::max(0.0, seconds)), Calls::Own);
    if (r.alive) r.playing = andPlay;
}

bool TweenPool::ApplyFrom(std::uint32_t slot, bool relative) {
    Busy busy(*this);
    TweenRecord& r = record(slot);
    if (!r.alive || r.started || !r.plugin || !r.targetsAlive()) return false;
    return r.plugin->ApplyFrom(relative);
}

void TweenPool::SetDelay(std::uint32_t slot, double seconds) {
    TweenRecord& r = record(slot);
    if (r.parent != kNoSlot) {
        Log::Warning("a tween inside a sequence keeps the delay it had when it was added");
        return;
    }
    r.delay = std::max(0.0, seconds);
    if (!r.started) r.delayDone = r.delayElapsed >= r.delay;
}

void TweenPool::SetLoops(std::uint32_t slot, int loops, LoopType type) {
    TweenRecord& r = record(slot);
    if (r.parent != kNoSlot) {
        Log::Warning("a tween inside a sequence keeps the loops it had when it was added");
        return;
    }
    r.loops = loops < 0 ? -1 : std::max(1, loops);
    r.loopType = type;
    if (r.started && r.duration <= 0 && r.loops < 0) r.loops = 1;
}

// ---- Sequences ----

bool TweenPool::AddToSequence(std::uint32_t sequence, std::uint32_t child, Placement placement, double at) {
    TweenRecord& s = record(sequence);
    TweenRecord& c = record(child);
    if (s.kind != TweenKind::Sequence || s.started || s.parent != kNoSlot) {
        // A nested sequence has been measured by its parent already (and taking its parent would loop).
        Log::Warning(
            "tweens can be added to a sequence only before it starts and before it goes into another");
        return false;
    }
    if (!c.alive || c.parent != kNoSlot || c.started || sequence == child) {
        Log::Warning("only a new tween that is in no other sequence can be added to a sequence");
        return false;
    }
    if (c.loops < 0) {
        Log::Warning("a tween looping forever inside a sequence plays once");
        c.loops = 1;
    }
    // Fixed now, which is why delay and loops are locked afterwards: a delay of 0.5 and three
    // loops of 1 take 3.5.
    const double length = c.delay + c.duration * c.loops;
    // Appending A of 1 second and B of 2, then joining C of 4, gives starts 0, 1 and 1 and a
    // duration of 5.
    const double start = placement == Placement::Append ? s.duration
                         : placement == Placement::Join ? s.lastStart
                                                        : std::max(0.0, at);
    c.parent = sequence;
    c.playing = true;
    rootsChanged_ = true;
    s.items.push_back({start, length, child, nullptr});
    s.lastStart = start;
    s.duration = std::max(s.duration, start + length);
    return true;
}

void TweenPool::AppendInterval(std::uint32_t sequence, double seconds) {
    TweenRecord& s = record(sequence);
    if (s.kind != TweenKind::Sequence || s.started || s.parent != kNoSlot) return;
    // Adds no item and leaves lastStart, so a later Join still starts with the previous tween,
    // while Append starts after the gap.
    s.duration += std::max(0.0, seconds);
}

void TweenPool::PrependInterval(std::uint32_t sequence, double seconds) {
    TweenRecord& s = record(sequence);
    if (s.kind != TweenKind::Sequence || s.started || s.parent != kNoSlot) return;
    seconds = std::max(0.0, seconds);
    for (SequenceItem& item : s.items) item.start += seconds;
    s.lastStart += seconds;
    s.duration += seconds;
}

void TweenPool::AddCallback(std::uint32_t sequence, bool append, double at, std::function<void()> callback) {
    TweenRecord& s = record(sequence);
    if (s.kind != TweenKind::Sequence || s.started || s.parent != kNoSlot) {
        Log::Warning(
            "callbacks can be added to a sequence only before it starts and before it goes into another");
        return;
    }
    const double start = append ? s.duration : std::max(0.0, at);
    s.items.push_back({start, 0.0, kNoSlot, std::move(callback)});
    s.duration = std::max(s.duration, start);
}

// ---- Many at once ----

void TweenPool::CollectNested(std::uint32_t sequence, const std::function<bool(const TweenRecord&)>& matches,
                              std::vector<std::uint32_t>& out) {
    for (const SequenceItem& item : record(sequence).items) {
        if (item.slot == kNoSlot) continue;
        const TweenRecord& c = record(item.slot);
        if (!c.alive) continue;
        if (matches(c)) out.push_back(item.slot);
        if (c.kind == TweenKind::Sequence) CollectNested(item.slot, matches, out);
    }
}

void TweenPool::ForEachMatch(const std::function<bool(const TweenRecord&)>& matches,
                             std::vector<std::uint32_t>& out) {
    for (std::uint32_t slot : active_) {
        const TweenRecord& r = record(slot);
        // Nested tweens are reached through their sequence; listing them here too would report
        // them twice.
        if (!r.alive || r.parent != kNoSlot) continue;
        if (matches(r)) out.push_back(slot);
        if (r.kind == TweenKind::Sequence) CollectNested(slot, matches, out);
    }
}

int TweenPool::Apply(const std::function<bool(const TweenRecord&)>& matches, Action action) {
    Busy busy(*this);
    auto lease = slotLists_.Take();
    std::vector<std::uint32_t>& found = *lease;
    // Matches are gathered before acting, because callbacks may create or kill tweens while the
    // actions run.
    ForEachMatch(matches, found);
    int count = 0;
    for (std::uint32_t slot : found) {
        TweenRecord& r = record(slot);
        if (!r.alive) continue;
        const bool nested = r.parent != kNoSlot;
        // A nested tween takes its time from its sequence, so it is not paused, played or
        // restarted by itself; it can only be killed.
        if (nested && action != Action::Kill && action != Action::KillComplete) continue;
        ++count;
        switch (action) {
            case Action::Kill:
                Kill(slot, false);
                break;
            case Action::KillComplete:
                Kill(slot, !nested);
                break;
            case Action::Complete:
                Complete(slot, false);
                break;
            case Action::Pause:
                Pause(slot);
                break;
            case Action::Play:
                Play(slot);
                break;
            case Action::Restart:
                Restart(slot, true);
                break;
            case Action::TogglePause:
                if (r.playing)
                    Pause(slot);
                else
                    Play(slot);
                break;
        }
    }
    return count;
}

int TweenPool::CountWhere(const std::function<bool(const TweenRecord&)>& matches, bool playingOnly) {
    auto lease = slotLists_.Take();
    std::vector<std::uint32_t>& found = *lease;
    ForEachMatch(matches, found);
    int count = 0;
    for (std::uint32_t slot : found) {
        const TweenRecord& r = record(slot);
        if (!playingOnly || (r.playing && !r.complete)) ++count;
    }
    return count;
}

void TweenPool::KillAllSilently() {
    Busy busy(*this);
    for (std::uint32_t slot : active_) {
        if (record(slot).parent == kNoSlot) Terminate(slot, false);
    }
}

// ---- Recycling ----

void TweenPool::Release(std::uint32_t slot) {
    TweenRecord& r = record(slot);
    for (const SequenceItem& item : r.items) {
        if (item.slot != kNoSlot) Release(item.slot);
    }
    ResetRecord(r);
    // A sequence's item list goes to the next sequence, whichever record it gets.
    if (r.items.capacity() > 0) spareItems_.push_back(std::move(r.items));
    r.items.clear();
    ++r.generation;
    free_.push_back(slot);
}

void TweenPool::Sweep() {
    if (!rootsChanged_ && dying_.empty()) return;
    rootsChanged_ = false;
    // Done before slots are freed, so that a reused slot cannot stand in active_ twice.
    active_.erase(std::remove_if(active_.begin(), active_.end(),
                                 [this](std::uint32_t slot) {
                                     const TweenRecord& r = record(slot);
                                     return !r.alive || r.parent != kNoSlot;
                                 }),
                  active_.end());
    // Releasing runs destructors of captured state; nothing may call back into the pool meanwhile.
    ++busy_;
    // A tween killed by a destructor during the release lands in the emptied dying_ and waits for
    // the next sweep.
    releasing_.swap(dying_);  // both keep their buffers: no allocation per frame
    for (std::uint32_t slot : releasing_) Release(slot);
    releasing_.clear();
    --busy_;
}

}  // namespace engine::detail
