#pragma once
// A curve of keyframes with tangents, as designers draw them: easing curves of tweens, the per-axis tracks of
// animation clips and the curves held by configuration assets.
#include <initializer_list>
#include <vector>

namespace engine {

class Value;
class ReadContext;
struct RefRemap;

struct Keyframe {
    float time = 0;
    float value = 0;
    // Slopes (value per second) arriving at and leaving the key. An infinite slope holds the value as a step.
    float inTangent = 0;
    float outTangent = 0;
};

// What the curve reads before its first key and after its last one.
enum class CurveWrapMode { Clamp, Loop, PingPong };

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line between two points; a curve that eases in and out between them (flat tangents).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // Cubic Hermite interpolation between neighbouring keys; 0 for a curve without keys.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    bool empty() const { return keys_.empty(); }
    float startTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }
    float duration() const { return endTime() - startTime(); }

    // Inserts a key in time order (replacing one at the same time); returns its index.
    int AddKey(Keyframe key);
    int AddKey(float time, float value);
    void RemoveKey(int index);
    void Clear() { keys_.clear(); }
    // Gives each listed key the slope through its neighbours (the first and last key: towards their
    // neighbour).
    void SmoothTangents(int index);
    void SmoothAllTangents();

    CurveWrapMode preWrapMode = CurveWrapMode::Clamp;
    CurveWrapMode postWrapMode = CurveWrapMode::Clamp;

private:
    float Wrap(float time) const;
    std::vector<Keyframe> keys_;
};

bool operator==(const Keyframe& a, const Keyframe& b);
bool operator==(const AnimationCurve& a, const AnimationCurve& b);

// Content form (docs/content.md, "Animation"): {"keys": [...], "preWrapMode": "Clamp", "postWrapMode":
// "Loop"} or just the array of keys; a key is [time, value], [time, value, inTangent, outTangent] or
// {"time", "value", "inTangent", "outTangent"}. Keys written without tangents are joined by straight lines.
template <class T, class Enable>
struct Codec;

template <>
struct Codec<AnimationCurve, void> {
    static constexpr bool kHasRefs = false;
    static void Read(const Value& v, AnimationCurve& out, ReadContext& context);
    static Value Write(const AnimationCurve& curve);
    static void Remap(AnimationCurve&, const RefRemap&) {}
};

}  // namespace engine
