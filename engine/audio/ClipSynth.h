#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::synth {

constexpr int kSampleRate = 44100;

// The game's sounds as float waves in -1..1 (empty for an unknown name): noise bursts through filters with
// envelopes for crunches and the explosion, harmonic pulse trains for the diesel, FM tones for chimes.
std::vector<float> Make(std::string_view name, int sampleRate);
// The length of what Make gives, without making it (0 for an unknown name).
std::size_t SampleCount(std::string_view name, int sampleRate);
// Scales to 16 bits with a soft limit, so loud peaks round off instead of clipping.
std::vector<std::int16_t> ToPcm16(const std::vector<float>& wave);

}  // namespace engine::synth
