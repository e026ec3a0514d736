/*
 * Creates tweens in the current world's pool and acts on groups of them. Most of the transform
 * makers wrap a getter and a setter in lambdas, hand them to To, ToRotation or MakePath, and set
 * the transform as the target; DoLookAt fills its record itself because its end depends on the
 * start. The handle that comes back can be configured further by the caller. The functions at the
 * end work the other way round: they describe records by target, id or lack of a parent and let
 * the pool apply an action or count the matches.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

// ---- Making tweens ----

std::shared_ptr<detail::TweenPool> Tween::CurrentPool() {
    return TweenSystem::Of(World::Current()).pool();
}

TweenHandle Tween::HandleOf(const std::shared_ptr<detail::TweenPool>& pool, std::uint32_t slot) {
    // The generation is read at the moment of the call, so make the handle right after Create,
    // while the slot still holds the new tween.
    return TweenHandle(pool, slot, pool->record(slot).generation);
}

std::uint32_t Tween::NewTweener(const std::shared_ptr<detail::TweenPool>& pool, float duration, Ease ease) {
    const std::uint32_t slot = pool->Create(detail::TweenKind::Tweener);
    detail::TweenRecord& r = pool->record(slot);
    // NaN, infinite, zero and negative durations all become 0, so later code does not have to deal
    // with them.
    r.duration = std::isfinite(duration) && duration > 0 ? duration : 0.0;
    r.ease = ease;
    return slot;
}

// Describes a shake; the punch flag and the elasticity keep their defaults, as only a punch sets
// them.
detail::OffsetPathShape Tween::ShakeShape(float duration, Vector3 strength, int vibrato, float randomness,
                                          bool fadeOut) {
    detail::OffsetPathShape shape;
    shape.strength = strength;
    shape.vibrato = vibrato;
    shape.randomness = randomness;
    shape.fadeOut = fadeOut;
    // Cleaned by the same rule as in NewTweener. The shape carries its own duration, so the two
    // rules should be changed together.
    shape.duration = std::isfinite(duration) && duration > 0 ? duration : 0.0f;
    return shape;
}

detail::OffsetPathShape Tween::PunchShape(float duration, Vector3 punch, int vibrato, float elasticity) {
    detail::OffsetPathShape shape;
    // Tells the shared shape type that this is a punch. `strength` then holds the punch vector,
    // while randomness and fadeOut stay at their defaults.
    shape.punch = true;
    shape.strength = punch;
    shape.vibrato = vibrato;
    shape.elasticity = elasticity;
    shape.duration = std::isfinite(duration) && duration > 0 ? duration : 0.0f;
    return shape;
}

SequenceHandle Tween::Sequence() {
    auto pool = CurrentPool();
    // Does not go through NewTweener: a sequence is created without a duration or an ease being
    // set.
    const std::uint32_t slot = pool->Create(detail::TweenKind::Sequence);
    return SequenceHandle(pool, slot, pool->record(slot).generation);
}

// A sequence holding nothing but an interval, whose completion runs the callback. It gets neither
// a target nor an id here, so the calls that select by target or id cannot find it unless the
// caller sets one on the handle.
TweenHandle Tween::DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale) {
    SequenceHandle call = Sequence();
    call.AppendInterval(seconds).OnComplete(std::move(callback)).SetIgnoreTimeScale(ignoreTimeScale);
    return call;
}

// ---- Transforms ----

namespace {

// The getter and setter are template arguments, so one body serves world position, local position
// and scale, and the lambdas need to capture nothing but the transform's address. That address is
// bare: the lambdas must not run once the transform is gone.
template <Vector3 (Transform::*Get)() const, void (Transform::*Set)(Vector3)>
TweenHandle Vector(Transform& transform, Vector3 end, float duration, bool snapping) {
    Transform* t = &transform;
    return Tween::To([t] { return (t->*Get)(); }, [t](Vector3 v) { (t->*Set)(v); }, end, duration)
        .SetSnapping(snapping)
        .SetTarget(transform);
}

// Tweens one component of a vector property; axis 0, 1 and 2 are x, y and z.
template <Vector3 (Transform::*Get)() const, void (Transform::*Set)(Vector3)>
TweenHandle Axis(Transform& transform, int axis, float end, float duration, bool snapping) {
    Transform* t = &transform;
    return Tween::To([t, axis] { return (t->*Get)()[axis]; },
                     [t, axis](float v) {
                         // The whole vector is read afresh at each write and one component
                         // replaced, so tweens on different axes of one transform can run
                         // together. With the position at (2, 5, 0), an x tween writing 3 stores
                         // (3, 5, 0) and keeps what a y tween has just set. Holding on to the
                         // starting vector would undo the other tween's work.
                         Vector3 value = (t->*Get)();
                         value[axis] = v;
                         (t->*Set)(value);
                     },
                     end, duration)
        .SetSnapping(snapping)
        .SetTarget(transform);
}

// For ends given as angles in degrees; they are passed on together with the mode and not turned
// into a quaternion here, since the mode has a say in how they are read.
template <Quaternion (Transform::*Get)() const, void (Transform::*Set)(Quaternion)>
TweenHandle Rotation(Transform& transform, Vector3 endDegrees, float duration, RotateMode mode) {
    Transform* t = &transform;
    return Tween::ToRotation([t] { return (t->*Get)(); }, [t](Quaternion q) { (t->*Set)(q); }, endDegrees,
                             duration, mode)
        .SetTarget(transform);
}

// For ends given as a quaternion, where there is no mode to choose.
template <Quaternion (Transform::*Get)() const, void (Transform::*Set)(Quaternion)>
TweenHandle RotationTo(Transform& transform, Quaternion end, float duration) {
    Transform* t = &transform;
    // The end is brought to unit length first, because a quaternion of another length is not a
    // pure rotation.
    return Tween::To([t] { return (t->*Get)(); }, [t](Quaternion q) { (t->*Set)(q); }, end.normalized(),
                     duration)
        .SetTarget(transform);
}

}  // namespace

// The Move functions work on the world position and their Local namesakes on the position relative
// to the parent. They differ in nothing but the accessor pair they pass to the templates above.
TweenHandle Tween::DoMove(Transform& transform, Vector3 end, float duration, bool snapping) {
    return Vector<&Transform::position, &Transform::SetPosition>(transform, end, duration, snapping);
}
TweenHandle Tween::DoMoveX(Transform& transform, float end, float duration, bool snapping) {
    return Axis<&Transform::position, &Transform::SetPosition>(transform, 0, end, duration, snapping);
}
TweenHandle Tween::DoMoveY(Transform& transform, float end, float duration, bool snapping) {
    return Axis<&Transform::position, &Transform::SetPosition>(transform, 1, end, duration, snapping);
}
TweenHandle Tween::DoMoveZ(Transform& transform, float end, float duration, bool snapping) {
    return Axis<&Transform::position, &Transform::SetPosition>(transform, 2, end, duration, snapping);
}
TweenHandle Tween::DoLocalMove(Transform& transform, Vector3 end, float duration, bool snapping) {
    return Vector<&Transform::localPosition, &Transform::SetLocalPosition>(transform, end, duration,
                                                                           snapping);
}
TweenHandle Tween::DoLocalMoveX(Transform& transform, float end, float duration, bool snapping) {
    return Axis<&Transform::localPosition, &Transform::SetLocalPosition>(transform, 0, end, duration,
                                                                         snapping);
}
TweenHandle Tween::DoLocalMoveY(Transform& transform, float end, float duration, bool snapping) {
    return Axis<&Transform::localPosition, &Transform::SetLocalPosition>(transform, 1, end, duration,
                                                                         snapping);
}
TweenHandle Tween::DoLocalMoveZ(Transform& transform, float end, float duration, bool snapping) {
    return Axis<&Transform::localPosition, &Transform::SetLocalPosition>(transform, 2, end, duration,
                                                                         snapping);
}

// Turns the world rotation; DoLocalRotate does the same with the local one.
TweenHandle Tween::DoRotate(Transform& transform, Vector3 endDegrees, float duration, RotateMode mode) {
    return Rotation<&Transform::rotation, &Transform::SetRotation>(transform, endDegrees, duration, mode);
}
TweenHandle Tween::DoRotateQuaternion(Transform& transform, Quaternion end, float duration) {
    return RotationTo<&Transform::rotation, &Transform::SetRotation>(transform, end, duration);
}
TweenHandle Tween::DoLocalRotate(Transform& transform, Vector3 endDegrees, float duration, RotateMode mode) {
    return Rotation<&Transform::localRotation, &Transform::SetLocalRotation>(transform, endDegrees, duration,
                                                                             mode);
}
TweenHandle Tween::DoLocalRotateQuaternion(Transform& transform, Quaternion end, float duration) {
    return RotationTo<&Transform::localRotation, &Transform::SetLocalRotation>(transform, end, duration);
}

TweenHandle Tween::DoScale(Transform& transform, Vector3 end, float duration) {
    // Scale tweens have no snapping parameter, so false is passed for them here and in the
    // single-axis versions.
    return Vector<&Transform::localScale, &Transform::SetLocalScale>(transform, end, duration, false);
}
TweenHandle Tween::DoScale(Transform& transform, float end, float duration) {
    return DoScale(transform, Vector3{end, end, end}, duration);
}
TweenHandle Tween::DoScaleX(Transform& transform, float end, float duration) {
    return Axis<&Transform::localScale, &Transform::SetLocalScale>(transform, 0, end, duration, false);
}
TweenHandle Tween::DoScaleY(Transform& transform, float end, float duration) {
    return Axis<&Transform::localScale, &Transform::SetLocalScale>(transform, 1, end, duration, false);
}
TweenHandle Tween::DoScaleZ(Transform& transform, float end, float duration) {
    return Axis<&Transform::localScale, &Transform::SetLocalScale>(transform, 2, end, duration, false);
}

// The end is a function of the start rotation, not a fixed value. The direction is therefore taken
// from where the transform stands when that function is called, which may differ from its place
// when the tween was made.
TweenHandle Tween::DoLookAt(Transform& transform, Vector3 towards, float duration, AxisConstraint constraint,
                            Vector3 up) {
    Transform* t = &transform;
    auto get = [t] { return t->rotation(); };
    auto set = [t](Quaternion q) { t->SetRotation(q); };
    auto end = [t, towards, constraint, up](Quaternion start) {
        Vector3 direction = towards - t->position();
        // Dropping the height difference keeps the turn level: from the origin towards (3, 4, 0)
        // the direction becomes (3, 0, 0). A constraint other than Y or X leaves the direction
        // whole.
        if (constraint == AxisConstraint::Y) direction.y = 0;
        if (constraint == AxisConstraint::X) direction.x = 0;
        // Closer than about a millionth of a unit there is no direction to look in, so the tween
        // ends where it started. This also covers a point straight above or below under the Y
        // constraint, where nothing is left once y is dropped.
        if (direction.sqrMagnitude() < 1e-12f) return start;
        return Quaternion::LookRotation(direction, up);
    };
    // Made by hand from the same steps: take a slot, fill its record, return a handle. The plugin
    // type names the three lambda types, so they have to be stored in variables first.
    auto pool = CurrentPool();
    const std::uint32_t slot = NewTweener(pool, duration, Easing::kDefault);
    pool->record(slot)
        .EmplacePlugin<detail::ComputedEndTween<Quaternion, decltype(get), decltype(set), decltype(end)>>(
            get, set, end);
    return HandleOf(pool, slot).SetTarget(transform);
}

// ---- Shakes and punches ----

namespace {
// Each of these helpers returns a getter and setter pair for one property. The lambdas copy the
// pointer, so they stay usable after the helper has returned, for as long as the transform exists.
auto PositionOf(Transform* t) {
    return std::pair{[t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }};
}
auto LocalPositionOf(Transform* t) {
    return std::pair{[t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }};
}
auto LocalRotationOf(Transform* t) {
    return std::pair{[t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); }};
}
auto LocalScaleOf(Transform* t) {
    return std::pair{[t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }};
}
}  // namespace

TweenHandle Tween::ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato,
                                 float randomness, bool snapping, bool fadeOut) {
    // Shakes the world position, whereas PunchPosition and the rotation and scale versions work on
    // local values.
    auto [get, set] = PositionOf(&transform);
    return MakePath<Vector3>(get, set, ShakeShape(duration, strength, vibrato, randomness, fadeOut))
        .SetSnapping(snapping)
        .SetTarget(transform);
}
TweenHandle Tween::ShakePosition(Transform& transform, float duration, float strength, int vibrato,
                                 float randomness, bool snapping, bool fadeOut) {
    // A single number shakes all three axes with equal strength; the rotation and scale overloads
    // do likewise.
    return ShakePosition(transform, duration, Vector3{strength, strength, strength}, vibrato, randomness,
                         snapping, fadeOut);
}
TweenHandle Tween::ShakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato,
                                 float randomness, bool fadeOut) {
    auto [get, set] = LocalRotationOf(&transform);
    // The path is made over Quaternion here, although the strength is still a vector with one
    // number for each axis.
    return MakePath<Quaternion>(get, set, ShakeShape(duration, strength, vibrato, randomness, fadeOut))
        .SetTarget(transform);
}
TweenHandle Tween::ShakeRotation(Transform& transform, float duration, float strength, int vibrato,
                                 float randomness, bool fadeOut) {
    return ShakeRotation(transform, duration, Vector3{strength, strength, strength}, vibrato, randomness,
                         fadeOut);
}
TweenHandle Tween::ShakeScale(Transform& transform, float duration, Vector3 strength, int vibrato,
                              float randomness, bool fadeOut) {
    auto [get, set] = LocalScaleOf(&transform);
    return MakePath<Vector3>(get, set, ShakeShape(duration, strength, vibrato, randomness, fadeOut))
        .SetTarget(transform);
}
TweenHandle Tween::ShakeScale(Transform& transform, float duration, float strength, int vibrato,
                              float randomness, bool fadeOut) {
    return ShakeScale(transform, duration, Vector3{strength, strength, strength}, vibrato, randomness,
                      fadeOut);
}

TweenHandle Tween::PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato,
                                 float elasticity, bool snapping) {
    // Local position, so the punch vector is read in the parent's space and not in the world's.
    auto [get, set] = LocalPositionOf(&transform);
    return MakePath<Vector3>(get, set, PunchShape(duration, punch, vibrato, elasticity))
        .SetSnapping(snapping)
        .SetTarget(transform);
}
TweenHandle Tween::PunchRotation(Transform& transform, Vector3 punchDegrees, float duration, int vibrato,
                                 float elasticity) {
    auto [get, set] = LocalRotationOf(&transform);
    return MakePath<Quaternion>(get, set, PunchShape(duration, punchDegrees, vibrato, elasticity))
        .SetTarget(transform);
}
TweenHandle Tween::PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato,
                              float elasticity) {
    auto [get, set] = LocalScaleOf(&transform);
    return MakePath<Vector3>(get, set, PunchShape(duration, punch, vibrato, elasticity)).SetTarget(transform);
}

// ---- Many at once ----

namespace {
using Action = detail::TweenPool::Action;

// Matches by identity: the object's address is compared with the one in the record, and the object
// itself is not read. The parent is not looked at, so tweens inside a sequence match as well.
std::function<bool(const detail::TweenRecord&)> ByTarget(const Object& target) {
    const void* key = &target;
    return [key](const detail::TweenRecord& r) { return r.target == key; };
}
std::function<bool(const detail::TweenRecord&)> ById(std::string_view id) {
    // An empty id matches nothing; without that test, a call with "" would hit all tweens that
    // were given no id. The predicate holds a view and not a copy, so it is valid only as long as
    // the caller's text.
    return [id](const detail::TweenRecord& r) { return !r.id.empty() && r.id == id; };
}
bool IsRoot(const detail::TweenRecord& r) {
    // A tween without a parent stands on its own; one placed in a sequence is reached through that
    // sequence.
    return r.parent == detail::kNoSlot;
}

// Acts on the current world's tweens; a world without a tween system has none to act on.
int ApplyToCurrent(const std::function<bool(const detail::TweenRecord&)>& matches, Action action) {
    // Asks for the world by pointer, so a call made with no world current, such as during
    // shutdown, does nothing and returns 0.
    World* world = World::current();
    if (!world) return 0;
    auto* system = world->GetSubsystem<TweenSystem>();
    return system ? system->pool()->Apply(matches, action) : 0;
}
// The counting twin of ApplyToCurrent, with the same answer of 0 when there is no world or tween
// system. `playingOnly` is left to the pool to judge.
int CountInCurrent(const std::function<bool(const detail::TweenRecord&)>& matches, bool playingOnly) {
    World* world = World::current();
    if (!world) return 0;
    auto* system = world->GetSubsystem<TweenSystem>();
    return system ? system->pool()->CountWhere(matches, playingOnly) : 0;
}
}  // namespace

// `complete` chooses between two separate pool actions, so the pool finishes and kills in one pass
// instead of being asked twice.
int Tween::Kill(const Object& target, bool complete) {
    return ApplyToCurrent(ByTarget(target), complete ? Action::KillComplete : Action::Kill);
}
int Tween::Kill(std::string_view id, bool complete) {
    return ApplyToCurrent(ById(id), complete ? Action::KillComplete : Action::Kill);
}
int Tween::KillAll(bool complete) {
    World* world = World::current();
    if (!world) return 0;
    auto* system = world->GetSubsystem<TweenSystem>();
    if (!system) return 0;
    // Roots only: a sequence takes its tweens with it.
    return system->pool()->Apply(IsRoot, complete ? Action::KillComplete : Action::Kill);
}
// This and the functions below differ only in the action they pass; each comes by target and by
// id, except TogglePause, which takes a target alone.
int Tween::Complete(const Object& target) {
    return ApplyToCurrent(ByTarget(target), Action::Complete);
}
int Tween::Complete(std::string_view id) {
    return ApplyToCurrent(ById(id), Action::Complete);
}
int Tween::Pause(const Object& target) {
    return ApplyToCurrent(ByTarget(target), Action::Pause);
}
int Tween::Pause(std::string_view id) {
    return ApplyToCurrent(ById(id), Action::Pause);
}
int Tween::Play(const Object& target) {
    return ApplyToCurrent(ByTarget(target), Action::Play);
}
int Tween::Play(std::string_view id) {
    return ApplyToCurrent(ById(id), Action::Play);
}
int Tween::Restart(const Object& target) {
    return ApplyToCurrent(ByTarget(target), Action::Restart);
}
int Tween::Restart(std::string_view id) {
    return ApplyToCurrent(ById(id), Action::Restart);
}
int Tween::TogglePause(const Object& target) {
    return ApplyToCurrent(ByTarget(target), Action::TogglePause);
}
// The flag is turned round on the way: `alsoPaused` false becomes `playingOnly` true, so a target
// whose tweens are all paused then counts as not tweening.
bool Tween::IsTweening(const Object& target, bool alsoPaused) {
    return CountInCurrent(ByTarget(target), !alsoPaused) > 0;
}
// Counts roots, so a playing sequence of three tweens adds 1 and not 4.
int Tween::PlayingCount() {
    return CountInCurrent(IsRoot, true);
}
// Also takes in roots that are not playing, so it is the wider of the two counts.
int Tween::ActiveCount() {
    return CountInCurrent(IsRoot, false);
}

}  // namespace engine
