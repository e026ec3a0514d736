#pragma once
// The tweening library: values that change over time with an ease, sequences of them, delayed calls.
//
//   Tween::DoLocalMoveY(coin, 1, 1).SetLoops(-1, LoopType::Yoyo);
//   Tween::DoLocalRotate(coin, {0, 360, 0}, 2, RotateMode::FastBeyond360).SetEase(Ease::Linear).SetLoops(-1);
//   Tween::DelayedCall(4, [this] { ShowLevelComplete(); }).SetLink(*this);
//   Tween::To([&] { return shown; }, [&](float v) { shown = v; SetText(v); }, 160.0f, 1);
//
// Tweens start on the frame after the one they are made in and run in game time unless
// SetIgnoreTimeScale(). A tween made by a shortcut that takes an object (a transform, a component) belongs to
// it: `Tween::Kill(object)` ends it, and it ends by itself, silently, when the object is destroyed. A tween
// of plain getters and setters knows no object; give it one with SetTarget or SetLink when the setter reaches
// into one. Default ease: OutQuad for tweens, Linear for sequences, delayed calls, shakes and punches.
//
// UI shortcuts are one-liners over ToField / ToProperty / ToAxis, which bind the tween to the element:
//   Tween::ToField(image, &Image::fillAmount, 0.6f, 0.35f);
//   Tween::ToField(group, &CanvasGroup::alpha, 1.0f, 0.75f);
//   Tween::ToProperty(rect, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition, end, 0.4f)
//       .SetSnapping();
//   Tween::ToAxis(rect, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition, 0, 0.0f, 1);
//   Tween::To([&img] { return img.color.a; }, [&img](float a) { img.color.a = a; }, 1.0f, 1).SetTarget(img);
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenPlugin.h"
#include "engine/tween/TweenPool.h"

namespace engine {

class Object;
class Transform;

// How a rotation given by Euler angles is reached.
enum class RotateMode {
    Fast,           // the short way to the end orientation
    FastBeyond360,  // through the Euler angles themselves: 0 to 360 about y makes a full turn
};

// The axis a look-at may turn about (None: any).
enum class AxisConstraint { None, X, Y, Z };

class Tween {
public:
    // ---- Any value through a getter and a setter: float, double, int, Vector2/3/4, Color, Quaternion ----

    template <class Get, class Set, class T = std::decay_t<std::invoke_result_t<Get&>>>
    static TweenHandle To(Get getter, Set setter, const std::type_identity_t<T>& end, float duration) {
        static_assert(detail::Tweenable<T>, "this type of value cannot be tweened");
        return Make<detail::ValueTween<T, Get, Set>>(duration, std::move(getter), std::move(setter), end);
    }
    // A public field of an object (image fill amount, canvas alpha, colour): the tween belongs to the object.
    template <class Target, class Owner, class T>
    static TweenHandle ToField(Target& target, T Owner::*field, const std::type_identity_t<T>& end,
                               float duration) {
        static_assert(std::is_base_of_v<Owner, Target>);
        Target* object = &target;
        return To([object, field] { return object->*field; },
                  [object, field](const T& v) { object->*field = v; }, end, duration)
            .SetTarget(target);
    }
    // A value behind an accessor pair (member functions or callables taking the object), e.g.
    // `ToProperty(rect, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition, end, d)`.
    template <class Target, class Get, class Set, class T = std::decay_t<std::invoke_result_t<Get&, Target&>>>
    static TweenHandle ToProperty(Target& target, Get getter, Set setter, const std::type_identity_t<T>& end,
                                  float duration) {
        Target* object = &target;
        return To([object, getter] { return std::invoke(getter, *object); },
                  [object, setter](const T& v) { std::invoke(setter, *object, v); }, end, duration)
            .SetTarget(target);
    }
    // One component (0 x, 1 y, 2 z) of a vector behind an accessor pair; the other components keep whatever
    // they are when each step is written (anchored x slides, y stays free).
    template <class Target, class Get, class Set>
    static TweenHandle ToAxis(Target& target, Get getter, Set setter, int axis, float end, float duration) {
        Target* object = &target;
        return To([object, getter, axis] { return static_cast<float>(std::invoke(getter, *object)[axis]); },
                  [object, getter, setter, axis](float v) {
                      auto value = std::invoke(getter, *object);
                      value[axis] = v;
                      std::invoke(setter, *object, value);
                  },
                  end, duration)
            .SetTarget(target);
    }
    // A rotation (the getter and setter take quaternions) to Euler angles in degrees.
    template <class Get, class Set>
    static TweenHandle ToRotation(Get getter, Set setter, Vector3 endDegrees, float duration,
                                  RotateMode mode = RotateMode::Fast) {
        if (mode == RotateMode::FastBeyond360) {
            return Make<detail::EulerRotationTween<Get, Set>>(duration, std::move(getter), std::move(setter),
                                                              endDegrees);
        }
        return Make<detail::ValueTween<Quaternion, Get, Set>>(duration, std::move(getter), std::move(setter),
                                                              Quaternion::Euler(endDegrees));
    }

    // ---- Transforms ----

    static TweenHandle DoMove(Transform& transform, Vector3 end, float duration, bool snapping = false);
    static TweenHandle DoMoveX(Transform& transform, float end, float duration, bool snapping = false);
    static TweenHandle DoMoveY(Transform& transform, float end, float duration, bool snapping = false);
    static TweenHandle DoMoveZ(Transform& transform, float end, float duration, bool snapping = false);
    static TweenHandle DoLocalMove(Transform& transform, Vector3 end, float duration, bool snapping = false);
    static TweenHandle DoLocalMoveX(Transform& transform, float end, float duration, bool snapping = false);
    static TweenHandle DoLocalMoveY(Transform& transform, float end, float duration, bool snapping = false);
    static TweenHandle DoLocalMoveZ(Transform& transform, float end, float duration, bool snapping = false);
    // World and local rotation to Euler angles (degrees) or to a quaternion (always the short way).
    static TweenHandle DoRotate(Transform& transform, Vector3 endDegrees, float duration,
                                RotateMode mode = RotateMode::Fast);
    static TweenHandle DoRotateQuaternion(Transform& transform, Quaternion end, float duration);
    static TweenHandle DoLocalRotate(Transform& transform, Vector3 endDegrees, float duration,
                                     RotateMode mode = RotateMode::Fast);
    static TweenHandle DoLocalRotateQuaternion(Transform& transform, Quaternion end, float duration);
    static TweenHandle DoScale(Transform& transform, Vector3 end, float duration);
    static TweenHandle DoScale(Transform& transform, float end, float duration);
    static TweenHandle DoScaleX(Transform& transform, float end, float duration);
    static TweenHandle DoScaleY(Transform& transform, float end, float duration);
    static TweenHandle DoScaleZ(Transform& transform, float end, float duration);
    // Turns to face a world point (where the tween starts, the direction is taken then), the short way.
    static TweenHandle DoLookAt(Transform& transform, Vector3 towards, float duration,
                                AxisConstraint constraint = AxisConstraint::None, Vector3 up = Vector3::up());

    // ---- Shakes and punches: the value swings around where it starts and ends back there ----

    // Shakes the world position. `strength`: largest offset (per axis for a vector); `vibrato`: swings per
    // second; `randomness`: 0 swings straight back and forth, 180 in any direction; `fadeOut`: the swings die
    // down towards the end.
    static TweenHandle ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                                     float randomness = 90, bool snapping = false, bool fadeOut = true);
    static TweenHandle ShakePosition(Transform& transform, float duration, float strength = 1,
                                     int vibrato = 10, float randomness = 90, bool snapping = false,
                                     bool fadeOut = true);
    // Shakes the local rotation by Euler offsets in degrees.
    static TweenHandle ShakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                                     float randomness = 90, bool fadeOut = true);
    static TweenHandle ShakeRotation(Transform& transform, float duration, float strength = 90,
                                     int vibrato = 10, float randomness = 90, bool fadeOut = true);
    static TweenHandle ShakeScale(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                                  float randomness = 90, bool fadeOut = true);
    static TweenHandle ShakeScale(Transform& transform, float duration, float strength = 1, int vibrato = 10,
                                  float randomness = 90, bool fadeOut = true);
    // Swings out by `punch`, back past the start by `elasticity` (0..1) of each swing, and settles; `vibrato`
    // swings per second (at least one).
    static TweenHandle PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                                     float elasticity = 1, bool snapping = false);
    static TweenHandle PunchRotation(Transform& transform, Vector3 punchDegrees, float duration,
                                     int vibrato = 10, float elasticity = 1);
    static TweenHandle PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                                  float elasticity = 1);
    // The same for any vector value (anchored positions, sizes).
    template <class Get, class Set>
    static TweenHandle ShakeVector(Get getter, Set setter, float duration, Vector3 strength, int vibrato = 10,
                                   float randomness = 90, bool snapping = false, bool fadeOut = true) {
        return MakePath<Vector3>(std::move(getter), std::move(setter),
                                 ShakeShape(duration, strength, vibrato, randomness, fadeOut))
            .SetSnapping(snapping);
    }
    // The same with the swings' directions drawn from `generator` rather than the game's: an effect that must
    // leave the game's random numbers alone (a camera's tremble, while debris flies by them) shakes this way.
    template <class Get, class Set>
    static TweenHandle ShakeVector(std::shared_ptr<RandomGenerator> generator, Get getter, Set setter, float duration,
                                   Vector3 strength, int vibrato = 10, float randomness = 90, bool snapping = false,
                                   bool fadeOut = true) {
        detail::OffsetPathShape shape = ShakeShape(duration, strength, vibrato, randomness, fadeOut);
        shape.generator = std::move(generator);
        return MakePath<Vector3>(std::move(getter), std::move(setter), shape).SetSnapping(snapping);
    }
    template <class Get, class Set>
    static TweenHandle PunchVector(Get getter, Set setter, Vector3 punch, float duration, int vibrato = 10,
                                   float elasticity = 1, bool snapping = false) {
        return MakePath<Vector3>(std::move(getter), std::move(setter),
                                 PunchShape(duration, punch, vibrato, elasticity))
            .SetSnapping(snapping);
    }

    // ---- Sequences and delayed calls ----

    static SequenceHandle Sequence();
    // Calls `callback` once after `seconds`, by default in unscaled time (unaffected by the time scale).
    // Kill the handle to cancel it; SetLink(component) ends it with its owner.
    static TweenHandle DelayedCall(float seconds, std::function<void()> callback,
                                   bool ignoreTimeScale = true);

    // ---- Many at once: by target object or id, also inside sequences; each returns how many it affected
    // ----

    static int Kill(const Object& target, bool complete = false);
    static int Kill(std::string_view id, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const Object& target);
    static int Complete(std::string_view id);
    static int Pause(const Object& target);
    static int Pause(std::string_view id);
    static int Play(const Object& target);
    static int Play(std::string_view id);
    static int Restart(const Object& target);
    static int Restart(std::string_view id);
    static int TogglePause(const Object& target);
    // Whether a tween of the target is running (or, with `alsoPaused`, alive at all).
    static bool IsTweening(const Object& target, bool alsoPaused = false);
    static int PlayingCount();
    static int ActiveCount();

private:
    static std::shared_ptr<detail::TweenPool> CurrentPool();
    static TweenHandle HandleOf(const std::shared_ptr<detail::TweenPool>& pool, std::uint32_t slot);
    static std::uint32_t NewTweener(const std::shared_ptr<detail::TweenPool>& pool, float duration,
                                    Ease ease);
    static detail::OffsetPathShape ShakeShape(float duration, Vector3 strength, int vibrato, float randomness,
                                              bool fadeOut);
    static detail::OffsetPathShape PunchShape(float duration, Vector3 punch, int vibrato, float elasticity);

    template <class Plugin, class... Args>
    static TweenHandle Make(float duration, Args&&... args) {
        auto pool = CurrentPool();
        const std::uint32_t slot = NewTweener(pool, duration, Easing::kDefault);
        pool->record(slot).EmplacePlugin<Plugin>(std::forward<Args>(args)...);
        return HandleOf(pool, slot);
    }
    template <class V, class Get, class Set>
    static TweenHandle MakePath(Get getter, Set setter, const detail::OffsetPathShape& shape) {
        auto pool = CurrentPool();
        const std::uint32_t slot = NewTweener(pool, shape.duration, Ease::Linear);
        pool->record(slot).EmplacePlugin<detail::OffsetPathTween<V, Get, Set>>(std::move(getter),
                                                                               std::move(setter), shape);
        return HandleOf(pool, slot);
    }
};

}  // namespace engine
