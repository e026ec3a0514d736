#pragma once
// The value side of a tween: what it reads when it starts and what it writes as it runs. The timing side
// (delays, loops, eases, callbacks) is the same for every tween and lives in the tween pool.
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/TweenMath.h"

namespace engine {
class RandomGenerator;
}

namespace engine::detail {

class TweenPlugin {
public:
    virtual ~TweenPlugin() = default;
    // When the tween starts (after its delay): read the start value; `relative` makes the end an offset from
    // it.
    virtual void Startup(bool relative) = 0;
    // Writes the value at eased progress (0 start, 1 end; beyond for overshooting eases). `cycle` counts the
    // cycles an incremental loop has completed; `snapping` rounds to whole units.
    virtual void Apply(float eased, int cycle, bool snapping) = 0;
    // Turns the tween round before it starts: the current value becomes its end, the given end (or the
    // current value plus it, when relative) its start, and the target is set to that start at once. False
    // when the kind of tween cannot run backwards from its target (shakes, punches).
    virtual bool ApplyFrom(bool relative) {
        (void)relative;
        return false;
    }
};

// A value read and written through a getter and a setter, from the value at the start to a fixed end.
template <class T, class Get, class Set>
class ValueTween final : public TweenPlugin {
public:
    ValueTween(Get get, Set set, T end) : get_(std::move(get)), set_(std::move(set)), end_(end) {}

    void Startup(bool relative) override {
        if (fromApplied_) return;
        start_ = static_cast<T>(get_());
        if (relative) end_ = TweenMath<T>::Add(start_, end_);
    }
    void Apply(float eased, int cycle, bool snapping) override {
        T value = TweenMath<T>::Lerp(start_, end_, eased);
        if (cycle != 0) {
            value = TweenMath<T>::Add(
                value, TweenMath<T>::Scale(TweenMath<T>::Sub(end_, start_), static_cast<float>(cycle)));
        }
        if (snapping) value = TweenMath<T>::Snap(value);
        set_(value);
    }
    bool ApplyFrom(bool relative) override {
        T current = static_cast<T>(get_());
        start_ = relative ? TweenMath<T>::Add(current, end_) : end_;
        end_ = current;
        fromApplied_ = true;
        set_(start_);
        return true;
    }

private:
    Get get_;
    Set set_;
    T start_{};
    T end_;
    bool fromApplied_ = false;
};

// A value whose end is known only when the tween starts (a look-at turns towards where its target then is).
template <class T, class Get, class Set, class End>
class ComputedEndTween final : public TweenPlugin {
public:
    ComputedEndTween(Get get, Set set, End end)
        : get_(std::move(get)), set_(std::move(set)), computeEnd_(std::move(end)) {}

    void Startup(bool) override {
        start_ = static_cast<T>(get_());
        end_ = computeEnd_(start_);
    }
    void Apply(float eased, int, bool snapping) override {
        T value = TweenMath<T>::Lerp(start_, end_, eased);
        if (snapping) value = TweenMath<T>::Snap(value);
        set_(value);
    }

private:
    Get get_;
    Set set_;
    End computeEnd_;
    T start_{}, end_{};
};

// A rotation turned through Euler angles (degrees), so that ends beyond 180 degrees make full turns: from
// (0, 0, 0) to (0, 360, 0) spins once about y. The getter and setter take quaternions.
template <class Get, class Set>
class EulerRotationTween final : public TweenPlugin {
public:
    EulerRotationTween(Get get, Set set, Vector3 endDegrees)
        : get_(std::move(get)), set_(std::move(set)), end_(endDegrees) {}

    void Startup(bool relative) override {
        if (fromApplied_) return;
        start_ = Quaternion(get_()).eulerAngles();
        if (relative) end_ = start_ + end_;
    }
    void Apply(float eased, int cycle, bool snapping) override {
        Vector3 angles =
            Vector3::LerpUnclamped(start_, end_, eased) + (end_ - start_) * static_cast<float>(cycle);
        if (snapping) angles = TweenMath<Vector3>::Snap(angles);
        set_(Quaternion::Euler(angles));
    }
    bool ApplyFrom(bool relative) override {
        Vector3 current = Quaternion(get_()).eulerAngles();
        start_ = relative ? current + end_ : end_;
        end_ = current;
        fromApplied_ = true;
        set_(Quaternion::Euler(start_));
        return true;
    }

private:
    Get get_;
    Set set_;
    Vector3 start_{}, end_;
    bool fromApplied_ = false;
};

// The offsets a shake or a punch passes through, evenly spaced in time; the last is zero, so the value ends
// where it started.
struct OffsetPathShape {
    bool punch = false;
    Vector3 strength{1, 1, 1};  // shake: the largest offset per axis; punch: the first swing
    int vibrato = 10;           // swings per second of duration
    float randomness = 90;      // shake: how far (degrees) each swing's direction strays from straight back
    bool fadeOut = true;        // shake: swings shrink towards the end
    float elasticity = 1;       // punch: how far the swings go back past the start (0..1)
    float duration = 1;
    // shake: where the swings' directions come from; none: the game's generator.
    std::shared_ptr<RandomGenerator> generator;
};
// Draws shakes from the game's seedable generator (or the shape's own), so a run repeats exactly with the same
// seed.
void BuildOffsetPath(const OffsetPathShape& shape, std::vector<Vector3>& points);
// Shakes start again and again in play: their point lists are handed back for the next shake rather than freed.
std::vector<Vector3> TakeOffsetPathStorage();
void GiveBackOffsetPathStorage(std::vector<Vector3>&& points);
Vector3 SampleOffsetPath(const std::vector<Vector3>& points, float eased);

// Moves, turns (offsets are Euler degrees) or scales a value along an offset path from where it starts.
template <class V, class Get, class Set>
class OffsetPathTween final : public TweenPlugin {
public:
    OffsetPathTween(Get get, Set set, OffsetPathShape shape)
        : get_(std::move(get)), set_(std::move(set)), shape_(shape), points_(TakeOffsetPathStorage()) {}
    ~OffsetPathTween() override { GiveBackOffsetPathStorage(std::move(points_)); }
    OffsetPathTween(const OffsetPathTween&) = delete;
    OffsetPathTween& operator=(const OffsetPathTween&) = delete;

    void Startup(bool) override {
        start_ = static_cast<V>(get_());
        BuildOffsetPath(shape_, points_);
    }
    void Apply(float eased, int, bool snapping) override {
        Vector3 offset = SampleOffsetPath(points_, eased);
        if constexpr (std::is_same_v<V, Quaternion>) {
            set_((start_ * Quaternion::Euler(offset)).normalized());
        } else {
            V value = start_ + offset;
            if (snapping) value = TweenMath<V>::Snap(value);
            set_(value);
        }
    }

private:
    Get get_;
    Set set_;
    OffsetPathShape shape_;
    V start_{};
    std::vector<Vector3> points_;
};

}  // namespace engine::detail
