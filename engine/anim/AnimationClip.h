#pragma once
// Keyframed transform tracks: simple character and card animations played by an animator's states.
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Asset.h"

namespace engine {

// What a track animates, always in the parent's frame: local position, local rotation (Euler degrees), scale.
enum class TrackProperty { Position, Rotation, Scale };

// One property of one transform, found by its path of names below the animator's object ("" is that object
// itself). An axis whose curve has no keys is left as it is.
struct TransformTrack {
    std::string path;
    TrackProperty property = TrackProperty::Position;
    AnimationCurve x, y, z;
};

class AnimationClip : public Asset {
public:
    // The name states and code know the clip by; empty means the last part of its resource path.
    std::string name;
    // Seconds; 0 means the time of the last key of any track.
    float length = 0;
    bool loop = false;
    std::vector<TransformTrack> tracks;

    std::string Name() const;
    float Length() const;
    // The clip's own time for a time since the state began: wrapped when looping, held at the end otherwise.
    float ClipTime(double stateTime) const;
};

}  // namespace engine
