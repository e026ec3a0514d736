/*
 * Builds, edits, evaluates and serializes keyframe curves. Everything rests on the keys being
 * sorted by time: the constructor sorts them, AddKey inserts in place, and Evaluate finds its
 * segment by binary search after Wrap has brought the time into the keyed range. Reading content
 * goes through ReadKeys, which checks the order, fills in the tangents that were not written and
 * builds the curve; writing puts every tangent out in full.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Reflection.h"

namespace engine {

REFLECT_ENUM(CurveWrapMode, "CurveWrapMode") {
    type.Enumerator("Clamp", CurveWrapMode::Clamp)
        .Enumerator("Loop", CurveWrapMode::Loop)
        .Enumerator("PingPong", CurveWrapMode::PingPong);
}

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

// The sort is stable, so keys that share a time keep the order they were given in, which decides
// the value after the jump between them.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero below; the curve becomes a single key with the start value,
    // and the end value is dropped.
    if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueStart, 0, 0}});
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    // Evaluate reads only the tangents inside a segment, so the outer ones can stay 0.
    return AnimationCurve({Keyframe{timeStart, valueStart, 0, slope}, Keyframe{timeEnd, valueEnd, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueStart, 0, 0}});
    // Flat tangents at both ends give a slow start and finish: from 0 to 1 over one second, the
    // value at 0.25 is 0.15625.
    return AnimationCurve({Keyframe{timeStart, valueStart, 0, 0}, Keyframe{timeEnd, valueEnd, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

// Maps a time outside the keys into their range. With keys from 1 to 3, a time of 4.5 is 3.5 past
// the start: Loop gives 1 + 1.5 = 2.5, PingPong runs back and gives 1 + 0.5 = 1.5, and Clamp gives
// 3.
float AnimationCurve::Wrap(float time) const {
    const float start = startTime(), end = endTime(), span = end - start;
    if (time >= start && time <= end) return time;
    CurveWrapMode mode = time < start ? preWrapMode : postWrapMode;
    // Keys that all share one time leave no span to repeat over, so every mode clamps then.
    if (span <= 0 || mode == CurveWrapMode::Clamp) return std::clamp(time, start, end);
    if (mode == CurveWrapMode::Loop) return start + Mathf::Repeat(time - start, span);
    return start + Mathf::PingPong(time - start, span);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1) return keys_.front().value;
    time = Wrap(time);
    // The segment whose end key is the first key later than `time`.
    auto after = std::upper_bound(keys_.begin(), keys_.end(), time,
                                  [](float t, const Keyframe& key) { return t < key.time; });
    if (after == keys_.begin()) return keys_.front().value;
    // At the time of the last key no later key exists, so its value is returned directly.
    if (after == keys_.end()) return keys_.back().value;
    // Where keys share a time, the last of them starts the segment, which makes the curve jump
    // there.
    const Keyframe& a = *(after - 1);
    const Keyframe& b = *after;
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    // An infinite slope on either side of the segment makes it a step: the left value holds until
    // the next key is reached.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float s = (time - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per second while s runs from 0 to 1, hence the factor span. From (0, 0)
    // to (2, 4) with slopes of 2, time 1 gives s = 0.5 and 0 + 0.5 + 2 - 0.5 = 2, the middle of a
    // straight line.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

int AnimationCurve::AddKey(Keyframe key) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys_.end() && at->time == key.time) {
        *at = key;
    } else {
        // Inserting may move the storage, so the iterator is taken anew before the index is worked
        // out from it.
        at = keys_.insert(at, key);
    }
    return static_cast<int>(at - keys_.begin());
}

// The neighbours are smoothed again because their slopes depend on the new key; tangents set on
// them by hand are overwritten.
int AnimationCurve::AddKey(float time, float value) {
    int index = AddKey(Keyframe{time, value, 0, 0});
    SmoothTangents(index);
    if (index > 0) SmoothTangents(index - 1);
    if (index + 1 < length()) SmoothTangents(index + 1);
    return index;
}

// An index out of range is ignored. The neighbours keep the tangents they had with the removed key
// in place.
void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return;
    keys_.erase(keys_.begin() + index);
}

void AnimationCurve::SmoothTangents(int index) {
    if (index < 0 || index >= length()) return;
    Keyframe& key = keys_[static_cast<std::size_t>(index)];
    // At either end the missing neighbour is the key itself. For keys (0, 0), (1, 5), (2, 4) the
    // slopes are 5, then (4 - 0) / 2 = 2, then -1; a lone key has no span and gets 0.
    const Keyframe& before = keys_[static_cast<std::size_t>(std::max(index - 1, 0))];
    const Keyframe& after = keys_[static_cast<std::size_t>(std::min(index + 1, length() - 1))];
    const float span = after.time - before.time;
    const float slope = span > 0 ? (after.value - before.value) / span : 0.0f;
    key.inTangent = key.outTangent = slope;
}

void AnimationCurve::SmoothAllTangents() {
    // Smoothing reads only times and values and writes only tangents, so the order of the keys
    // does not matter.
    for (int i = 0; i < length(); ++i) SmoothTangents(i);
}

bool operator==(const Keyframe& a, const Keyframe& b) {
    return a.time == b.time && a.value == b.value && a.inTangent == b.inTangent &&
           a.outTangent == b.outTangent;
}

bool operator==(const AnimationCurve& a, const AnimationCurve& b) {
    return a.keys() == b.keys() && a.preWrapMode == b.preWrapMode && a.postWrapMode == b.postWrapMode;
}

// ---- Content ----

namespace {

// The flags tell a tangent written as 0 from one left out, which ReadKeys fills in.
struct ReadKey {
    Keyframe key;
    bool inGiven = false, outGiven = false;
};

float Number(const Value& v, ReadContext& context) {
    if (!v.isNumber()) context.Fail("expected a number, found " + std::string(v.kindName()));
    return static_cast<float>(v.asNumber());
}

ReadKey ReadKeyframe(const Value& v, ReadContext& context) {
    ReadKey read;
    if (v.isArray()) {
        // Fail must not return here: a longer array would run past the four numbers below.
        if (v.size() != 2 && v.size() != 4) {
            context.Fail("a key is [time, value] or [time, value, inTangent, outTangent], found " +
                         std::to_string(v.size()) + " numbers");
        }
        float numbers[4] = {0, 0, 0, 0};
        for (std::size_t i = 0; i < v.size(); ++i) {
            auto scope = context.Index(i);
            numbers[i] = Number(v[i], context);
        }
        read.key = {numbers[0], numbers[1], numbers[2], numbers[3]};
        // The array form gives both tangents or neither; the object form can give just one.
        read.inGiven = read.outGiven = v.size() == 4;
        return read;
    }
    if (!v.isObject())
        context.Fail("expected a key ([time, value] or an object), found " + std::string(v.kindName()));
    bool timeGiven = false, valueGiven = false;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::string& name = v.keys()[i];
        auto scope = context.Key(name);
        float number = Number(v.items()[i], context);
        if (name == "time") {
            read.key.time = number;
            timeGiven = true;
        } else if (name == "value") {
            read.key.value = number;
            valueGiven = true;
        } else if (name == "inTangent") {
            read.key.inTangent = number;
            read.inGiven = true;
        } else if (name == "outTangent") {
            read.key.outTangent = number;
            read.outGiven = true;
        } else {
            context.Fail("unknown field '" + name + "' of a curve key (time, value, inTangent, outTangent)");
        }
    }
    if (!timeGiven || !valueGiven) context.Fail("a curve key needs \"time\" and \"value\"");
    return read;
}

void ReadKeys(const Value& v, AnimationCurve& out, ReadContext& context) {
    if (!v.isArray()) context.Fail("expected an array of curve keys, found " + std::string(v.kindName()));
    std::vector<ReadKey> read;
    for (std::size_t i = 0; i < v.size(); ++i) {
        auto scope = context.Index(i);
        read.push_back(ReadKeyframe(v[i], context));
        // Written as a negation so that a time that is not a number is refused too. Strictly
        // rising times also keep the slopes below from dividing by zero.
        if (i > 0 && !(read[i].key.time > read[i - 1].key.time)) {
            context.Fail("key times must increase: this key at " + std::to_string(read[i].key.time) +
                         " follows one at " + std::to_string(read[i - 1].key.time));
        }
    }
    // Keys written without tangents join their neighbours with straight segments; written tangents are kept.
    std::vector<Keyframe> keys;
    for (const ReadKey& r : read) keys.push_back(r.key);
    auto slope = [&](std::size_t a, std::size_t b) {
        return (keys[b].value - keys[a].value) / (keys[b].time - keys[a].time);
    };
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // An end key uses its only segment for both sides, and a lone key gets 0. For [0, 0], [1,
        // 2], [3, 2] the middle key arrives with slope 2 and leaves with slope 0.
        const float before = i > 0 ? slope(i - 1, i) : (i + 1 < keys.size() ? slope(i, i + 1) : 0.0f);
        const float after = i + 1 < keys.size() ? slope(i, i + 1) : before;
        if (!read[i].inGiven) keys[i].inTangent = before;
        if (!read[i].outGiven) keys[i].outTangent = after;
    }
    out = AnimationCurve(std::move(keys));
}

}  // namespace

void Codec<AnimationCurve, void>::Read(const Value& v, AnimationCurve& out, ReadContext& context) {
    // Starting from an empty curve, so null content or an object without keys does not keep what
    // was there before.
    out = AnimationCurve();
    if (v.isNull()) return;
    if (v.isArray()) {
        ReadKeys(v, out, context);
        return;
    }
    if (!v.isObject())
        context.Fail("expected a curve (an array of keys or {\"keys\": [...]}), found " +
                     std::string(v.kindName()));
    // Held aside until the end, because ReadKeys replaces the whole curve, wrap modes included;
    // this lets the fields come in any order.
    CurveWrapMode pre = CurveWrapMode::Clamp, post = CurveWrapMode::Clamp;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::string& name = v.keys()[i];
        auto scope = context.Key(name);
        if (name == "keys") {
            ReadKeys(v.items()[i], out, context);
        } else if (name == "preWrapMode") {
            Codec<CurveWrapMode>::Read(v.items()[i], pre, context);
        } else if (name == "postWrapMode") {
            Codec<CurveWrapMode>::Read(v.items()[i], post, context);
        } else {
            context.Fail("unknown field '" + name + "' of a curve (keys, preWrapMode, postWrapMode)");
        }
    }
    out.preWrapMode = pre;
    out.postWrapMode = post;
}

Value Codec<AnimationCurve, void>::Write(const AnimationCurve& curve) {
    Value keys = Value::MakeArray();
    for (const Keyframe& key : curve.keys()) {
        // Each key is written with all four numbers, so reading it back fills in no slopes and
        // keeps the tangents.
        Value k = Value::MakeArray();
        k.push_back(Value(key.time));
        k.push_back(Value(key.value));
        k.push_back(Value(key.inTangent));
        k.push_back(Value(key.outTangent));
        keys.push_back(std::move(k));
    }
    Value out = Value::MakeObject();
    out.set("keys", std::move(keys));
    out.set("preWrapMode", Codec<CurveWrapMode>::Write(curve.preWrapMode));
    out.set("postWrapMode", Codec<CurveWrapMode>::Write(curve.postWrapMode));
    return out;
}

}  // namespace engine
