/*
 * Builds sound clips by name and registers them as the resources under "Audio/". A resource
 * request reaches Synthesize, which asks the synthesizer for the sample count and wraps name and
 * count in a ClipSamples that makes the wave later.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/ClipSynth.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"

namespace engine {

REFLECT_ASSET(AudioClip, "AudioClip") {}

namespace {
// Clips are made in code: "Audio/<name>" resources come from the synthesizer.
[[maybe_unused]] const bool providerAdded = [] {
    Resources::AddProvider("Audio/", [](std::string_view path) -> std::unique_ptr<Asset> {
        // Six is the length of the "Audio/" prefix: "Audio/Coin" asks for "Coin".
        return AudioClip::Synthesize(path.substr(6));
    });
    return true;
}();
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int frequency)
    : AudioClip(std::move(name), std::make_shared<const ClipSamples>(std::move(samples)), frequency) {}

AudioClip::AudioClip(std::string name, std::shared_ptr<const ClipSamples> samples, int frequency)
    : name_(std::move(name)), samples_(std::move(samples)), frequency_(frequency) {}

const std::vector<std::string>& AudioClip::SynthesizedNames() {
    static const std::vector<std::string> names = {"EngineStart", "EngineLoop", "Crunch1", "Crunch2", "Crunch3",
                                                   "Explosion", "Shock", "Coin", "Upgrade", "Tap"};
    return names;
}

std::unique_ptr<AudioClip> AudioClip::Synthesize(std::string_view name) {
    const std::size_t count = synth::SampleCount(name, synth::kSampleRate);
    // The synthesizer counts zero samples for a name it does not know.
    if (count == 0) return nullptr;
    auto samples = std::make_shared<const ClipSamples>(std::string(name), count, synth::kSampleRate);
    // Plain new, because std::make_unique cannot reach the private constructor that takes shared
    // samples.
    return std::unique_ptr<AudioClip>(new AudioClip(std::string(name), std::move(samples), synth::kSampleRate));
}

}  // namespace engine
