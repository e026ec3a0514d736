/*
 * Counts failures in a row and turns the count into a delay: capped doubling first, then a random
 * spread.
 */
#include "engine/sdk/RetryBackoff.h"

#include <algorithm>

namespace engine::sdk {

RetryBackoff::RetryBackoff(Duration first, Duration ceiling, std::uint64_t seed)
    : first_(first), ceiling_(std::max(first, ceiling)), spread_(seed != 0 ? seed : std::random_device{}()) {}

RetryBackoff::Duration RetryBackoff::Next() {
    // With 1000 ms and a 60000 ms ceiling the bases run 1000, 2000 and so on to 32000 on the sixth
    // call, then stay at 60000. Stopping at 30 doublings keeps the shift within 64 bits.
    const int doublings = std::min(failures_, 30);
    ++failures_;
    const double base = std::min(static_cast<double>(first_.count()) * static_cast<double>(1LL << doublings),
                                 static_cast<double>(ceiling_.count()));
    // Applied after the ceiling, so a base of 60000 ms can come out as anything from 48000 to
    // 72000.
    std::uniform_real_distribution<double> factor(0.8, 1.2);
    return Duration(static_cast<std::int64_t>(base * factor(spread_)));
}

}  // namespace engine::sdk
