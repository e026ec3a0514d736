#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Subsystem.h"

namespace engine {

class AudioClip;

// The game's sound: a small mixer of our own on the SDL audio device (per-voice pitch and volume, loops and
// one-shots, the listener's global volume), or the null backend for headless runs, which advances the same
// voices on the frame clock without a device so that what plays can be asked and checked.
class AudioSystem : public Subsystem {
public:
    enum class Backend { Null, Device };
    // A device that cannot be opened falls back to the null backend with a warning.
    explicit AudioSystem(Backend backend);
    ~AudioSystem() override;
    static AudioSystem* active();

    void LateUpdate() override;
    void Shutdown() override;

    bool hasDevice() const { return device_ != 0; }
    AudioMixer& mixer() { return mixer_; }

    // What was started, oldest first (tests and bots ask).
    struct Played {
        std::string clip;
        std::string object;
        float volume;
        bool oneShot;
    };
    const std::vector<Played>& played() const { return played_; }
    void ClearPlayed() { played_.clear(); }
    // Names of the clips sounding now.
    std::vector<std::string> playing() const;
    // What the listener would hear now, mixed into `frames` stereo frames (null backend: tests check silence).
    std::vector<float> Listen(int frames);

    // For AudioSource.
    std::uint64_t Start(const AudioClip& clip, float volume, float pitch, bool loop, std::uint64_t owner, bool oneShot,
                        const std::string& objectName);

private:
    AudioMixer mixer_;
    std::uint32_t device_ = 0;
    std::uint64_t pauseHandler_ = 0;  // the device stops while the app is in the background
    std::vector<Played> played_;
};

}  // namespace engine
