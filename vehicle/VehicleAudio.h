#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}

// The engine's voice: the start-up sound once, then the running loop whose volume the vehicle keeps. Without
// a source every call does nothing.
class VehicleAudio : public engine::Component {
public:
    engine::Ref<engine::AudioSource> _audioSource;

    bool IsPlaying() const;
    float Volume() const;
    void PlayStartSound();
    void PlayDriveSound();
    void Stop();
    void SetVolume(float value);
};
