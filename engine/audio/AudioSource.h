#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/ComponentList.h"

namespace engine {

class AudioClip;

// Plays clips: `clip` with Play (looping when `loop`), any clip once over it with PlayOneShot. Volume, pitch
// and loop changes apply from the next frame. Stop ends everything this source plays, one-shots included;
// isPlaying is true while anything of this source sounds. Disabling or destroying the source stops it.
class AudioSource : public Component {
public:
    AudioClip* clip = nullptr;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;

    void Play();
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);
    void Stop();
    bool isPlaying() const;

    ListSlot listSlot;
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    // The voice started by Play (for the audio system's per-frame sync).
    std::uint64_t mainVoice() const { return voice_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t voice_ = 0;
};

}  // namespace engine
