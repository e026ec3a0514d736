/*
 * Reduces each kind of pulse request to one length in milliseconds, which the 64-bit overload
 * passes to the platform.
 */
#include "services/Vibration.h"

#include <algorithm>
#include <limits>

#include "engine/platform/Application.h"

namespace Keel::Hatpics {

void Vibration::Vibrate(ImpactFeedback feedback) {
    Vibrate(static_cast<std::int64_t>(feedback == ImpactFeedback::Light ? kLightMilliseconds : kStrongMilliseconds));
}

void Vibration::Vibrate(std::int64_t milliseconds) {
    if (milliseconds <= 0) return;
    // Clamped first, because the cast to int could turn a longer value negative.
    const auto clamped = std::min<std::int64_t>(milliseconds, std::numeric_limits<int>::max());
    engine::Vibration::Vibrate(static_cast<int>(clamped));
}

void Vibration::Vibrate() { Vibrate(static_cast<std::int64_t>(kDefaultMilliseconds)); }

void Vibration::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    (void)repeat;
    std::int64_t pulses = 0;
    // Odd entries are the pulses: {0, 100, 50, 200} gives 300 ms. A negative pulse counts as 0,
    // and a total of 0 starts nothing.
    for (std::size_t i = 1; i < pattern.size(); i += 2) pulses += std::max<std::int64_t>(pattern[i], 0);
    Vibrate(pulses);
}

bool Vibration::HasVibrator() { return true; }

}  // namespace Keel::Hatpics
