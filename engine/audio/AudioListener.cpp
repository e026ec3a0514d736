/*
 * Keeps one global volume within 0..1, atomic because the device's audio thread reads it while
 * other code sets it.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Reflection.h"

namespace engine {
namespace {
std::atomic<float> globalVolume{1.0f};
}

REFLECT_COMPONENT(AudioListener, "AudioListener") {}

float AudioListener::volume() { return globalVolume.load(); }
void AudioListener::SetVolume(float value) { globalVolume.store(std::clamp(value, 0.0f, 1.0f)); }

}  // namespace engine
