#pragma once
// The tweens of one world: their records, the frame update and every control that moves or ends them.
//
// Safety rules the pool keeps, because callbacks may start, kill, complete or restart any tween (their own
// included) at any moment:
//  - records never move (they live in fixed chunks) and a record is recycled only when no pool operation is
//    under way, so a record stays readable through every callback;
//  - each move stamps its record, and a move whose record was moved or killed by a callback stops there;
//  - a tween made during a frame first runs in the next one.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/ScratchLists.h"
#include "engine/tween/TweenRecord.h"

namespace engine::detail {

class TweenPool {
public:
    explicit TweenPool(const Clock& clock);
    ~TweenPool();
    TweenPool(const TweenPool&) = delete;
    TweenPool& operator=(const TweenPool&) = delete;

    // A new running tween or sequence (not started yet); returns its slot.
    std::uint32_t Create(TweenKind kind);
    TweenRecord& record(std::uint32_t slot) { return chunks_[slot / kChunk][slot % kChunk]; }
    const TweenRecord& record(std::uint32_t slot) const { return chunks_[slot / kChunk][slot % kChunk]; }
    // The live record a handle names, or nullptr once it was killed or recycled.
    TweenRecord* Find(std::uint32_t slot, std::uint32_t generation);

    // One frame: game-time tweens advance by the scaled delta, the others by the unscaled one.
    void Update(double scaledDelta, double unscaledDelta);

    // Controls of one tween (a root tween; the ones that move time ignore tweens inside sequences).
    void Kill(std::uint32_t slot, bool complete);
    void Complete(std::uint32_t slot, bool withCallbacks);
    void Pause(std::uint32_t slot);
    void Play(std::uint32_t slot);
    void Restart(std::uint32_t slot, bool includeDelay);
    void Rewind(std::uint32_t slot);
    void Goto(std::uint32_t slot, double seconds, bool andPlay);
    bool ApplyFrom(std::uint32_t slot, bool relative);
    void SetDelay(std::uint32_t slot, double seconds);
    void SetLoops(std::uint32_t slot, int loops, LoopType type);

    // Sequences, while they have not started.
    enum class Placement { Append, Join, Insert };
    bool AddToSequence(std::uint32_t sequence, std::uint32_t child, Placement placement, double at);
    void AppendInterval(std::uint32_t sequence, double seconds);
    void PrependInterval(std::uint32_t sequence, double seconds);
    void AddCallback(std::uint32_t sequence, bool append, double at, std::function<void()> callback);

    // Every tween (in sequences too) matching a test; returns how many were affected.
    enum class Action { Kill, KillComplete, Complete, Pause, Play, Restart, TogglePause };
    int Apply(const std::function<bool(const TweenRecord&)>& matches, Action action);
    int CountWhere(const std::function<bool(const TweenRecord&)>& matches, bool playingOnly);
    // Ends every tween without calling anything (world shutdown).
    void KillAllSilently();

    std::size_t liveCount() const;

private:
    struct Position {
        std::int64_t cycle = 0;
        double local = 0;
        friend bool operator==(const Position&, const Position&) = default;
        friend bool operator<(const Position& a, const Position& b) {
            return a.cycle != b.cycle ? a.cycle < b.cycle : a.local < b.local;
        }
    };
    // Which callbacks a move makes: none (rewinds), the tween's own, or also those inside a sequence.
    enum class Calls { None, Own, All };
    class Busy;

    Position Normalize(const TweenRecord& r, std::int64_t cycle, double local) const;
    Position EndOf(const TweenRecord& r) const;
    bool IsEnd(const TweenRecord& r, Position p) const;

    void Advance(std::uint32_t slot, double delta);
    bool Startup(std::uint32_t slot, bool callbacks);
    void MoveTo(std::uint32_t slot, Position target, Calls calls);
    bool ApplyCycle(std::uint32_t slot, std::int64_t cycle, double from, double to, Calls calls);
    bool RunItems(std::uint32_t sequence, double from, double to, Calls calls);
    void NestedGoto(std::uint32_t child, double local, Calls calls);
    void BeginCycle(std::uint32_t slot);
    float EaseAt(const TweenRecord& r, double t) const;
    void Terminate(std::uint32_t slot, bool withOnKill);
    void Fire(TweenRecord& r, std::function<void()> TweenRecord::*callback);
    void ForEachMatch(const std::function<bool(const TweenRecord&)>& matches,
                      std::vector<std::uint32_t>& out);
    void CollectNested(std::uint32_t sequence, const std::function<bool(const TweenRecord&)>& matches,
                       std::vector<std::uint32_t>& out);
    void Release(std::uint32_t slot);
    void Sweep();

    static constexpr std::uint32_t kChunk = 64;
    std::vector<std::unique_ptr<TweenRecord[]>> chunks_;
    std::uint32_t capacity_ = 0;
    std::vector<std::uint32_t> free_;
    std::vector<std::vector<SequenceItem>> spareItems_;  // emptied item lists of ended sequences, kept for new ones
    std::vector<std::uint32_t> active_;  // root tweens in the order they were made
    ScratchLists<std::uint32_t> slotLists_;  // what Apply and CountWhere collect (a kill's callback may re-enter)
    std::vector<std::uint32_t> dying_;   // killed roots, recycled at the next sweep
    std::vector<std::uint32_t> releasing_;
    bool rootsChanged_ = false;  // a root went into a sequence: the list of roots needs compacting
    int busy_ = 0;
    const Clock& clock_;
};

}  // namespace engine::detail
