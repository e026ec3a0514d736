#pragma once
// Easing functions: how a tween's progress (0 at its start, 1 at its end) maps to the share of the change
// applied.

namespace engine {

// Content names are the enumerator names ("OutBack"). `Unset` is the default ease (OutQuad).
enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// What a tween does at the end of each cycle but the last.
enum class LoopType {
    Restart,      // jump back to the start value
    Yoyo,         // run back from the end value to the start value
    Incremental,  // carry on from the end value by the same change
};

namespace Easing {
// The default ease of tweens made without one (what `Ease::Unset` stands for).
inline constexpr Ease kDefault = Ease::OutQuad;
// Back eases overshoot by this much; elastic eases swing with this amplitude and period by default.
inline constexpr float kBackOvershoot = 1.70158f;
inline constexpr float kElasticAmplitude = 1.0f;
inline constexpr float kElasticPeriod = 0.3f;
inline constexpr float kElasticInOutPeriod = 0.45f;

// The eased value at progress t (0..1). `overshoot` is the back overshoot or the elastic amplitude and
// `period` the elastic period; a negative value picks the ease's default. Every ease gives 0 at t = 0 and 1
// at t = 1.
float Evaluate(Ease ease, float t, float overshoot = -1.0f, float period = -1.0f);
}  // namespace Easing

}  // namespace engine
