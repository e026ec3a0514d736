#pragma once
// Handles to tweens and sequences. A handle is weak: it is safe to keep after its tween ended (killed,
// completed or gone with its world); every call on a dead handle does nothing and every query reads "not
// active". Setters return the handle, so a tween is configured in one expression:
//
//   _boopSeq = Tween::Sequence();
//   _boopSeq.Append(Tween::DoScale(card, _originalScale * 1.06f, 0.1f).SetEase(Ease::OutQuad))
//           .Append(Tween::DoScale(card, _originalScale, 0.1f).SetEase(Ease::InQuad));
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
class TweenHandle;

namespace detail {
class TweenPool;
struct TweenRecord;
enum class TweenCallback { Start, Play, Update, StepComplete, Complete, Kill };
}  // namespace detail

// What every handle can do; the typed handles below add the setters.
class TweenRef {
public:
    TweenRef() = default;

    // Alive: not killed and not completed-and-killed. A tween that completed stays active only with
    // SetAutoKill(false).
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsInSequence() const;
    bool HasStarted() const;
    int CompletedLoops() const;
    // One cycle, or every cycle when `includeLoops` (infinity when looping forever); the delay is not
    // included.
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    float ElapsedPercentage(bool includeLoops = true) const;
    float Delay() const;
    const std::string& Id() const;

    // Ends the tween, optionally jumping to its end first (which calls OnComplete). Calls OnKill.
    void Kill(bool complete = false) const;
    // Jumps to the end: the target shows the end value, OnComplete runs and the tween is killed (unless
    // SetAutoKill(false)). A tween looping forever jumps to the end value of its current cycle. Callbacks
    // placed inside a sequence run on the way only when `withCallbacks`.
    void Complete(bool withCallbacks = false) const;
    void Pause() const;
    void Play() const;
    void TogglePause() const;
    // Back to the start (start values shown) and paused; Restart plays again from there, delay included.
    void Rewind() const;
    void Restart(bool includeDelay = true) const;
    // To a time (over all cycles, delay excluded), paused unless `andPlay`.
    void Goto(float seconds, bool andPlay = false) const;

    friend bool operator==(const TweenRef& a, const TweenRef& b) {
        return a.pool_.lock() == b.pool_.lock() && a.slot_ == b.slot_ && a.generation_ == b.generation_;
    }

protected:
    TweenRef(std::weak_ptr<detail::TweenPool> pool, std::uint32_t slot, std::uint32_t generation)
        : pool_(std::move(pool)), slot_(slot), generation_(generation) {}
    // The live record with its pool, or nothing.
    struct Live {
        std::shared_ptr<detail::TweenPool> pool;
        detail::TweenRecord* record = nullptr;
        explicit operator bool() const { return record != nullptr; }
    };
    Live Lock() const;

    void DoSetEase(Ease ease, float overshoot, float period) const;
    void DoSetEase(const AnimationCurve& curve) const;
    void DoSetLoops(int loops, LoopType type) const;
    void DoSetDelay(float seconds) const;
    void DoSetRelative(bool relative) const;
    void DoSetSnapping(bool snapping) const;
    void DoSetIgnoreTimeScale(bool ignore) const;
    void DoSetAutoKill(bool autoKill) const;
    void DoSetId(std::string id) const;
    void DoSetTarget(const Object& target) const;
    void DoSetLink(const Object& object) const;
    void DoFrom(bool relative) const;
    void DoSetCallback(detail::TweenCallback which, std::function<void()> callback) const;

    std::weak_ptr<detail::TweenPool> pool_;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;

    friend class Tween;
    friend class SequenceHandle;
};

// The setters, returning the handle's own type.
template <class Self>
class TweenSetters : public TweenRef {
public:
    TweenSetters() = default;

    // Overshoot of back eases or amplitude of elastic ones, and the elastic period; negative: the defaults.
    Self& SetEase(Ease ease, float overshoot = -1.0f, float period = -1.0f) {
        DoSetEase(ease, overshoot, period);
        return self();
    }
    // Eases by a designer's curve over its own time span (a curve without keys eases linearly).
    Self& SetEase(const AnimationCurve& curve) {
        DoSetEase(curve);
        return self();
    }
    // `loops` cycles in all (-1: forever). A sequence loops by Restart or Yoyo; Incremental restarts it too.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        DoSetLoops(loops, type);
        return self();
    }
    Self& SetDelay(float seconds) {
        DoSetDelay(seconds);
        return self();
    }
    // The end value is an offset from the value the tween starts from.
    Self& SetRelative(bool relative = true) {
        DoSetRelative(relative);
        return self();
    }
    // Values are rounded to whole units.
    Self& SetSnapping(bool snapping = true) {
        DoSetSnapping(snapping);
        return self();
    }
    // Runs in unscaled time: unaffected by the game's time scale (also at time scale 0).
    Self& SetIgnoreTimeScale(bool ignore = true) {
        DoSetIgnoreTimeScale(ignore);
        return self();
    }
    // Whether the tween is killed when it completes (default true).
    Self& SetAutoKill(bool autoKill) {
        DoSetAutoKill(autoKill);
        return self();
    }
    Self& SetId(std::string id) {
        DoSetId(std::move(id));
        return self();
    }
    // The object the tween animates, for the kills by target; the tween also ends, without any callback, once
    // that object is destroyed. The shortcuts of `Tween` set it for you.
    Self& SetTarget(const Object& target) {
        DoSetTarget(target);
        return self();
    }
    // The tween ends, without any callback, once this object (a scene object or component) is destroyed.
    Self& SetLink(const Object& object) {
        DoSetLink(object);
        return self();
    }
    // Runs from the given end value back to the current one; the target jumps to the given value at once.
    Self& From(bool relative = false) {
        DoFrom(relative);
        return self();
    }

    Self& OnStart(std::function<void()> callback) {
        return Set(detail::TweenCallback::Start, std::move(callback));
    }
    // When it starts playing (after its delay), and again each time it is played after a pause.
    Self& OnPlay(std::function<void()> callback) {
        return Set(detail::TweenCallback::Play, std::move(callback));
    }
    Self& OnUpdate(std::function<void()> callback) {
        return Set(detail::TweenCallback::Update, std::move(callback));
    }
    // At the end of each cycle, the last one included.
    Self& OnStepComplete(std::function<void()> callback) {
        return Set(detail::TweenCallback::StepComplete, std::move(callback));
    }
    Self& OnComplete(std::function<void()> callback) {
        return Set(detail::TweenCallback::Complete, std::move(callback));
    }
    // When it is killed (also after completing); not when it ends with its target or link.
    Self& OnKill(std::function<void()> callback) {
        return Set(detail::TweenCallback::Kill, std::move(callback));
    }

protected:
    using TweenRef::TweenRef;

private:
    Self& self() { return static_cast<Self&>(*this); }
    Self& Set(detail::TweenCallback which, std::function<void()> callback) {
        DoSetCallback(which, std::move(callback));
        return self();
    }
};

// A tween, a delayed call or (converted) a sequence.
class TweenHandle final : public TweenSetters<TweenHandle> {
public:
    TweenHandle() = default;

private:
    using TweenSetters<TweenHandle>::TweenSetters;
    friend class Tween;
    friend class SequenceHandle;
};

// A sequence: tweens, intervals and callbacks on one timeline, built before it starts (in the frame it is
// made).
class SequenceHandle final : public TweenSetters<SequenceHandle> {
public:
    SequenceHandle() = default;
    operator TweenHandle() const { return TweenHandle(pool_, slot_, generation_); }

    // At the end of the timeline.
    SequenceHandle& Append(const TweenRef& tween);
    // At the start of the tween appended or inserted last.
    SequenceHandle& Join(const TweenRef& tween);
    SequenceHandle& Insert(float atSeconds, const TweenRef& tween);
    SequenceHandle& AppendInterval(float seconds);
    // Moves everything already placed later by `seconds`.
    SequenceHandle& PrependInterval(float seconds);
    SequenceHandle& AppendCallback(std::function<void()> callback);
    SequenceHandle& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    using TweenSetters<SequenceHandle>::TweenSetters;
    SequenceHandle& Add(const TweenRef& tween, int placement, float at);
    friend class Tween;
};

}  // namespace engine
