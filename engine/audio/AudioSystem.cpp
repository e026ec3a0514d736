/*
 * Connects the mixer to an SDL audio device, or runs it on frame time when there is none. Start
 * logs each sound and hands it to the mixer; from then on either the device callback or LateUpdate
 * moves the voices, depending on whether device_ is 0. Shutdown undoes the device setup and also
 * runs from the destructor.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace engine {
namespace {
AudioSystem* activeAudio = nullptr;
constexpr std::size_t kPlayedKept = 4096;

void FillDevice(void* userdata, Uint8* stream, int bytes) {
    auto* mixer = static_cast<AudioMixer*>(userdata);
    // A stereo frame is two floats, 8 bytes, so 4096 bytes hold 512 frames.
    const int frames = bytes / static_cast<int>(sizeof(float) * 2);
    // Mix adds to what the buffer holds, so it has to start as silence.
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
    mixer->Mix(reinterpret_cast<float*>(static_cast<void*>(stream)), frames, AudioListener::volume());
}
// Whether opening a device is worth trying: without a sound card or a sound server the system's audio
// libraries only fill the log with their own complaints.
bool SoundHardwareLikely() {
#ifdef __EMSCRIPTEN__
    return true;  // a browser always has Web Audio
#endif
    if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) return true;
    // With an error code, a path that cannot be looked at counts as absent instead of throwing.
    std::error_code error;
    if (std::filesystem::exists("/dev/snd", error)) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        const std::string dir = runtime;
        if (std::filesystem::exists(dir + "/pulse/native", error) || std::filesystem::exists(dir + "/pipewire-0", error)) return true;
    }
    return false;
}
}  // namespace

AudioSystem::AudioSystem(Backend backend) : mixer_(44100) {
    activeAudio = this;
    if (backend != Backend::Device) return;
    if (!SoundHardwareLikely()) {
        Log::Warning("no sound: no audio device or sound server found");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(Str("no sound: ", SDL_GetError()));
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = &FillDevice;
    want.userdata = &mixer_;
    // No format changes are allowed, so SDL converts where the hardware differs and the callback
    // can count on 44100 Hz stereo floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        Log::Warning(Str("no sound: ", SDL_GetError()));
        // Gives back the SDL_InitSubSystem above, since Shutdown skips it when device_ is 0.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // SDL opens a device paused.
    SDL_PauseAudioDevice(device_, 0);
    pauseHandler_ = Application::paused().Add([this](bool paused) {
        if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
    });
}

AudioSystem::~AudioSystem() {
    Shutdown();
    // A system created later may have taken this place and must keep it.
    if (activeAudio == this) activeAudio = nullptr;
}

void AudioSystem::Shutdown() {
    if (pauseHandler_ != 0) {
        Application::paused().Remove(pauseHandler_);
        pauseHandler_ = 0;
    }
    // The device closes before the voices are dropped and the mixer goes away, as its callback
    // uses the mixer. Zeroing the handles lets a second Shutdown pass through.
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device_ = 0;
    }
    mixer_.StopAll();
}

AudioSystem* AudioSystem::active() { return activeAudio; }

std::uint64_t AudioSystem::Start(const AudioClip& clip, float volume, float pitch, bool loop, std::uint64_t owner,
                                 bool oneShot, const std::string& objectName) {
    // A full log of 4096 loses its oldest 2048 entries at once, so the shifting is not repeated at
    // every start.
    if (played_.size() >= kPlayedKept) played_.erase(played_.begin(), played_.begin() + kPlayedKept / 2);
    played_.push_back({clip.name().empty() ? clip.path : clip.name(), objectName, volume, oneShot});
    // The device mixes on its own thread: the samples are made here, on first play. Without a device they are
    // made only if someone listens, so a headless run never synthesizes a sound.
    if (device_ != 0) clip.data();
    return mixer_.Play(clip, volume, pitch, loop, owner, oneShot);
}

void AudioSystem::LateUpdate() {
    // Sources' settings reach their voices once a frame.
    ComponentList<AudioSource>::ForEach([&](AudioSource& source) {
        // An id whose voice has ended is still passed on; the mixer finds no match.
        if (source.mainVoice()) mixer_.Set(source.mainVoice(), source.mute ? 0.0f : source.volume, source.pitch, source.loop);
    });
    // With a device, Mix already moves the voices, and advancing here too would play them too
    // fast.
    if (device_ == 0) mixer_.Advance(Time::unscaledDeltaTime());
}

std::vector<std::string> AudioSystem::playing() const {
    std::vector<std::string> names;
    for (const auto& voice : mixer_.Voices()) names.push_back(voice.clip);
    return names;
}

std::vector<float> AudioSystem::Listen(int frames) {
    std::vector<float> out(static_cast<std::size_t>(std::max(0, frames)) * 2, 0.0f);
    // Mixing moves the voices on, so successive calls hear successive stretches. With a device the
    // result stays silent, which leaves the positions to its callback.
    if (device_ == 0) mixer_.Mix(out.data(), frames, AudioListener::volume());
    return out;
}

}  // namespace engine
