/*
 * Wraps one optional audio source for a one-shot start sound and a looping drive sound, both
 * cutting off what was playing.
 */
#include "vehicle/VehicleAudio.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "vehicle/SharedTuning.h"

bool VehicleAudio::IsPlaying() const { return _audioSource && _audioSource->isPlaying(); }

// A missing source reads as volume 0, the same as a silent one.
float VehicleAudio::Volume() const { return _audioSource ? _audioSource->volume : 0.0f; }

// The clips come from the shared tuning, not from the vehicle's A/B copy.
void VehicleAudio::PlayStartSound() {
    if (!_audioSource) return;
    _audioSource->Stop();
    _audioSource->PlayOneShot(VehicleTuning::Shared().VehicleStartClip, 1.0f);
}

void VehicleAudio::PlayDriveSound() {
    if (!_audioSource) return;
    _audioSource->Stop();
    _audioSource->clip = VehicleTuning::Shared().VehicleRunningClip;
    // Each start of the loop goes back to the tuned volume, replacing what SetVolume left; callers
    // adjust it from there.
    _audioSource->volume = VehicleTuning::Shared().VehicleRunningClipVolume;
    _audioSource->loop = true;
    _audioSource->Play();
}

void VehicleAudio::Stop() {
    if (_audioSource) _audioSource->Stop();
}

void VehicleAudio::SetVolume(float value) {
    if (_audioSource) _audioSource->volume = value;
}

REFLECT_COMPONENT(VehicleAudio, "VehicleAudio") { type.Field("_audioSource", &VehicleAudio::_audioSource); }
