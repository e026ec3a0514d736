#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// A small fast generator (xoshiro128**) whose sequence is the same on every build and platform.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint32_t seed = 0x5eed) { Seed(seed); }
    void Seed(std::uint32_t seed);
    std::uint32_t NextUInt();
    // Uniform in [0, 1).
    float NextFloat() { return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f); }
    double NextDouble() { return static_cast<double>(NextUInt()) * (1.0 / 4294967296.0); }
    // Integers in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // Floats in [min, max].
    float Range(float min, float max) { return min + (max - min) * NextFloat(); }
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();

private:
    std::uint32_t state_[4];
};

// The game's one seedable generator.
class Random {
public:
    static void InitState(std::uint32_t seed);
    static float value();
    static int Range(int min, int maxExclusive);
    static float Range(float min, float max);
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();
    static Quaternion rotation();
    static RandomGenerator& generator();
};

}  // namespace engine
