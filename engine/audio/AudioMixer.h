#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
class ClipSamples;

// The voices that sound now, mixed to stereo float frames. The device's audio thread calls Mix; the game
// thread starts, changes and stops voices; a lock keeps them apart (held only for short copies and the mix).
class AudioMixer {
public:
    using VoiceId = std::uint64_t;
    struct VoiceInfo {
        VoiceId id;
        std::string clip;
        std::uint64_t owner;  // the AudioSource's instance id
        float volume;
        bool loop;
        bool oneShot;
    };

    explicit AudioMixer(int outputRate = 44100) : outputRate_(outputRate) {}
    VoiceId Play(const AudioClip& clip, float volume, float pitch, bool loop, std::uint64_t owner, bool oneShot);
    void Set(VoiceId id, float volume, float pitch, bool loop);
    void Stop(VoiceId id);
    void StopOwner(std::uint64_t owner);
    void StopAll();
    bool IsPlaying(VoiceId id) const;
    bool OwnerPlaying(std::uint64_t owner) const;
    std::vector<VoiceInfo> Voices() const;

    // Adds `frames` stereo frames to `out` (interleaved left, right), scaled by `masterVolume`.
    void Mix(float* out, int frames, float masterVolume);
    // Moves every voice on by `seconds` without producing sound (the null backend's clock).
    void Advance(double seconds);
    int outputRate() const { return outputRate_; }

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const ClipSamples> samples;  // made by the time the voice is mixed
        std::string clip;
        int clipRate;
        double position = 0;
        float volume, pitch;
        bool loop, oneShot;
        std::uint64_t owner;
    };
    bool Step(Voice& voice, double frames);  // false when the voice has ended
    mutable std::mutex lock_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    int outputRate_;
};

}  // namespace engine
