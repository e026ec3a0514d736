/*
 * Turns a component's settings into voices on the active audio system. Play keeps the id of its
 * voice so that later changes can reach it, while one-shots are tied to the source by its instance
 * id alone. Without an active system these calls do nothing.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Reflection.h"

namespace engine {

REFLECT_COMPONENT(AudioSource, "AudioSource") {
    type.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute);
}

// The voice id and list slot are left at their defaults, so a copy does not take over the
// original's sound or registration.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip(other.clip), volume(other.volume), pitch(other.pitch), loop(other.loop),
      playOnAwake(other.playOnAwake), mute(other.mute) {}

AudioSource::~AudioSource() {
    ComponentList<AudioSource>::Remove(listSlot);
    if (AudioSystem* audio = AudioSystem::active()) audio->mixer().StopOwner(instanceId());
}

void AudioSource::OnEnable() {
    ComponentList<AudioSource>::Add(*this, listSlot);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    ComponentList<AudioSource>::Remove(listSlot);
}

void AudioSource::Play() {
    AudioSystem* audio = AudioSystem::active();
    if (!audio) return;
    // Restarts the main voice by its id, which leaves this source's one-shots sounding.
    if (voice_) audio->mixer().Stop(voice_);
    voice_ = 0;
    if (!clip) return;
    // A muted source still starts, at volume 0, so it keeps its place in the clip and can be
    // unmuted midway.
    voice_ = audio->Start(*clip, mute ? 0.0f : volume, pitch, loop, instanceId(), false, gameObject().name);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    AudioSystem* audio = AudioSystem::active();
    if (!audio || !oneShot) return;
    // The id is not kept, so a one-shot stays at the volume and pitch it started with.
    audio->Start(*oneShot, mute ? 0.0f : volume * volumeScale, pitch, false, instanceId(), true, gameObject().name);
}

void AudioSource::Stop() {
    voice_ = 0;
    if (AudioSystem* audio = AudioSystem::active()) audio->mixer().StopOwner(instanceId());
}

bool AudioSource::isPlaying() const {
    AudioSystem* audio = AudioSystem::active();
    return audio && audio->mixer().OwnerPlaying(instanceId());
}

}  // namespace engine
