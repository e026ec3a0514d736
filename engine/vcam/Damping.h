#pragma once
#include <cmath>

namespace engine {

// The share of the remaining distance covered in `deltaTime` by damping that leaves 1 % after `seconds`;
// no damping (or no history, deltaTime < 0) covers all of it.
inline float DampingShare(float deltaTime, float seconds) {
    if (seconds <= 0 || deltaTime < 0) return 1.0f;
    return 1.0f - std::exp(-4.605170f * deltaTime / seconds);
}

}  // namespace engine
