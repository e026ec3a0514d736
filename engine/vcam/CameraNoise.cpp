/*
 * Lays a repeatable wobble over a camera state. Apply advances the component's own clock and
 * samples six channels of Signal, three for position and three for rotation. Signal depends only
 * on seed, channel and time, so equal inputs give equal shakes. The state's rotation must be set
 * before Apply, because the position offset is turned by it.
 */
#include "engine/vcam/CameraNoise.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Reflection.h"
#include "engine/vcam/CameraState.h"

namespace engine {

REFLECT_COMPONENT(CameraNoise, "CameraNoise") {
    type.Field("amplitudeGain", &CameraNoise::amplitudeGain)
        .Field("frequencyGain", &CameraNoise::frequencyGain)
        .Field("positionAmplitude", &CameraNoise::positionAmplitude)
        .Field("rotationAmplitude", &CameraNoise::rotationAmplitude)
        .Field("frequency", &CameraNoise::frequency)
        .Field("seed", &CameraNoise::seed);
}

namespace {
// A fixed pseudo-random number in 0..1 for a channel, so that every channel wobbles differently.
float Hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    // Keeps 24 bits, which a float holds exactly, so the result spans 0 to 1 inclusive.
    return static_cast<float>(x & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}
}  // namespace

float CameraNoise::Signal(int channel, double time) const {
    const std::uint32_t key = static_cast<std::uint32_t>(seed) * 7919u + static_cast<std::uint32_t>(channel) * 104729u;
    // Three sines of unrelated frequencies and phases: smooth, and never visibly repeating.
    double value = 0;
    // The weights add up to 1, which keeps the sum of sines within -1..1.
    const double weights[3] = {0.6, 0.3, 0.1};
    const double speeds[3] = {1.0, 1.93, 3.37};
    for (int k = 0; k < 3; ++k) {
        const double phase = Hash(key + static_cast<std::uint32_t>(k) * 31u) * 6.283185307;
        const double speed = speeds[k] * (0.85 + 0.3 * Hash(key + 1000u + static_cast<std::uint32_t>(k)));
        value += weights[k] * std::sin(6.283185307 * speed * time + phase);
    }
    return static_cast<float>(value);
}

void CameraNoise::Apply(CameraState& state, float deltaTime) {
    // Adding scaled steps, rather than scaling the total time, lets a gain change alter the pace
    // without a jump. The clock runs on even at zero amplitude.
    if (deltaTime > 0) *time_ += static_cast<double>(deltaTime) * frequencyGain * frequency;
    if (amplitudeGain == 0) return;
    const double t = *time_;
    const Vector3 offset{Signal(0, t) * positionAmplitude.x, Signal(1, t) * positionAmplitude.y, Signal(2, t) * positionAmplitude.z};
    const Vector3 angles{Signal(3, t) * rotationAmplitude.x, Signal(4, t) * rotationAmplitude.y, Signal(5, t) * rotationAmplitude.z};
    state.positionCorrection += state.rotation * (offset * amplitudeGain);
    state.orientationCorrection = state.orientationCorrection * Quaternion::Euler(angles * amplitudeGain);
}

}  // namespace engine
