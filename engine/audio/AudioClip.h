#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/ClipSamples.h"
#include "engine/core/Asset.h"

namespace engine {

// A sound: 16-bit mono PCM. The game's clips are synthesized by resource path, the first time they play:
// "Audio/EngineStart", "Audio/EngineLoop" (loops seamlessly), "Audio/Crunch1".."Audio/Crunch3",
// "Audio/Explosion", "Audio/Coin", "Audio/Upgrade", "Audio/Tap".
class AudioClip : public Asset {
public:
    AudioClip() = default;
    AudioClip(std::string name, std::vector<std::int16_t> samples, int frequency = 44100);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    int channels() const { return 1; }
    // The number of samples (known without making them).
    int samples() const { return samples_ ? static_cast<int>(samples_->size()) : 0; }
    float length() const { return frequency_ > 0 ? static_cast<float>(samples()) / static_cast<float>(frequency_) : 0.0f; }
    // The samples, made now if they were not yet; nullptr when the clip has none.
    const std::vector<std::int16_t>* data() const { return samples_ ? &samples_->pcm() : nullptr; }
    // Shared with the voices that play it, so that a voice outlives a dropped clip safely.
    const std::shared_ptr<const ClipSamples>& samplesHandle() const { return samples_; }

    // The names the "Audio/" resources answer to.
    static const std::vector<std::string>& SynthesizedNames();
    // One of them (without the "Audio/" prefix), its samples made when first used; nullptr for an unknown name.
    static std::unique_ptr<AudioClip> Synthesize(std::string_view name);

private:
    std::string name_;
    AudioClip(std::string name, std::shared_ptr<const ClipSamples> samples, int frequency);
    std::shared_ptr<const ClipSamples> samples_;
    int frequency_ = 44100;
};

}  // namespace engine
