/*
 * Checks the easing curves that map a tween's progress from 0 to 1 onto its eased value. A table
 * compares single points of the curves with known values, and a loop over the enum checks the
 * rules that hold for every ease: exact ends, clamping and finite results. The rest covers the
 * optional shape parameters and the fallback for unknown numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using engine::Ease;
namespace Easing = engine::Easing;

namespace {

// One sample: the eased value expected at progress t. In-out eases are sampled at 0.25 or 0.75,
// because at 0.5 these curves all pass through 0.5 and would look alike. InOutQuad at 0.25, for
// example, is 2 * 0.25 * 0.25 = 0.125.
struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

// Reference values of the classic easing formulas (back overshoot 1.70158, elastic amplitude 1, period 0.3
// and 0.45 for in-out).
const EasePoint kPoints[] = {
    {Ease::Linear, 0.25f, 0.25f},
    {Ease::InSine, 0.5f, 0.29289322f},
    {Ease::OutSine, 0.5f, 0.70710678f},
    {Ease::InOutSine, 0.25f, 0.14644661f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.75f, 0.984375f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.13397460f},
    {Ease::OutCirc, 0.5f, 0.86602540f},
    {Ease::InOutCirc, 0.25f, 0.06698730f},
    {Ease::InElastic, 0.5f, -0.015625f},
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InOutElastic, 0.25f, 0.01196944f},
    {Ease::InBack, 0.5f, -0.08769750f},
    {Ease::OutBack, 0.5f, 1.08769750f},
    {Ease::InOutBack, 0.25f, -0.09968184f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.2f, 0.3025f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
    // The unset ease is the default one.
    {Ease::Unset, 0.5f, 0.75f},
};

}  // namespace

TEST(Ease, KnownPoints) {
    for (const EasePoint& point : kPoints) {
        EXPECT_NEAR(Easing::Evaluate(point.ease, point.t), point.expected, 1e-5f)
            << "ease " << static_cast<int>(point.ease) << " at " << point.t;
    }
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    // The loop relies on the enum's numbers running without gaps from Unset to InOutBounce; an
    // ease added after InOutBounce would not be covered.
    for (int e = static_cast<int>(Ease::Unset); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const Ease ease = static_cast<Ease>(e);
        // The ends are compared exactly, which the formulas alone do not give: InExpo as 2^(10(t -
        // 1)) is about 0.00098 at 0.
        EXPECT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f) << e;
        EXPECT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f) << e;
        // Out of range progress is clamped, never extrapolated.
        EXPECT_EQ(Easing::Evaluate(ease, -0.5f), 0.0f) << e;
        EXPECT_EQ(Easing::Evaluate(ease, 1.5f), 1.0f) << e;
        EXPECT_TRUE(std::isfinite(Easing::Evaluate(ease, 0.37f))) << e;
    }
}

TEST(Ease, BackOvershootAndElasticShapeFollowTheirParameters) {
    // No overshoot: InBack becomes a plain cubic.
    EXPECT_NEAR(Easing::Evaluate(Ease::InBack, 0.5f, 0.0f), 0.125f, 1e-6f);
    // A stronger overshoot dips further below zero.
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.3f, 3.0f), Easing::Evaluate(Ease::InBack, 0.3f));
    // A longer period swings fewer times: the value at 0.5 differs.
    EXPECT_NE(Easing::Evaluate(Ease::OutElastic, 0.5f, 1.0f, 0.6f), Easing::Evaluate(Ease::OutElastic, 0.5f));
}

TEST(Ease, ANumberThatNamesNoEaseFallsBackToTheDefault) {
    // Both sides are 0.75, the same value the table expects for Unset.
    EXPECT_EQ(Easing::Evaluate(static_cast<Ease>(999), 0.5f), Easing::Evaluate(Ease::OutQuad, 0.5f));
}
