#pragma once
// One tween or sequence as the pool keeps it. Records are recycled: a handle names a record by its slot and
// the generation it had when made, so a handle to a finished tween never reaches the tween that reuses its
// slot.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenPlugin.h"

namespace engine::detail {

inline constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;

enum class TweenKind : std::uint8_t { Tweener, Sequence };

// A tween placed in a sequence at `start` for `length` seconds (its delay and loops included), or a callback
// at `start`.
struct SequenceItem {
    double start = 0;
    double length = 0;
    std::uint32_t slot = kNoSlot;
    std::function<void()> callback;
};

struct TweenRecord {
    TweenRecord() = default;
    TweenRecord(const TweenRecord&) = delete;
    TweenRecord& operator=(const TweenRecord&) = delete;
    ~TweenRecord() { DestroyPlugin(); }

    // The fields every frame reads come first, next to the inline value storage, so that updating a tween
    // touches few cache lines.

    // Life.
    std::uint32_t generation = 1;
    std::uint32_t stamp = 0;  // grows with every move, so a move can tell when a callback moved it again
    std::uint32_t parent = kNoSlot;  // the sequence that holds it
    bool alive = false;
    TweenKind kind = TweenKind::Tweener;
    bool playing = true;
    bool started = false;
    bool delayDone = true;
    bool complete = false;
    bool playNotified = false;
    bool fresh = true;  // a sequence's callbacks at the very start of a cycle are still due
    bool ignoreTimeScale = false;
    bool snapping = false;
    bool relative = false;
    bool autoKill = true;
    bool sorted = false;
    bool useCurve = false;
    Ease ease = Easing::kDefault;
    LoopType loopType = LoopType::Restart;
    int loops = 1;  // -1: forever
    std::int64_t birthFrame = 0;

    // Timing: the cycle under way and the time into it; the delay comes before the first cycle only. At the
    // end of the last cycle the tween stays in that cycle with `local` == `duration`.
    double duration = 0;
    std::int64_t cycle = 0;
    double local = 0;
    double delay = 0;
    double delayElapsed = 0;
    float overshoot = -1;
    float period = -1;

    // Weak tokens of the objects whose end ends the tween too.
    std::shared_ptr<LifeToken> targetToken;
    std::shared_ptr<LifeToken> linkToken;

    // The value side of a tweener, kept inside the record when it is small enough.
    TweenPlugin* plugin = nullptr;

private:
    static constexpr std::size_t kInlineBytes = 128;
    bool pluginInline_ = false;
    alignas(std::max_align_t) unsigned char storage_[kInlineBytes];

public:
    template <class P, class... Args>
    void EmplacePlugin(Args&&... args) {
        DestroyPlugin();
        if constexpr (sizeof(P) <= kInlineBytes && alignof(P) <= alignof(std::max_align_t)) {
            plugin = new (storage_) P(std::forward<Args>(args)...);
            pluginInline_ = true;
        } else {
            plugin = new P(std::forward<Args>(args)...);
            pluginInline_ = false;
        }
    }
    void DestroyPlugin() {
        if (!plugin) return;
        if (pluginInline_)
            plugin->~TweenPlugin();
        else
            delete plugin;
        plugin = nullptr;
    }
    bool targetsAlive() const {
        return (!targetToken || targetToken->alive) && (!linkToken || linkToken->alive);
    }
    double fullDuration() const {
        return loops < 0 ? std::numeric_limits<double>::infinity() : duration * loops;
    }
    double elapsed() const { return static_cast<double>(cycle) * duration + local; }

    // Read seldom: kills by target or id, eases by curve, callbacks, a sequence's items.
    const void* target = nullptr;
    std::string id;
    AnimationCurve curve;
    std::function<void()> onStart, onPlay, onUpdate, onStepComplete, onComplete, onKill;
    std::vector<SequenceItem> items;
    double lastStart = 0;  // where a joined tween goes
};

}  // namespace engine::detail
