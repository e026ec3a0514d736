#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace engine {

// How one camera hands over to another.
enum class CameraBlendStyle { Cut, EaseInOut, EaseIn, EaseOut, HardIn, HardOut, Linear, Custom };

struct CameraBlendDefinition {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float time = 2;  // seconds
    AnimationCurve curve;  // Custom: share of the way (0..1) over the blend's progress (0..1)

    bool isCut() const { return style == CameraBlendStyle::Cut || time <= 0; }
    // The share of the way from the old camera to the new one at progress t (0..1).
    float Evaluate(float t) const;
};

// A blend for one pair of cameras (by their objects' names; "*" stands for any camera).
struct CustomCameraBlend {
    std::string from;
    std::string to;
    CameraBlendDefinition blend;
};

// The blend for going from one camera to another: the first exact pair, then "*" to the new one, then the old
// one to "*", then `fallback`.
const CameraBlendDefinition& FindBlend(const std::vector<CustomCameraBlend>& blends, const std::string& from,
                                       const std::string& to, const CameraBlendDefinition& fallback);

}  // namespace engine
