#pragma once
#include <cstdint>
#include <vector>

namespace Keel::Hatpics {

// How strong a haptic pulse is meant to feel.
enum class ImpactFeedback : std::int32_t { Light = 0, Medium = 1, Heavy = 2 };

// The device's vibrator, as the game uses it. Every pulse goes to the platform's vibration (a gamepad's
// rumble on desktop, a logged no-op without one). It does not read the haptics setting: HapticController does,
// and the few direct callers (the play button, the end screens' next button, the brick icons landing) pulse
// whatever the setting says.
class Vibration {
public:
    Vibration() = delete;

    static constexpr int kLightMilliseconds = 20;
    static constexpr int kStrongMilliseconds = 30;
    // The length of a pulse without a given duration.
    static constexpr int kDefaultMilliseconds = 400;

    // 20 ms for a light impact, 30 ms for a medium or heavy one.
    static void Vibrate(ImpactFeedback feedback);
    static void Vibrate(std::int64_t milliseconds);
    static void Vibrate();
    // A pattern of alternating pause and pulse lengths; the platform plays the pulses' total once (`repeat` is
    // not supported and is ignored).
    static void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);
    static bool HasVibrator();
    // Pulses are too short to be worth stopping: nothing to do.
    static void Cancel() {}
};

}  // namespace Keel::Hatpics
