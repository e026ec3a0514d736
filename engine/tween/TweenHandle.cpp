/*
 * Turns handle calls into work on records that a tween pool owns. A handle holds only a weak
 * pointer, a slot and a generation, so each call first resolves these through Lock and does
 * nothing, or gives a neutral answer, when no record is found. Queries and simple setters touch
 * the record directly; playback control, loops, delay and sequence building go to the pool by
 * slot. Times that are not finite are replaced by 0 in the delay and sequence calls before the
 * pool sees them.
 */
#include "engine/tween/TweenHandle.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenPool.h"

namespace engine {

// The result holds a shared pointer to the pool, so the pool and the record pointer into it
// outlast the caller's use of them even if the other owners let go meanwhile. The generation goes
// to Find with the slot because a slot number alone does not identify one tween.
TweenRef::Live TweenRef::Lock() const {
    Live live;
    live.pool = pool_.lock();
    if (live.pool) live.record = live.pool->Find(slot_, generation_);
    return live;
}

bool TweenRef::IsActive() const {
    return static_cast<bool>(Lock());
}

bool TweenRef::IsPlaying() const {
    Live live = Lock();
    // A finished tween kept alive by SetAutoKill(false) reads false here even if its playing flag
    // is still set.
    return live && live.record->playing && !live.record->complete;
}

bool TweenRef::IsComplete() const {
    Live live = Lock();
    return live && live.record->complete;
}

bool TweenRef::IsInSequence() const {
    Live live = Lock();
    return live && live.record->parent != detail::kNoSlot;
}

bool TweenRef::HasStarted() const {
    Live live = Lock();
    return live && live.record->started;
}

int TweenRef::CompletedLoops() const {
    Live live = Lock();
    if (!live) return 0;
    const detail::TweenRecord& r = *live.record;
    // `cycle` is the index of the current cycle from 0, and the last one counts only once the
    // tween is complete: cycle 2 reads as 2 while running and as 3 when complete.
    return static_cast<int>(r.cycle) + (r.complete ? 1 : 0);
}

float TweenRef::Duration(bool includeLoops) const {
    Live live = Lock();
    if (!live) return 0;
    return static_cast<float>(includeLoops ? live.record->fullDuration() : live.record->duration);
}

float TweenRef::Elapsed(bool includeLoops) const {
    Live live = Lock();
    if (!live) return 0;
    return static_cast<float>(includeLoops ? live.record->elapsed() : live.record->local);
}

float TweenRef::ElapsedPercentage(bool includeLoops) const {
    Live live = Lock();
    if (!live) return 0;
    const detail::TweenRecord& r = *live.record;
    const double total = includeLoops ? r.fullDuration() : r.duration;
    // A tween looping forever has no finite total, so its overall progress reads 0; ask with
    // `includeLoops` false for progress within the cycle.
    if (!std::isfinite(total)) return 0;
    // Avoids dividing by zero: a tween without length jumps from 0 to 1 when it completes.
    if (total <= 0) return r.complete ? 1.0f : 0.0f;
    // A fraction, not a figure out of 100: 0.5 s into a 2 s cycle gives 0.25.
    return static_cast<float>((includeLoops ? r.elapsed() : r.local) / total);
}

float TweenRef::Delay() const {
    Live live = Lock();
    return live ? static_cast<float>(live.record->delay) : 0.0f;
}

const std::string& TweenRef::Id() const {
    // Static, so the reference returned for a dead handle stays valid. For a live one the
    // reference points into the record; copy the string to keep it beyond the tween.
    static const std::string none;
    Live live = Lock();
    return live ? live.record->id : none;
}

void TweenRef::Kill(bool complete) const {
    if (Live live = Lock()) live.pool->Kill(slot_, complete);
}

void TweenRef::Complete(bool withCallbacks) const {
    if (Live live = Lock()) live.pool->Complete(slot_, withCallbacks);
}

void TweenRef::Pause() const {
    if (Live live = Lock()) live.pool->Pause(slot_);
}

void TweenRef::Play() const {
    if (Live live = Lock()) live.pool->Play(slot_);
}

void TweenRef::TogglePause() const {
    if (Live live = Lock()) {
        // Tests the raw flag rather than IsPlaying(), so a completed tween whose flag is still set
        // is paused, not played.
        if (live.record->playing)
            live.pool->Pause(slot_);
        else
            live.pool->Play(slot_);
    }
}

void TweenRef::Rewind() const {
    if (Live live = Lock()) live.pool->Rewind(slot_);
}

void TweenRef::Restart(bool includeDelay) const {
    if (Live live = Lock()) live.pool->Restart(slot_, includeDelay);
}

void TweenRef::Goto(float seconds, bool andPlay) const {
    if (Live live = Lock()) live.pool->Goto(slot_, seconds, andPlay);
}

// ---- Setters ----

void TweenRef::DoSetEase(Ease ease, float overshoot, float period) const {
    if (Live live = Lock()) {
        live.record->ease = ease;
        live.record->overshoot = overshoot;
        live.record->period = period;
        // Without this a curve set earlier would stay in force; the last SetEase call wins.
        live.record->useCurve = false;
    }
}

void TweenRef::DoSetEase(const AnimationCurve& curve) const {
    if (Live live = Lock()) {
        live.record->curve = curve;
        live.record->useCurve = true;
    }
}

void TweenRef::DoSetLoops(int loops, LoopType type) const {
    if (Live live = Lock()) live.pool->SetLoops(slot_, loops, type);
}

void TweenRef::DoSetDelay(float seconds) const {
    // NaN and infinity become 0; a negative delay is passed on as it is.
    if (Live live = Lock()) live.pool->SetDelay(slot_, std::isfinite(seconds) ? seconds : 0.0f);
}

void TweenRef::DoSetRelative(bool relative) const {
    if (Live live = Lock()) {
        if (live.record->started) {
            Log::Warning("SetRelative on a tween that has already started does nothing");
            return;
        }
        live.record->relative = relative;
    }
}

void TweenRef::DoSetSnapping(bool snapping) const {
    if (Live live = Lock()) live.record->snapping = snapping;
}

void TweenRef::DoSetIgnoreTimeScale(bool ignore) const {
    if (Live live = Lock()) live.record->ignoreTimeScale = ignore;
}

void TweenRef::DoSetAutoKill(bool autoKill) const {
    if (Live live = Lock()) live.record->autoKill = autoKill;
}

void TweenRef::DoSetId(std::string id) const {
    if (Live live = Lock()) live.record->id = std::move(id);
}

void TweenRef::DoSetTarget(const Object& target) const {
    if (Live live = Lock()) {
        // Pointer and life token are replaced together so that both describe the same object.
        live.record->target = &target;
        live.record->targetToken = target.lifeToken();
    }
}

void TweenRef::DoSetLink(const Object& object) const {
    // Leaves the target alone, so a tween can animate one object and be tied to the life of
    // another.
    if (Live live = Lock()) live.record->linkToken = object.lifeToken();
}

void TweenRef::DoFrom(bool relative) const {
    Live live = Lock();
    if (!live) return;
    // The order matters: ApplyFrom runs only for a tweener that has not started, and its own
    // refusal leads to the same warning. A dead handle has already returned without one.
    if (live.record->kind != detail::TweenKind::Tweener || live.record->started ||
        !live.pool->ApplyFrom(slot_, relative)) {
        Log::Warning("From works only on a value tween (not a sequence, shake or punch) before it starts");
    }
}

void TweenRef::DoSetCallback(detail::TweenCallback which, std::function<void()> callback) const {
    Live live = Lock();
    if (!live) return;
    // Each event has one slot: setting a callback again replaces the earlier one, and an empty
    // function clears it.
    detail::TweenRecord& r = *live.record;
    switch (which) {
        case detail::TweenCallback::Start:
            r.onStart = std::move(callback);
            break;
        case detail::TweenCallback::Play:
            r.onPlay = std::move(callback);
            break;
        case detail::TweenCallback::Update:
            r.onUpdate = std::move(callback);
            break;
        case detail::TweenCallback::StepComplete:
            r.onStepComplete = std::move(callback);
            break;
        case detail::TweenCallback::Complete:
            r.onComplete = std::move(callback);
            break;
        case detail::TweenCallback::Kill:
            r.onKill = std::move(callback);
            break;
    }
}

// ---- Sequences ----

SequenceHandle& SequenceHandle::Add(const TweenRef& tween, int placement, float at) {
    Live live = Lock();
    if (!live) return *this;
    Live child = tween.Lock();
    // The pool check is needed because AddToSequence gets bare slot numbers, which mean something
    // only within one pool. A dead sequence is ignored silently, a dead child with a warning;
    // either way the chain can go on.
    if (!child || child.pool != live.pool) {
        Log::Warning("a tween that has ended (or belongs to another world) cannot go into a sequence");
        return *this;
    }
    // `placement` travels as an int because the header only forward-declares TweenPool and so
    // cannot name its nested enum.
    live.pool->AddToSequence(slot_, tween.slot_, static_cast<detail::TweenPool::Placement>(placement),
                             std::isfinite(at) ? at : 0.0f);
    return *this;
}

SequenceHandle& SequenceHandle::Append(const TweenRef& tween) {
    return Add(tween, static_cast<int>(detail::TweenPool::Placement::Append), 0);
}

SequenceHandle& SequenceHandle::Join(const TweenRef& tween) {
    return Add(tween, static_cast<int>(detail::TweenPool::Placement::Join), 0);
}

SequenceHandle& SequenceHandle::Insert(float atSeconds, const TweenRef& tween) {
    // Needs no check of the time here, since Add turns a value that is not finite into 0.
    return Add(tween, static_cast<int>(detail::TweenPool::Placement::Insert), atSeconds);
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (Live live = Lock()) live.pool->AppendInterval(slot_, std::isfinite(seconds) ? seconds : 0.0f);
    return *this;
}

SequenceHandle& SequenceHandle::PrependInterval(float seconds) {
    if (Live live = Lock()) live.pool->PrependInterval(slot_, std::isfinite(seconds) ? seconds : 0.0f);
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
    // `true` asks for the end of the timeline, so the time passed is just 0; InsertCallback passes
    // `false` with a real time.
    if (Live live = Lock()) live.pool->AddCallback(slot_, true, 0, std::move(callback));
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (Live live = Lock()) {
        live.pool->AddCallback(slot_, false, std::isfinite(atSeconds) ? atSeconds : 0.0f,
                               std::move(callback));
    }
    return *this;
}

}  // namespace engine
