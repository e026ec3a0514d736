/*
 * Holds a clip's samples, either given at construction or synthesized at the first call to pcm.
 */
#include "engine/audio/ClipSamples.h"

#include "engine/audio/ClipSynth.h"

namespace engine {

ClipSamples::ClipSamples(std::vector<std::int16_t> pcm) : count_(pcm.size()), pcm_(std::move(pcm)), made_(true) {}

ClipSamples::ClipSamples(std::string synthName, std::size_t count, int sampleRate)
    : synthName_(std::move(synthName)), count_(count), sampleRate_(sampleRate) {}

const std::vector<std::int16_t>& ClipSamples::pcm() const {
    if (made()) return pcm_;
    // Threads arriving together wait for one maker. The flag is set last, so made() cannot report
    // a half-filled vector.
    std::call_once(once_, [this] {
        pcm_ = synth::ToPcm16(synth::Make(synthName_, sampleRate_));
        pcm_.resize(count_);  // the length promised up front
        made_.store(true, std::memory_order_release);
    });
    return pcm_;
}

}  // namespace engine
