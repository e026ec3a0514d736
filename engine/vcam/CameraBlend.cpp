/*
 * Describes camera blends to the reflection system, shapes their progress and picks the one to
 * use. FindBlend chooses a definition for a pair of camera names; its Evaluate then turns progress
 * into the share of the way to the new camera.
 */
#include "engine/vcam/CameraBlend.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {

REFLECT_ENUM(CameraBlendStyle, "CameraBlendStyle") {
    type.Enumerator("Cut", CameraBlendStyle::Cut)
        .Enumerator("EaseInOut", CameraBlendStyle::EaseInOut)
        .Enumerator("EaseIn", CameraBlendStyle::EaseIn)
        .Enumerator("EaseOut", CameraBlendStyle::EaseOut)
        .Enumerator("HardIn", CameraBlendStyle::HardIn)
        .Enumerator("HardOut", CameraBlendStyle::HardOut)
        .Enumerator("Linear", CameraBlendStyle::Linear)
        .Enumerator("Custom", CameraBlendStyle::Custom);
}

REFLECT_STRUCT(CameraBlendDefinition, "CameraBlendDefinition") {
    type.Field("style", &CameraBlendDefinition::style)
        .Field("time", &CameraBlendDefinition::time)
        .Field("curve", &CameraBlendDefinition::curve);
}

REFLECT_STRUCT(CustomCameraBlend, "CustomCameraBlend") {
    type.Field("from", &CustomCameraBlend::from).Field("to", &CustomCameraBlend::to).Field("blend", &CustomCameraBlend::blend);
}

// Progress outside 0..1 is clamped first. At t 0.25, EaseIn gives 0.0625, HardIn about 0.016,
// EaseOut 0.4375 and EaseInOut about 0.156; Cut gives 1 even at t 0.
float CameraBlendDefinition::Evaluate(float t) const {
    t = Mathf::Clamp01(t);
    switch (style) {
        case CameraBlendStyle::Cut: return 1;
        case CameraBlendStyle::EaseInOut: return t * t * (3 - 2 * t);
        case CameraBlendStyle::EaseIn: return t * t;
        case CameraBlendStyle::EaseOut: return 1 - (1 - t) * (1 - t);
        case CameraBlendStyle::HardIn: return t * t * t;
        case CameraBlendStyle::HardOut: return 1 - (1 - t) * (1 - t) * (1 - t);
        case CameraBlendStyle::Linear: return t;
        case CameraBlendStyle::Custom: {
            if (curve.empty()) return t;
            // Progress is stretched over the curve's own time span: for a curve from 2 to 6, t
            // 0.25 reads it at 3.
            return curve.Evaluate(curve.startTime() + t * curve.duration());
        }
    }
    return t;
}

// Separate passes make the kind of match count before the place in the list: for A to B, "*" to B
// wins over an earlier A to "*". The result refers into blends or to fallback, so it lives no
// longer than they do.
const CameraBlendDefinition& FindBlend(const std::vector<CustomCameraBlend>& blends, const std::string& from,
                                       const std::string& to, const CameraBlendDefinition& fallback) {
    for (const CustomCameraBlend& b : blends) {
        if (b.from == from && b.to == to) return b.blend;
    }
    for (const CustomCameraBlend& b : blends) {
        if (b.from == "*" && b.to == to) return b.blend;
    }
    for (const CustomCameraBlend& b : blends) {
        if (b.from == from && b.to == "*") return b.blend;
    }
    return fallback;
}

}  // namespace engine
