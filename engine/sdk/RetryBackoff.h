#pragma once
#include <chrono>
#include <cstdint>
#include <random>

namespace engine::sdk {

// How long to wait before the next try after failures in a row: the first delay, doubled each time up to a
// ceiling, each spread by up to a fifth either way so that many players cut off together do not all come back
// in the same second.
class RetryBackoff {
public:
    using Duration = std::chrono::milliseconds;
    RetryBackoff(Duration first = Duration(1000), Duration ceiling = Duration(60000), std::uint64_t seed = 0);

    // The delay after one more failure.
    Duration Next();
    // A success: the next failure starts from the first delay again.
    void Reset() { failures_ = 0; }
    int failures() const { return failures_; }

private:
    Duration first_, ceiling_;
    int failures_ = 0;
    std::mt19937_64 spread_;
};

}  // namespace engine::sdk
