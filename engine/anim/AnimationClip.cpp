/*
 * Registers animation clips and their tracks for reflection and answers the questions an animator
 * asks of a clip: its name, its length and which moment of it to show. ClipTime builds on Length,
 * which falls back to the curves when no length is set.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"

namespace engine {

REFLECT_ENUM(TrackProperty, "TrackProperty") {
    type.Enumerator("Position", TrackProperty::Position)
        .Enumerator("Rotation", TrackProperty::Rotation)
        .Enumerator("Scale", TrackProperty::Scale);
}

REFLECT_STRUCT(TransformTrack, "TransformTrack") {
    type.Field("path", &TransformTrack::path)
        .Field("property", &TransformTrack::property)
        .Field("x", &TransformTrack::x)
        .Field("y", &TransformTrack::y)
        .Field("z", &TransformTrack::z);
}

REFLECT_ASSET(AnimationClip, "AnimationClip") {
    type.Field("name", &AnimationClip::name)
        .Field("length", &AnimationClip::length)
        .Field("loop", &AnimationClip::loop)
        .Field("tracks", &AnimationClip::tracks);
}

std::string AnimationClip::Name() const {
    if (!name.empty()) return name;
    // A path such as "people/Walk" gives "Walk"; one without a slash is used whole.
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

float AnimationClip::Length() const {
    if (length > 0) return length;
    float last = 0;
    // Curves without keys end at 0, so they never lengthen the clip.
    for (const TransformTrack& track : tracks) {
        for (const AnimationCurve* curve : {&track.x, &track.y, &track.z})
            last = std::max(last, curve->endTime());
    }
    return last;
}

float AnimationClip::ClipTime(double stateTime) const {
    const double clipLength = Length();
    // A clip without duration shows time 0; this also keeps fmod from dividing by zero.
    if (clipLength <= 0) return 0;
    // For a length of 2, a state time of 5 gives 1 when looping and 2 when not; negative times
    // give 0 either way.
    if (loop) return static_cast<float>(std::fmod(std::max(stateTime, 0.0), clipLength));
    return static_cast<float>(std::clamp(stateTime, 0.0, clipLength));
}

}  // namespace engine
