/*
 * Checks an animation curve from both sides: evaluation, wrap modes and key editing on curves made
 * in code, and the reading, writing and error texts of curves held as content. ReadCurve decodes a
 * bare curve, while ErrorOf decodes a whole CurveHolder so that the message can name the field as
 * well as the file given to the ReadContext.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/ContentError.h"
#include "engine/core/Reflection.h"
#include "engine/core/Value.h"

using namespace engine;

namespace {

// A configuration record holding a curve, as the view configuration holds its transition curves.
struct CurveHolder {
    AnimationCurve TransitionViewInEase;
    float TransitionViewTweenTime = 0.4f;
};

REFLECT_STRUCT(CurveHolder, "AnimationCurveTestHolder") {
    type.Field("TransitionViewInEase", &CurveHolder::TransitionViewInEase)
        .Field("TransitionViewTweenTime", &CurveHolder::TransitionViewTweenTime);
}

AnimationCurve ReadCurve(const std::string& json) {
    ReadContext context("Assets/ViewConfigs.json");
    AnimationCurve curve;
    Codec<AnimationCurve>::Read(Value::Parse(json, "test"), curve, context);
    return curve;
}

// Returns the message, or an empty string if reading succeeds; a bad curve that is accepted
// therefore fails the searches in the test.
std::string ErrorOf(const std::string& json) {
    try {
        CurveHolder holder;
        ReadContext context("Assets/ViewConfigs.json");
        Codec<CurveHolder>::Read(Value::Parse(json, "test"), holder, context);
    } catch (const ContentError& error) {
        return error.what();
    }
    return "";
}

}  // namespace

TEST(AnimationCurve, EvaluatesThroughItsKeysWithHermiteSegments) {
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 10);
    EXPECT_FLOAT_EQ(line.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 2.5f);
    EXPECT_FLOAT_EQ(line.Evaluate(2), 10);

    // Flat tangents: the smoothstep shape.
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    // 3t² - 2t³ at t = 0.25 is 0.1875 - 0.03125 = 0.15625, well below the 0.25 of a straight line.
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6);

    // An infinite tangent holds the value until the next key.
    const AnimationCurve step(
        {Keyframe{0, 1, 0, std::numeric_limits<float>::infinity()}, Keyframe{1, 5, 0, 0}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);
    EXPECT_FLOAT_EQ(step.Evaluate(1), 5);

    // No keys read as 0, and a single key gives its value even far past its own time.
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0);
    EXPECT_EQ(AnimationCurve({Keyframe{0.5f, 7, 0, 0}}).Evaluate(3), 7);
}

TEST(AnimationCurve, WrapModesReadBeforeTheFirstAndAfterTheLastKey) {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0);
    // Clamping is the default on both sides: past the last key its value 1 is held.
    EXPECT_FLOAT_EQ(curve.Evaluate(1.25f), 1);
    curve.postWrapMode = CurveWrapMode::Loop;
    EXPECT_FLOAT_EQ(curve.Evaluate(1.25f), 0.25f);
    curve.postWrapMode = CurveWrapMode::PingPong;
    // The curve runs backwards on the second pass: 2 - 1.25 = 0.75.
    EXPECT_FLOAT_EQ(curve.Evaluate(1.25f), 0.75f);
    curve.preWrapMode = CurveWrapMode::Loop;
    // The two sides wrap independently; -0.25 loops to 0.75 while postWrapMode is still PingPong.
    EXPECT_FLOAT_EQ(curve.Evaluate(-0.25f), 0.75f);
}

TEST(AnimationCurve, KeysAreKeptInTimeOrder) {
    AnimationCurve curve;
    curve.AddKey(1, 10);
    curve.AddKey(0, 0);
    curve.AddKey(0.5f, 5);
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.keys()[1].time, 0.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 7.5f);  // smooth tangents of evenly rising keys make a line
    curve.AddKey(0.5f, 6);                         // same time: replaced
    EXPECT_EQ(curve.length(), 3);
    curve.RemoveKey(1);
    // There is no key 7: an index out of range removes nothing, so two keys remain.
    curve.RemoveKey(7);
    EXPECT_EQ(curve.length(), 2);
}

TEST(AnimationCurve, ReadsEveryContentForm) {
    const AnimationCurve pairs = ReadCurve("[[0, 0], [1, 1]]");
    EXPECT_FLOAT_EQ(pairs.Evaluate(0.3f), 0.3f);  // smooth tangents of two keys: a straight line

    // Mixes both key forms: four numbers add the two tangents to time and value, and the object
    // form may leave a tangent out. The flat tangents give the same smoothstep as EaseInOut above.
    const AnimationCurve full = ReadCurve(R"({"keys": [[0, 0, 0, 0], {"time": 1, "value": 1, "inTangent": 0}],
                                             "postWrapMode": "Loop"})");
    EXPECT_FLOAT_EQ(full.Evaluate(0.5f), 0.5f);
    EXPECT_NEAR(full.Evaluate(0.25f), 0.15625f, 1e-6);
    EXPECT_EQ(full.postWrapMode, CurveWrapMode::Loop);

    EXPECT_TRUE(ReadCurve("null").empty());
    EXPECT_TRUE(ReadCurve("[]").empty());

    // Written back and read again: the same curve.
    const Value written = Codec<AnimationCurve>::Write(full);
    ReadContext context("round trip");
    AnimationCurve again;
    Codec<AnimationCurve>::Read(written, again, context);
    EXPECT_EQ(again, full);
}

TEST(AnimationCurve, BadCurvesNameTheFileThePlaceAndTheProblem) {
    struct Case {
        const char* json;
        const char* problem;
    };
    // Each row breaks one rule; for example [0.4, 2] after [0.5, 1] goes back in time, and three
    // numbers are neither a [time, value] pair nor a key with both tangents.
    const Case cases[] = {
        {R"({"TransitionViewInEase": [[0, 0], [0.5, 1], [0.4, 2]]})", "key times must increase"},
        {R"({"TransitionViewInEase": [[0, 0, 1]]})", "[time, value]"},
        {R"({"TransitionViewInEase": [["0", 1]]})", "expected a number"},
        {R"({"TransitionViewInEase": {"keys": [], "wrap": "Loop"}})", "unknown field 'wrap'"},
        {R"({"TransitionViewInEase": [{"time": 0}]})", "needs \"time\" and \"value\""},
        {R"({"TransitionViewInEase": {"postWrapMode": "Bounce"}})", "not a CurveWrapMode"},
        {R"({"TransitionViewInEase": 3})", "expected a curve"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.json);
        EXPECT_NE(error.find("Assets/ViewConfigs.json"), std::string::npos) << error;
        EXPECT_NE(error.find("TransitionViewInEase"), std::string::npos) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
}
