/*
 * Produces repeatable pseudo-random numbers from four words of state that each draw advances.
 * Seeding fills the state, and the range, vector and rotation helpers draw from it. The static
 * Random functions share one generator, so an extra call anywhere shifts all later results.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {
// k must be from 1 to 31, as shifting by 32 is undefined.
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
std::uint32_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 16);
}
}  // namespace

void RandomGenerator::Seed(std::uint32_t seed) {
    std::uint64_t s = seed;
    for (auto& word : state_) word = SplitMix(s);
    // An all-zero state would stay zero forever, since shifts, rotations and xors cannot leave it.
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
}

std::uint32_t RandomGenerator::NextUInt() {
    std::uint32_t result = Rotl(state_[1] * 5, 7) * 9;
    std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 11);
    return result;
}

int RandomGenerator::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Scales the draw by span and keeps the high half: with span 6, a draw of 0x80000000 gives 3.
    // The 64-bit arithmetic holds even the full int range.
    return static_cast<int>(min + static_cast<std::int64_t>((static_cast<std::uint64_t>(NextUInt()) * span) >> 32));
}

RandomGenerator& Random::generator() {
    static RandomGenerator instance;
    return instance;
}

void Random::InitState(std::uint32_t seed) { generator().Seed(seed); }
float Random::value() { return generator().NextFloat(); }
int Random::Range(int min, int maxExclusive) { return generator().Range(min, maxExclusive); }
float Random::Range(float min, float max) { return generator().Range(min, max); }

Vector3 RandomGenerator::InsideUnitSphere() {
    while (true) {
        // Points outside the sphere are redrawn, which keeps the density even. Braces fix the draw
        // order as x, y, z.
        Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 RandomGenerator::OnUnitSphere() {
    while (true) {
        Vector3 p = InsideUnitSphere();
        // Points too near the centre are redrawn, because normalized() could return zero for them.
        if (p.sqrMagnitude() > 1e-6f) return p.normalized();
    }
}

Vector3 Random::insideUnitSphere() { return generator().InsideUnitSphere(); }
Vector3 Random::onUnitSphere() { return generator().OnUnitSphere(); }

Vector2 Random::insideUnitCircle() {
    while (true) {
        Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Quaternion Random::rotation() {
    return Quaternion::Euler(Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f));
}

}  // namespace engine
