#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace engine::synth {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// A small deterministic noise source, so that every run makes the same sounds.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed | 1u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ & 0xFFFFFF) / 8388608.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

// One-pole low-pass filter.
class LowPass {
public:
    float Process(float x, float cutoff, float rate) {
        const float a = 1.0f - std::exp(-kTwoPi * cutoff / rate);
        y_ += a * (x - y_);
        return y_;
    }

private:
    float y_ = 0;
};

std::vector<float> Buffer(float seconds, int rate) { return std::vector<float>(static_cast<std::size_t>(seconds * static_cast<float>(rate)), 0.0f); }

// Rubble: a band of low noise with a sharp attack and a long decay, crackles scattered over it, and a thud.
std::vector<float> Crunch(int rate, std::uint32_t seed, float seconds, float cutoff, float thudHz) {
    std::vector<float> out = Buffer(seconds, rate);
    Noise noise(seed);
    LowPass body, crackleFilter, rumble;
    float cracklePulse = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float attack = std::min(1.0f, t / 0.006f);
        const float decay = std::exp(-t * 4.5f / seconds);
        const float n = noise.Next();
        float crunch = body.Process(n, cutoff * (0.5f + decay), static_cast<float>(rate)) * 2.2f;
        if (noise.Next() > 0.9965f - 0.003f * decay) cracklePulse = 1.0f;
        cracklePulse *= 0.985f;
        float crackle = crackleFilter.Process(noise.Next() * cracklePulse, 3500.0f, static_cast<float>(rate));
        float deep = rumble.Process(n, 180.0f, static_cast<float>(rate)) * 3.0f;
        float thud = std::sin(kTwoPi * thudHz * t * (1.0f - t * 0.3f)) * std::exp(-t * 9.0f);
        out[i] = attack * (decay * (crunch * 0.55f + deep * 0.5f) + crackle * 0.9f * decay + thud * 0.7f);
    }
    return out;
}

std::vector<float> Explosion(int rate, float seconds) {
    std::vector<float> out = Buffer(seconds, rate);
    Noise noise(0xB0043u);
    LowPass blast, tail;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float attack = std::min(1.0f, t / 0.004f);
        const float n = noise.Next();
        const float cutoff = 200.0f + 5000.0f * std::exp(-t * 6.0f);
        const float boom = blast.Process(n, cutoff, static_cast<float>(rate)) * 2.5f * std::exp(-t * 2.2f);
        const float rumble = tail.Process(n, 90.0f, static_cast<float>(rate)) * 5.0f * std::exp(-t * 1.4f);
        const float freq = 30.0f + 60.0f * std::exp(-t * 5.0f);
        const float thump = std::sin(kTwoPi * freq * t) * std::exp(-t * 3.0f);
        out[i] = attack * (boom + rumble + thump * 0.9f);
    }
    return out;
}

// An electric shock: a mains buzz rich in odd harmonics that flares and dies, sharp crackles over it and a
// falling zap at the start.
std::vector<float> Shock(int rate, float seconds) {
    std::vector<float> out = Buffer(seconds, rate);
    Noise noise(0x5A0Cu);
    LowPass hiss;
    float cracklePulse = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float attack = std::min(1.0f, t / 0.003f);
        const float flare = std::exp(-t * 3.5f) * (0.75f + 0.25f * std::sin(kTwoPi * 7.0f * t));
        float buzz = 0;
        for (int harmonic = 1; harmonic <= 9; harmonic += 2) {
            buzz += std::sin(kTwoPi * 110.0f * static_cast<float>(harmonic) * t) / static_cast<float>(harmonic);
        }
        if (noise.Next() > 0.992f) cracklePulse = 1.0f;
        cracklePulse *= 0.97f;
        const float crackle = noise.Next() * cracklePulse;
        const float sizzle = (noise.Next() - hiss.Process(noise.Next(), 2500.0f, static_cast<float>(rate))) * 0.25f;
        const float zapHz = 2400.0f * std::exp(-t * 12.0f) + 300.0f;
        const float zap = std::sin(kTwoPi * zapHz * t) * std::exp(-t * 14.0f);
        out[i] = attack * (flare * (buzz * 0.45f + sizzle) + crackle * 0.7f * flare + zap * 0.5f);
    }
    return out;
}

// A diesel at idle: a pulse train of firing strokes, rich in harmonics, with a breathy intake noise. Every
// frequency is a whole number of cycles over the clip, and the noise is cross-faded at the seam, so that the
// clip loops without a click.
std::vector<float> EngineLoop(int rate, float seconds) {
    std::vector<float> out = Buffer(seconds, rate);
    const float firing = 42.0f;  // strokes per second: whole cycles in one second
    const std::size_t fade = static_cast<std::size_t>(rate / 10);
    std::vector<float> noiseTrack(out.size() + fade);
    Noise noise(0xD1E5u);
    LowPass breath;
    for (float& s : noiseTrack) s = breath.Process(noise.Next(), 600.0f, static_cast<float>(rate)) * 2.0f;
    for (std::size_t i = 0; i < fade; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fade);
        noiseTrack[i] = noiseTrack[i] * w + noiseTrack[out.size() + i] * (1.0f - w);
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float phase = std::fmod(t * firing, 1.0f);
        // Each firing swells fast and dies away; the shape starts and ends at zero so strokes join smoothly.
        const float swell = std::sin(3.14159265f * phase);
        const float stroke = swell * swell * std::exp(-phase * 3.0f) * 1.6f;
        float tone = 0;
        for (int h = 1; h <= 8; ++h) tone += std::sin(kTwoPi * firing * static_cast<float>(h) * t) / static_cast<float>(h);
        const float wobble = 0.85f + 0.15f * std::sin(kTwoPi * 3.0f * t);  // uneven cylinders
        out[i] = (tone * 0.28f * wobble + stroke * 0.35f + noiseTrack[i] * 0.25f * stroke) * 0.9f;
    }
    return out;
}

std::vector<float> EngineStart(int rate, float seconds) {
    std::vector<float> out = Buffer(seconds, rate);
    Noise noise(0x57A7u);
    LowPass crank;
    float phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        float s = 0;
        if (t < 0.6f) {
            // The starter turning the engine over: rhythmic grinding.
            const float turn = 0.5f + 0.5f * std::sin(kTwoPi * 9.0f * t);
            s = crank.Process(noise.Next(), 900.0f, static_cast<float>(rate)) * 1.8f * turn +
                std::sin(kTwoPi * 180.0f * t) * 0.15f * turn;
        }
        // The engine catches, revs up and settles to idle.
        const float caught = std::clamp((t - 0.5f) / 0.1f, 0.0f, 1.0f);
        const float rev = t < 0.9f ? 30.0f + 60.0f * (t - 0.5f) / 0.4f : 42.0f + 48.0f * std::exp(-(t - 0.9f) * 5.0f);
        phase += rev / static_cast<float>(rate);
        const float p = std::fmod(phase, 1.0f);
        float tone = 0;
        for (int h = 1; h <= 6; ++h) tone += std::sin(kTwoPi * static_cast<float>(h) * phase) / static_cast<float>(h);
        const float fadeOut = std::clamp((1.6f - t) / 0.3f, 0.0f, 1.0f);
        s += caught * fadeOut * (tone * 0.3f + std::exp(-p * 7.0f) * 0.35f);
        out[i] = s;
    }
    return out;
}

// A bell-like partial: a sine frequency-modulated at a ratio, the index falling with the note.
float FmTone(float t, float freq, float ratio, float index, float decay) {
    const float env = std::exp(-t * decay);
    return std::sin(kTwoPi * freq * t + index * env * std::sin(kTwoPi * freq * ratio * t)) * env;
}

std::vector<float> Coin(int rate, float seconds) {
    std::vector<float> out = Buffer(seconds, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float attack = std::min(1.0f, t / 0.003f);
        float s = t < 0.09f ? FmTone(t, 987.8f, 2.0f, 1.2f, 10.0f) * 0.6f : 0.0f;
        if (t >= 0.07f) s += FmTone(t - 0.07f, 1318.5f, 2.0f, 1.5f, 6.0f) * 0.7f;
        out[i] = s * attack;
    }
    return out;
}

std::vector<float> Upgrade(int rate, float seconds) {
    // A rising brassy arpeggio ending on a held chord.
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    std::vector<float> out = Buffer(seconds, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        float s = 0;
        for (int n = 0; n < 4; ++n) {
            const float start = 0.1f * static_cast<float>(n);
            if (t < start) continue;
            const float local = t - start;
            const float attack = std::min(1.0f, local / 0.02f);
            const float hold = n == 3 ? 2.2f : 5.0f;
            // Brass: modulator at the carrier's frequency, brightness growing in as the note speaks.
            const float brightness = std::min(1.0f, local / 0.05f) * 2.2f * std::exp(-local * 2.0f);
            s += attack * std::exp(-local * hold) *
                 std::sin(kTwoPi * notes[n] * local + brightness * std::sin(kTwoPi * notes[n] * local)) * 0.32f;
        }
        out[i] = s;
    }
    return out;
}

std::vector<float> Tap(int rate, float seconds) {
    std::vector<float> out = Buffer(seconds, rate);
    Noise noise(0x7A9u);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float env = std::exp(-t * 90.0f);
        const float pitch = 1500.0f - 6000.0f * t;
        out[i] = (std::sin(kTwoPi * pitch * t) * 0.7f + noise.Next() * 0.15f * std::exp(-t * 400.0f)) * env;
    }
    return out;
}

// How long each sound lasts: known without making it, so that a clip can be timed before (or without) its samples.
float Seconds(std::string_view name) {
    static constexpr std::pair<std::string_view, float> kLengths[] = {
        {"EngineStart", 1.6f}, {"EngineLoop", 1.0f}, {"Crunch1", 0.9f}, {"Crunch2", 1.2f}, {"Crunch3", 0.7f},
        {"Explosion", 2.0f},   {"Shock", 0.9f},      {"Coin", 0.6f},    {"Upgrade", 1.3f}, {"Tap", 0.07f}};
    for (const auto& [known, seconds] : kLengths) {
        if (known == name) return seconds;
    }
    return 0;
}

}  // namespace

std::size_t SampleCount(std::string_view name, int rate) {
    return static_cast<std::size_t>(Seconds(name) * static_cast<float>(rate));
}

std::vector<float> Make(std::string_view name, int rate) {
    const float seconds = Seconds(name);
    if (name == "EngineStart") return EngineStart(rate, seconds);
    if (name == "EngineLoop") return EngineLoop(rate, seconds);
    if (name == "Crunch1") return Crunch(rate, 0xC1u, seconds, 1400.0f, 55.0f);
    if (name == "Crunch2") return Crunch(rate, 0xC2u, seconds, 900.0f, 45.0f);
    if (name == "Crunch3") return Crunch(rate, 0xC3u, seconds, 2200.0f, 70.0f);
    if (name == "Explosion") return Explosion(rate, seconds);
    if (name == "Shock") return Shock(rate, seconds);
    if (name == "Coin") return Coin(rate, seconds);
    if (name == "Upgrade") return Upgrade(rate, seconds);
    if (name == "Tap") return Tap(rate, seconds);
    return {};
}

std::vector<std::int16_t> ToPcm16(const std::vector<float>& wave) {
    std::vector<std::int16_t> pcm(wave.size());
    for (std::size_t i = 0; i < wave.size(); ++i) {
        const float limited = std::tanh(wave[i] * 1.1f) * 0.95f;
        pcm[i] = static_cast<std::int16_t>(std::lround(limited * 32767.0f));
    }
    return pcm;
}

}  // namespace engine::synth
