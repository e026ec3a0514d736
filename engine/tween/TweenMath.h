/*
 * Supplies the arithmetic that tweened values need, one specialization per type, picked at compile
 * time. Lerp does not clamp its factor, so an overshooting ease can carry a value past its end. An
 * incremental loop adds Scale(Sub(end, start), cycle) to the interpolated value: from 10 to 15,
 * half way through cycle 2, that is 12.5 + 5 * 2 = 22.5. For this to work, Add(b, Sub(a, b)) has
 * to give a back, up to rounding.
 */
#pragma once
// How each kind of tweened value is interpolated, offset (relative tweens, incremental loops) and snapped.
#include <cmath>

#include "engine/core/Math.h"

namespace engine::detail {

// Declared but not defined, so a type without a specialization fails to compile instead of getting
// a default.
template <class T>
struct TweenMath;

template <>
struct TweenMath<float> {
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static float Add(float a, float b) { return a + b; }
    static float Sub(float a, float b) { return a - b; }
    static float Scale(float a, float s) { return a * s; }
    static float Snap(float a) { return std::round(a); }
};

template <>
struct TweenMath<double> {
    static double Lerp(double a, double b, float t) { return a + (b - a) * static_cast<double>(t); }
    static double Add(double a, double b) { return a + b; }
    static double Sub(double a, double b) { return a - b; }
    static double Scale(double a, float s) { return a * static_cast<double>(s); }
    static double Snap(double a) { return std::round(a); }
};

// Whole numbers: the interpolated value is rounded to the nearest one.
template <>
struct TweenMath<int> {
    // The difference is taken in double, where b - a cannot overflow as it could in int. lround
    // sends halves away from zero: from 0 to 5 at 0.5 gives 3, and from 0 to -5 gives -3.
    static int Lerp(int a, int b, float t) {
        return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * t));
    }
    static int Add(int a, int b) { return a + b; }
    static int Sub(int a, int b) { return a - b; }
    static int Scale(int a, float s) { return static_cast<int>(std::lround(static_cast<double>(a) * s)); }
    static int Snap(int a) { return a; }
};

template <>
struct TweenMath<Vector2> {
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return Vector2::LerpUnclamped(a, b, t); }
    static Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
    static Vector2 Sub(Vector2 a, Vector2 b) { return a - b; }
    static Vector2 Scale(Vector2 a, float s) { return a * s; }
    static Vector2 Snap(Vector2 a) { return {std::round(a.x), std::round(a.y)}; }
};

template <>
struct TweenMath<Vector3> {
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }
    static Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
    static Vector3 Sub(Vector3 a, Vector3 b) { return a - b; }
    static Vector3 Scale(Vector3 a, float s) { return a * s; }
    static Vector3 Snap(Vector3 a) { return {std::round(a.x), std::round(a.y), std::round(a.z)}; }
};

template <>
struct TweenMath<Vector4> {
    static Vector4 Lerp(Vector4 a, Vector4 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static Vector4 Add(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    static Vector4 Sub(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    static Vector4 Scale(Vector4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
    static Vector4 Snap(Vector4 a) {
        return {std::round(a.x), std::round(a.y), std::round(a.z), std::round(a.w)};
    }
};

// Colours are never snapped: a channel is 0..1.
template <>
struct TweenMath<Color> {
    static Color Lerp(Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); }
    // Channels are not clamped, so a sum can leave 0..1: 0.75 + 0.5 gives 1.25.
    static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
    static Color Scale(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
    static Color Snap(Color a) { return a; }
};

// Rotations take the short way; relative means "then rotate by"; incremental loops repeat the turn.
template <>
struct TweenMath<Quaternion> {
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) {
        return Quaternion::SlerpUnclamped(a, b, t);
    }
    static Quaternion Add(Quaternion a, Quaternion b) { return (a * b).normalized(); }
    // Order matters because quaternion products do not commute: b * (Inverse(b) * a) is a, which
    // makes this the turn that Add applies to b to reach a.
    static Quaternion Sub(Quaternion a, Quaternion b) { return (Quaternion::Inverse(b) * a).normalized(); }
    // Goes s times as far along the turn from identity, so 30 degrees scaled by 2 is 60.
    static Quaternion Scale(Quaternion a, float s) {
        return Quaternion::SlerpUnclamped(Quaternion::identity(), a, s);
    }
    static Quaternion Snap(Quaternion a) { return a; }
};

// Satisfied by types that have a specialization: the primary template is incomplete, so naming its
// Lerp fails the requirement rather than the build.
template <class T>
concept Tweenable = requires {
    TweenMath<T>::Lerp;
};

}  // namespace engine::detail
