#pragma once
#include <cmath>

#include "engine/core/Math.h"

namespace Assets::SliderJoint::Scripts {

// Whether a setting really changed: the slider rewrites its joint only for a change it can feel.
class EqualityHelper {
public:
    EqualityHelper() = delete;

    static constexpr float DefaultThreshold = 0.01f;

    static bool Equals(float a, float b, float threshold = DefaultThreshold) { return std::fabs(a - b) < threshold; }
    static bool Equals(engine::Vector3 a, engine::Vector3 b) {
        return Equals(a.x, b.x) && Equals(a.y, b.y) && Equals(a.z, b.z);
    }
};

}  // namespace Assets::SliderJoint::Scripts
