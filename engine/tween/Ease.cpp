/*
 * Maps a tween's progress to the eased share of its change, and registers the names of the eases
 * and loop types. Evaluate is the entry point: it settles both ends of the range, fills in default
 * parameters and then picks a formula. The power, bounce, elastic and back families have helpers
 * above it, while the sine, exponential and circular curves are written out in the switch. All of
 * it is plain arithmetic without stored state, so equal arguments give equal results.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {

// Each text is spelled as its enumerator is. A new ease needs a line here and a case in Evaluate,
// where it would otherwise run as OutQuad.
REFLECT_ENUM(Ease, "Ease") {
    type.Enumerator("Unset", Ease::Unset)
        .Enumerator("Linear", Ease::Linear)
        .Enumerator("InSine", Ease::InSine)
        .Enumerator("OutSine", Ease::OutSine)
        .Enumerator("InOutSine", Ease::InOutSine)
        .Enumerator("InQuad", Ease::InQuad)
        .Enumerator("OutQuad", Ease::OutQuad)
        .Enumerator("InOutQuad", Ease::InOutQuad)
        .Enumerator("InCubic", Ease::InCubic)
        .Enumerator("OutCubic", Ease::OutCubic)
        .Enumerator("InOutCubic", Ease::InOutCubic)
        .Enumerator("InQuart", Ease::InQuart)
        .Enumerator("OutQuart", Ease::OutQuart)
        .Enumerator("InOutQuart", Ease::InOutQuart)
        .Enumerator("InQuint", Ease::InQuint)
        .Enumerator("OutQuint", Ease::OutQuint)
        .Enumerator("InOutQuint", Ease::InOutQuint)
        .Enumerator("InExpo", Ease::InExpo)
        .Enumerator("OutExpo", Ease::OutExpo)
        .Enumerator("InOutExpo", Ease::InOutExpo)
        .Enumerator("InCirc", Ease::InCirc)
        .Enumerator("OutCirc", Ease::OutCirc)
        .Enumerator("InOutCirc", Ease::InOutCirc)
        .Enumerator("InElastic", Ease::InElastic)
        .Enumerator("OutElastic", Ease::OutElastic)
        .Enumerator("InOutElastic", Ease::InOutElastic)
        .Enumerator("InBack", Ease::InBack)
        .Enumerator("OutBack", Ease::OutBack)
        .Enumerator("InOutBack", Ease::InOutBack)
        .Enumerator("InBounce", Ease::InBounce)
        .Enumerator("OutBounce", Ease::OutBounce)
        .Enumerator("InOutBounce", Ease::InOutBounce);
}

REFLECT_ENUM(LoopType, "LoopType") {
    type.Enumerator("Restart", LoopType::Restart)
        .Enumerator("Yoyo", LoopType::Yoyo)
        .Enumerator("Incremental", LoopType::Incremental);
}

namespace Easing {
namespace {

constexpr float kPi = Mathf::PI;

// t to a small whole power, by multiplying (far cheaper than pow in the per-frame path).
float Power(float t, int power) {
    // Starts from t itself, so the power has to be 1 or more; a power of 3 multiplies twice.
    float result = t;
    for (int i = 1; i < power; ++i) result *= t;
    return result;
}

// "In" of a power curve, its mirror and the two joined.
float InPower(float t, int power) {
    return Power(t, power);
}
float OutPower(float t, int power) {
    return 1.0f - Power(1.0f - t, power);
}
float InOutPower(float t, int power) {
    // The factor makes the halves meet at 0.5: for power 3 the first gives 4 * 0.125 = 0.5 there,
    // and the second 1 - 1 / 2 = 0.5. For power 2 and t = 0.25 the result is 2 * 0.0625 = 0.125.
    return t < 0.5f ? Power(2.0f, power - 1) * Power(t, power) : 1.0f - Power(-2.0f * t + 2.0f, power) / 2.0f;
}

// Four pieces of the same parabola, each shifted to the middle of its stretch and raised so that
// it touches 1 at the joints. This works because n equals d squared: at t = 1 / d the first piece
// gives exactly 1. For t = 0.5 the second applies: t becomes about -0.0455 and the result is
// 0.015625 + 0.75 = 0.765625. Changing one constant alone opens a jump between pieces.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The phase shift that makes an elastic swing of this amplitude pass through its end point.
float ElasticShift(float& amplitude, float period) {
    // A swing smaller than 1 could not reach the end point, so the amplitude is raised to 1. It is
    // passed by reference because the caller must go on with the raised value.
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        return period / 4.0f;
    }
    // Chosen so that amplitude * sin(2 * pi * shift / period) is 1. An amplitude of 2 gives
    // asin(0.5) = pi / 6, a shift of a twelfth of the period; an amplitude of 1 gives a quarter,
    // as in the branch above.
    return period / (2.0f * kPi) * std::asin(1.0f / amplitude);
}

float InElastic(float t, float amplitude, float period) {
    float shift = ElasticShift(amplitude, period);
    // Progress now runs from -1 to 0, so the power of two grows to 1 at the end, where the shifted
    // sine brings the result to 1.
    t -= 1.0f;
    return -(amplitude * std::pow(2.0f, 10.0f * t) * std::sin((t - shift) * 2.0f * kPi / period));
}

float OutElastic(float t, float amplitude, float period) {
    float shift = ElasticShift(amplitude, period);
    // Swings around 1 while the power of two fades; at t = 0 the shifted sine term is -1, so the
    // curve begins at 0.
    return amplitude * std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * 2.0f * kPi / period) + 1.0f;
}

float InOutElastic(float t, float amplitude, float period) {
    float shift = ElasticShift(amplitude, period);
    // Progress now runs from -1 to 1 with the halves meeting at 0. The swing is -1 there, so the
    // first half ends on 0.5 and the second starts from -0.5 + 1 = 0.5.
    t = t * 2.0f - 1.0f;
    float swing = amplitude * std::sin((t - shift) * 2.0f * kPi / period);
    if (t < 0) return -0.5f * std::pow(2.0f, 10.0f * t) * swing;
    return 0.5f * std::pow(2.0f, -10.0f * t) * swing + 1.0f;
}

float InBack(float t, float s) {
    // The squared term wins early on and pulls the value below 0: with s = 1.70158 and t = 0.5 it
    // is about -0.088. At t = 1 the s terms cancel and leave 1.
    return (s + 1.0f) * t * t * t - s * t * t;
}
float OutBack(float t, float s) {
    // InBack mirrored, equal to 1 - InBack(1 - t), so it passes 1 before settling on it.
    t -= 1.0f;
    return 1.0f + (s + 1.0f) * t * t * t + s * t * t;
}
float InOutBack(float t, float s) {
    // Scaled before the branch so that both halves use the same s. They meet at 0.5 whatever its
    // value, because the s terms cancel where u is 1 or -1.
    s *= 1.525f;
    if (t < 0.5f) {
        float u = 2.0f * t;
        return u * u * ((s + 1.0f) * u - s) / 2.0f;
    }
    float u = 2.0f * t - 2.0f;
    return (u * u * ((s + 1.0f) * u + s) + 2.0f) / 2.0f;
}

}  // namespace

float Evaluate(Ease ease, float t, float overshoot, float period) {
    // The ends are answered before any formula runs. Some curves do not land on them by
    // themselves: InExpo would give 2^-10, about 0.001, at t = 0. From here on t lies strictly
    // between 0 and 1, which also keeps the square roots of the circular eases off negative
    // numbers.
    if (!(t > 0.0f)) return 0.0f;  // also NaN
    if (t >= 1.0f) return 1.0f;
    // One argument serves two families, so both readings are prepared and the case takes the one
    // it needs. Zero counts as given: a back ease with overshoot 0 is a plain cubic curve.
    const float back = overshoot < 0 ? kBackOvershoot : overshoot;
    const float amplitude = overshoot < 0 ? kElasticAmplitude : overshoot;
    // Here zero picks the default too, since the elastic formulas divide by the period.
    const float elasticPeriod = period > 0 ? period : kElasticPeriod;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
        case Ease::InElastic:
            return InElastic(t, amplitude, elasticPeriod);
        case Ease::OutElastic:
            return OutElastic(t, amplitude, elasticPeriod);
        case Ease::InOutElastic:
            // Tests `period` again because this ease has a longer default than the one already in
            // elasticPeriod.
            return InOutElastic(t, amplitude, period > 0 ? period : kElasticInOutPeriod);
        case Ease::InBack:
            return InBack(t, back);
        case Ease::OutBack:
            return OutBack(t, back);
        case Ease::InOutBack:
            return InOutBack(t, back);
        case Ease::InBounce:
            // The out curve turned round in both time and value, so the small bounces come first.
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half plays a whole bounce at double speed and half height; t = 0.75 gives (1 +
            // OutBounce(0.5)) / 2, about 0.883.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
        case Ease::Unset:
            break;
    }
    // Unset, and any number content gave that names no ease.
    return OutPower(t, 2);
}

}  // namespace Easing

}  // namespace engine
