/*
 * Holds the voices that are sounding and adds them into a stereo buffer, resampling each to the
 * output rate. Play appends a voice and returns its id, later calls find voices by id or owner,
 * and a voice that runs out leaves the list in Mix or Advance. The lock is not recursive, so a
 * method holding it must not call another that takes it; Step expects its caller to hold it.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

AudioMixer::VoiceId AudioMixer::Play(const AudioClip& clip, float volume, float pitch, bool loop, std::uint64_t owner,
                                     bool oneShot) {
    Voice voice{0, clip.samplesHandle(), clip.name().empty() ? clip.path : clip.name(), clip.frequency(), 0, volume, pitch, loop, oneShot, owner};
    // Ids start at 1, so 0 tells the caller that nothing was started. Turning empty clips away
    // here also lets Mix read samples[0] and take a remainder by the length without checking.
    if (!voice.samples || voice.samples->empty()) return 0;
    std::lock_guard<std::mutex> guard(lock_);
    voice.id = nextId_++;
    voices_.push_back(std::move(voice));
    return voices_.back().id;
}

void AudioMixer::Set(VoiceId id, float volume, float pitch, bool loop) {
    std::lock_guard<std::mutex> guard(lock_);
    for (Voice& voice : voices_) {
        // An id whose voice has already ended matches nothing, so a late call is harmless.
        if (voice.id != id) continue;
        voice.volume = volume;
        voice.pitch = pitch;
        voice.loop = loop;
    }
}

void AudioMixer::Stop(VoiceId id) {
    std::lock_guard<std::mutex> guard(lock_);
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; }), voices_.end());
}

void AudioMixer::StopOwner(std::uint64_t owner) {
    std::lock_guard<std::mutex> guard(lock_);
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [owner](const Voice& v) { return v.owner == owner; }),
                  voices_.end());
}

void AudioMixer::StopAll() {
    std::lock_guard<std::mutex> guard(lock_);
    voices_.clear();
}

bool AudioMixer::IsPlaying(VoiceId id) const {
    std::lock_guard<std::mutex> guard(lock_);
    return std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

bool AudioMixer::OwnerPlaying(std::uint64_t owner) const {
    std::lock_guard<std::mutex> guard(lock_);
    return std::any_of(voices_.begin(), voices_.end(), [owner](const Voice& v) { return v.owner == owner; });
}

std::vector<AudioMixer::VoiceInfo> AudioMixer::Voices() const {
    std::lock_guard<std::mutex> guard(lock_);
    std::vector<VoiceInfo> out;
    for (const Voice& v : voices_) out.push_back({v.id, v.clip, v.owner, v.volume, v.loop, v.oneShot});
    return out;
}

bool AudioMixer::Step(Voice& voice, double frames) {
    const double length = static_cast<double>(voice.samples->size());
    // Output frames become clip samples: 100 frames of a 22050 Hz clip at 44100 Hz output and
    // pitch 1 move it by 50. A negative pitch counts as 0 and holds the voice in place.
    voice.position += frames * voice.clipRate / outputRate_ * std::max(0.0f, voice.pitch);
    if (voice.position < length) return true;
    if (!voice.loop) return false;
    voice.position = std::fmod(voice.position, length);
    return true;
}

void AudioMixer::Mix(float* out, int frames, float masterVolume) {
    std::lock_guard<std::mutex> guard(lock_);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& voice = *it;
        const auto& samples = voice.samples->pcm();
        const double length = static_cast<double>(samples.size());
        const double step = static_cast<double>(voice.clipRate) / outputRate_ * std::max(0.0f, voice.pitch);
        const float gain = voice.volume * masterVolume / 32768.0f;
        bool alive = true;
        for (int f = 0; f < frames; ++f) {
            const auto index = static_cast<std::size_t>(voice.position);
            const double frac = voice.position - static_cast<double>(index);
            const float a = samples[index];
            // The position usually falls between two samples, so the value is interpolated: at
            // 10.25, between 100 and 200, it is 125 before gain. After the last sample a loop
            // blends towards its first one and other voices towards silence.
            const float b = index + 1 < samples.size() ? samples[index + 1] : (voice.loop ? samples[0] : 0.0f);
            const float value = (a + (b - a) * static_cast<float>(frac)) * gain;
            out[2 * f] += value;
            out[2 * f + 1] += value;
            voice.position += step;
            if (voice.position >= length) {
                if (!voice.loop) {
                    alive = false;
                    break;
                }
                // The remainder keeps the overshoot, so the loop stays in time: position 1003.5 in
                // a clip of 1000 goes on at 3.5.
                voice.position = std::fmod(voice.position, length);
            }
        }
        it = alive ? it + 1 : voices_.erase(it);
    }
    // Limited after all voices are summed: two at 0.8 make 1.6, which becomes 1.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::Advance(double seconds) {
    std::lock_guard<std::mutex> guard(lock_);
    const double frames = seconds * outputRate_;
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](Voice& v) { return !Step(v, frames); }), voices_.end());
}

}  // namespace engine
