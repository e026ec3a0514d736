/*
 * Builds and samples the lists of offsets that shakes and punches follow, and keeps used lists for
 * the next one. A tween takes a list, fills it through BuildOffsetPath when it starts, reads it
 * with SampleOffsetPath on each step and gives it back when destroyed. The first and last points
 * are zero, so the value begins and ends where it was.
 */
#include "engine/tween/TweenPlugin.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace engine::detail {
namespace {

int SegmentsOf(const OffsetPathShape& shape) {
    const float swings = static_cast<float>(std::max(shape.vibrato, 0)) * std::max(shape.duration, 0.0f);
    // Ten swings per second over 0.25 seconds is 2.5, rounded to 3. At least two segments leave
    // one point between the zero ends and keep segments - 1 from being zero.
    return std::max(2, static_cast<int>(std::lround(swings)));
}

RandomGenerator& GeneratorOf(const OffsetPathShape& shape) {
    return shape.generator ? *shape.generator : Random::generator();
}

// The way back from `direction`, turned by a random angle of at most `randomness` degrees.
Vector3 NextShakeDirection(Vector3 direction, const OffsetPathShape& shape) {
    Vector3 back = -direction;
    Vector3 axis = Vector3::Cross(back, GeneratorOf(shape).OnUnitSphere());
    // A cross product of nearly parallel vectors is close to zero and gives no usable axis. If
    // back also lies along up, right is perpendicular to it.
    if (axis.sqrMagnitude() < 1e-8f) axis = Vector3::Cross(back, Vector3::up());
    if (axis.sqrMagnitude() < 1e-8f) axis = Vector3::right();
    const float limit = std::clamp(shape.randomness, 0.0f, 180.0f);
    const float angle = GeneratorOf(shape).Range(-limit, limit);
    return (Quaternion::AngleAxis(angle, axis.normalized()) * back).normalized();
}

}  // namespace

void BuildOffsetPath(const OffsetPathShape& shape, std::vector<Vector3>& points) {
    const int segments = SegmentsOf(shape);
    points.assign(static_cast<std::size_t>(segments) + 1, Vector3::zero());
    if (shape.punch) {
        const float elasticity = std::clamp(shape.elasticity, 0.0f, 1.0f);
        for (int i = 1; i < segments; ++i) {
            // With 4 segments and elasticity 0.5 the factors are 1, -0.33 and 0.33. Dividing by
            // segments - 1 gives the first swing the full strength.
            const float decay = static_cast<float>(segments - i) / static_cast<float>(segments - 1);
            const float side = (i % 2 == 1) ? 1.0f : -elasticity;
            points[static_cast<std::size_t>(i)] = shape.strength * (decay * side);
        }
        return;
    }
    Vector3 direction = GeneratorOf(shape).OnUnitSphere();
    for (int i = 1; i < segments; ++i) {
        const float fade =
            shape.fadeOut ? static_cast<float>(segments - i) / static_cast<float>(segments) : 1.0f;
        points[static_cast<std::size_t>(i)] = Vector3::Scale(direction, shape.strength) * fade;
        direction = NextShakeDirection(direction, shape);
    }
}

namespace {
// Never destroyed: a tween ending during shut-down may still hand its list back.
std::vector<std::vector<Vector3>>& SpareOffsetPaths() {
    static auto* spare = new std::vector<std::vector<Vector3>>();
    return *spare;
}
}  // namespace

std::vector<Vector3> TakeOffsetPathStorage() {
    auto& spare = SpareOffsetPaths();
    if (spare.empty()) return {};
    std::vector<Vector3> points = std::move(spare.back());
    spare.pop_back();
    return points;
}

void GiveBackOffsetPathStorage(std::vector<Vector3>&& points) {
    // Only lists that hold storage are worth keeping; a few dozen cover every shake running at once.
    constexpr std::size_t kMostKept = 64;
    auto& spare = SpareOffsetPaths();
    // Returning here leaves the storage with the caller, whose own list frees it.
    if (points.capacity() == 0 || spare.size() >= kMostKept) return;
    points.clear();
    spare.push_back(std::move(points));
}

Vector3 SampleOffsetPath(const std::vector<Vector3>& points, float eased) {
    if (points.size() < 2) return Vector3::zero();
    const int segments = static_cast<int>(points.size()) - 1;
    const float position = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(segments);
    // At eased 1 with 4 segments the position is 4; holding the index at 3 with fraction 1 lands
    // on the last point without reading beyond it.
    const int index = std::min(static_cast<int>(position), segments - 1);
    const float fraction = position - static_cast<float>(index);
    return Vector3::LerpUnclamped(points[static_cast<std::size_t>(index)],
                                  points[static_cast<std::size_t>(index) + 1], fraction);
}

}  // namespace engine::detail
