#pragma once
#include <cstddef>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// The 16-bit PCM of a clip. A synthesized clip knows its length at once and makes its samples only the first
// time they are needed, so that sounds a run never plays (every sound, headless) cost nothing to load.
class ClipSamples {
public:
    explicit ClipSamples(std::vector<std::int16_t> pcm);
    // Made by the synthesizer from `synthName` on first use.
    ClipSamples(std::string synthName, std::size_t count, int sampleRate);

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // Whether the samples exist yet.
    bool made() const { return made_.load(std::memory_order_acquire); }
    // The samples, made now when they were not yet.
    const std::vector<std::int16_t>& pcm() const;

private:
    std::string synthName_;
    std::size_t count_ = 0;
    int sampleRate_ = 0;
    mutable std::once_flag once_;
    mutable std::vector<std::int16_t> pcm_;
    mutable std::atomic<bool> made_{false};
};

}  // namespace engine
