#pragma once
#include <cmath>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

// Extensions on vectors, arrays and lists.
namespace Vector3Extensions {

using engine::Vector2;
using engine::Vector3;

inline Vector3 SetX(Vector3 v, float x) { return {x, v.y, v.z}; }
inline Vector3 SetY(Vector3 v, float y) { return {v.x, y, v.z}; }
inline Vector3 SetZ(Vector3 v, float z) { return {v.x, v.y, z}; }
inline Vector3 WithX(Vector3 v, float x) { return SetX(v, x); }
inline Vector3 WithY(Vector3 v, float y) { return SetY(v, y); }
inline Vector3 WithZ(Vector3 v, float z) { return SetZ(v, z); }
inline Vector2 XZ(Vector3 v) { return {v.x, v.z}; }
inline Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
inline float Max(Vector3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// The axis-aligned box of the positions (meaningless for none).
inline engine::Bounds GetBounds(const std::vector<Vector3>& positions) {
    engine::Bounds bounds;
    if (positions.empty()) return bounds;
    Vector3 lo = positions.front(), hi = positions.front();
    for (const Vector3& p : positions) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    bounds.SetMinMax(lo, hi);
    return bounds;
}

inline Vector3 GetCenter(const std::vector<Vector3>& positions) {
    if (positions.empty()) return {};
    Vector3 sum;
    for (const Vector3& p : positions) sum += p;
    return sum / static_cast<float>(positions.size());
}

inline float GetTotalLength(const std::vector<Vector3>& points) {
    float length = 0;
    for (std::size_t i = 1; i < points.size(); ++i) length += Vector3::Distance(points[i - 1], points[i]);
    return length;
}

inline int GetIndexOfClosestPoint(const std::vector<Vector2>& points, Vector2 point) {
    int best = 0;
    float bestDistance = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        float d = (points[i] - point).sqrMagnitude();
        if (i == 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

// The element at the clamped index; nullptr for an empty array.
template <class T>
const T* GetAtIndexClamped(const std::vector<T>& array, int index) {
    if (array.empty()) return nullptr;
    index = std::clamp(index, 0, static_cast<int>(array.size()) - 1);
    return &array[static_cast<std::size_t>(index)];
}

// The element at the index modulo the length (negative indices wrap from the end); nullptr for an empty array.
template <class T>
const T* GetAtIndexWrapped(const std::vector<T>& array, int index) {
    if (array.empty()) return nullptr;
    int length = static_cast<int>(array.size());
    int wrapped = ((index % length) + length) % length;
    return &array[static_cast<std::size_t>(wrapped)];
}

// Swaps each element with one drawn from the whole array (the array form).
template <class T>
std::vector<T>& ShuffleArray(std::vector<T>& array) {
    for (std::size_t i = 0; i < array.size(); ++i) {
        std::swap(array[i], array[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(array.size())))]);
    }
    return array;
}

// Swaps each element but the last with one drawn from it to the end (the list form).
template <class T>
void Shuffle(std::vector<T>& list) {
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        std::swap(list[i], list[static_cast<std::size_t>(engine::Random::Range(static_cast<int>(i), static_cast<int>(list.size())))]);
    }
}

}  // namespace Vector3Extensions
