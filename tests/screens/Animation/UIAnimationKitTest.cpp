/*
 * Builds small objects from JSON, drives a world in fixed frames of 0.02 s, and checks where the
 * animation components and slide helpers leave scale, position, colour and rotation. The tests
 * sample values shortly before and after the moment something should happen, so most numbers are a
 * duration or delay plus a margin of a few frames. They cover restarting a slide, keeping single
 * axes, waiting for an explicit play, chained and sequenced tweens, and components that run
 * without an end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Template.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/Animation/DoPop.h"
#include "screens/Animation/Rotate.h"
#include "screens/Animation/TweenSequencer.h"
#include "screens/Animation/Twinkle.h"
#include "screens/Animation/UIAnimation.h"
#include "screens/Animation/_DoColor.h"
#include "screens/Animation/_DoMove.h"
#include "screens/Animation/_DoScale.h"

using engine::Ease;
using engine::Vector3;

namespace {

// A world driven in frames of 0.02 s, with elements built from the content form.
class UIAnimationKitTest : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Frame(0.02);
    }
    // Adding 0.5 before the cast rounds to the nearest frame, so a quotient that falls just under
    // a whole number does not lose one. 0.5 s gives 25 frames and 0.22 s gives 11.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / 0.02 + 0.5)); }
    engine::GameObject& Build(const std::string& json) {
        // The fixture keeps each template until the test ends, so the root handed to `Instantiate`
        // stays alive through all the frames that follow.
        templates_.push_back(engine::Template::FromValue(engine::Value::Parse(json, "kit.json"), "kit.json", "Kit"));
        return world.Instantiate(templates_.back()->root());
    }
    // The text is pasted after a comma, so it must hold at least one component object, with
    // further ones separated by commas.
    engine::GameObject& Element(const std::string& components) {
        return Build(R"({ "name": "E", "components": [ { "type": "RectTransform", "sizeDelta": [200, 100] }, )" +
                     components + " ] }");
    }

    engine::World world;

private:
    std::vector<std::unique_ptr<engine::Template>> templates_;
};

}  // namespace

TEST_F(UIAnimationKitTest, ASecondSlideOfTheSameElementJumpsBackAndOnlyItRunsToZero) {
    auto& rect = *Element("{ \"type\": \"Image\" }").GetComponent<engine::RectTransform>();
    engine::SequenceHandle seq;
    int firstDone = 0, secondDone = 0;
    // The two times add up to 1.5 s, so the slide is still under way when the second one starts at
    // 1 s.
    UIAnimation::SlideInX(rect, seq, -300, 1, 0.5f, Ease::OutBack, [&] { ++firstDone; });
    Seconds(1);
    ASSERT_GT(rect.anchoredPosition().x, -300);
    UIAnimation::SlideInX(rect, seq, -300, 1, 0.5f, Ease::OutBack, [&] { ++secondDone; });
    // Holds before any frame has run: the call itself puts the element back at its start.
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, -300);
    Seconds(0.6);  // when the first slide would have ended
    // 1.6 s after the first call but only 0.6 s into the second. Had the first slide survived, x
    // would be near 0 and its callback would have counted.
    EXPECT_LT(rect.anchoredPosition().x, -100);
    EXPECT_EQ(firstDone, 0);
    Seconds(1);
    EXPECT_NEAR(rect.anchoredPosition().x, 0, 1e-3f);
    EXPECT_EQ(firstDone, 0);
    // The second slide ends 1.5 s after its call, and 1.6 s have passed by now. The callback of
    // the replaced slide must stay silent for good.
    EXPECT_EQ(secondDone, 1);
    EXPECT_FALSE(engine::Tween::IsTweening(rect, true));
}

TEST_F(UIAnimationKitTest, SlidesOutLeaveTheOtherAxisAlone) {
    auto& rect = *Element("{ \"type\": \"Image\" }").GetComponent<engine::RectTransform>();
    rect.SetAnchoredPosition({40, 70});
    engine::SequenceHandle seq;
    UIAnimation::SlideOutY(rect, seq, 400, 0.35f, 0, Ease::InBack);
    // The call sets y from 70 to 0 at once, before the slide to 400 begins, and x keeps its 40
    // throughout.
    EXPECT_EQ(rect.anchoredPosition(), (engine::Vector2{40, 0}));
    Seconds(0.5);
    EXPECT_EQ(rect.anchoredPosition(), (engine::Vector2{40, 400}));
}

TEST_F(UIAnimationKitTest, AScaleKeepsTheCurrentValueOnTheFlaggedAxes) {
    // A flagged axis is held, not animated: with `_X` set, the scale ends at 1, 2, 2 and not at 2,
    // 2, 2.
    auto& e = Element(R"({ "type": "_DoScale", "_target": [2, 2, 2], "_X": true,
                           "_tweenParameters": { "_duration": 0.5, "_loopCycles": 1 } })");
    Seconds(0.6);
    EXPECT_EQ(e.transform().localScale(), (Vector3{1, 2, 2}));
    EXPECT_EQ(e.GetComponent<_DoScale>()->_initialScale, Vector3::one());
}

TEST_F(UIAnimationKitTest, AFromMoveRunsFromTheTargetBackToWhereTheElementIs) {
    auto& e = Build(R"({ "name": "E", "transform": { "position": [10, 20, 0] },
        "components": [ { "type": "_DoMove", "_target": [100, 200, 5], "_isFrom": true, "_Z": true,
                          "_tweenParameters": { "_duration": 0.4, "_loopCycles": 1, "_easeType": "Linear" } } ] })");
    Frames(1);
    // One frame of 0.02 s is 5 % of the 0.4 s. Of the 90 units back to x = 10 that is 4.5, and of
    // the 180 back to y = 20 it is 9, so the tolerances of 5 and 10 leave room for just that
    // frame.
    EXPECT_NEAR(e.transform().localPosition().x, 100, 5);
    EXPECT_NEAR(e.transform().localPosition().y, 200, 10);
    // The target has z = 5, but the flag on that axis keeps the element's own 0.
    EXPECT_FLOAT_EQ(e.transform().localPosition().z, 0);  // kept
    Seconds(0.5);
    EXPECT_EQ(e.transform().localPosition(), (Vector3{10, 20, 0}));
}

TEST_F(UIAnimationKitTest, AColourTweenYoyosForeverByDefault) {
    // No loop count is given, so the default is what is tested. One frame changes the colour by
    // 0.02 / 0.5 = 0.04, which the tolerance of 0.05 covers.
    auto& e = Element(R"({ "type": "Image", "color": "#000000" },
                         { "type": "_DoColor", "_target": "#FFFFFF", "_tweenParameters": { "_duration": 0.5, "_easeType": "Linear" } })");
    auto& image = *e.GetComponent<engine::Image>();
    Seconds(0.5);
    EXPECT_NEAR(image.color.r, 1, 0.05f);
    Seconds(0.5);
    EXPECT_NEAR(image.color.r, 0, 0.05f);
    // One leg out and one back are done by now, and a tween with a finite single cycle would no
    // longer be active.
    EXPECT_TRUE(e.GetComponent<_DoColor>()->myTween().IsActive());
}

TEST_F(UIAnimationKitTest, ATweenThatDoesNotAutoplayWaitsForPlay) {
    auto& e = Element(R"({ "type": "_DoScale", "_target": [3, 3, 3],
                           "_tweenParameters": { "_autoplay": false, "_duration": 0.2, "_loopCycles": 1 } })");
    // More than twice the duration passes, so a tween that had started by itself would already be
    // finished.
    Seconds(0.5);
    EXPECT_EQ(e.transform().localScale(), Vector3::one());
    e.GetComponent<_DoScale>()->Play();
    Seconds(0.5);
    EXPECT_EQ(e.transform().localScale(), (Vector3{3, 3, 3}));
}

TEST_F(UIAnimationKitTest, ACompletedTweenRunsTheCallsWiredToIt) {
    auto& root = Build(R"({ "name": "R", "children": [
        { "name": "A", "components": [ { "type": "_DoScale", "_target": [2, 2, 2], "_tweenParameters": { "_duration": 0.2, "_loopCycles": 1,
            "_OnTweenCompleted": [ { "target": "B", "component": "_DoScale", "method": "Play" } ] } } ] },
        { "name": "B", "components": [ { "type": "_DoScale", "_target": [3, 3, 3], "_tweenParameters": { "_autoplay": false, "_duration": 0.2, "_loopCycles": 1 } } ] } ] })");
    engine::Transform& b = *root.transform().Find("B");
    // Halfway through A's 0.2 s B must not have moved. By 0.6 s both have had time to run one
    // after the other, which takes about 0.4 s.
    Seconds(0.1);
    EXPECT_EQ(b.localScale(), Vector3::one());
    Seconds(0.5);
    EXPECT_EQ(b.localScale(), (Vector3{3, 3, 3}));
}

TEST_F(UIAnimationKitTest, TheSequencerPlaysItsEntriesHalfASecondApart) {
    auto& root = Build(R"({ "name": "Seq", "components": [ { "type": "TweenSequencer", "_Tweens": [ "A", "B", "C" ] } ],
      "children": [
        { "name": "A", "components": [ { "type": "_DoScale", "_target": [2, 2, 2], "_tweenParameters": { "_autoplay": false, "_duration": 0.01, "_loopCycles": 1 } } ] },
        { "name": "B", "components": [ { "type": "_DoScale", "_target": [2, 2, 2], "_tweenParameters": { "_autoplay": false, "_duration": 0.01, "_loopCycles": 1 } } ] },
        { "name": "C", "components": [ { "type": "_DoScale", "_target": [2, 2, 2], "_tweenParameters": { "_autoplay": false, "_duration": 0.01, "_loopCycles": 1 } } ] } ] })");
    // 1.5 lies midway between the starting scale 1 and the target 2, and each tween lasts 0.01 s,
    // less than a frame, so an entry reads as either not played or done.
    auto scaled = [&](const char* name) { return root.transform().Find(name)->localScale().x > 1.5f; };
    std::vector<std::vector<bool>> seen;
    // The samples lie 0.04 s before and 0.06 s after 0.5, 1.0 and 1.5 s, where A, B and C are due.
    // The first entry also waits its half second.
    for (double t : {0.46, 0.56, 0.96, 1.06, 1.46, 1.56}) {
        while (engine::Time::time() < t) Frames(1);
        seen.push_back({scaled("A"), scaled("B"), scaled("C")});
    }
    const std::vector<std::vector<bool>> expected = {{false, false, false}, {true, false, false}, {true, false, false},
                                                     {true, true, false},  {true, true, false},  {true, true, true}};
    EXPECT_EQ(seen, expected);
}

TEST_F(UIAnimationKitTest, TheSequencerFindsEveryTweenOnItsObjectAndBelow) {
    auto& root = Build(R"({ "name": "Seq", "components": [ { "type": "TweenSequencer", "_Autoplay": false },
                                                         { "type": "_DoScale", "_tweenParameters": { "_autoplay": false } } ],
      "children": [ { "name": "A", "components": [ { "type": "DoPop", "_tweenParameters": { "_autoplay": false, "_loopCycles": 1 } } ] } ] })");
    auto& sequencer = *root.GetComponent<TweenSequencer>();
    // Autoplay is off and no list is given, so this call alone fills `_Tweens`. The object's own
    // tween comes first, then the child's, although the two are of different types.
    sequencer.GetTweens();
    ASSERT_EQ(sequencer._Tweens.size(), 2u);
    EXPECT_EQ(sequencer._Tweens[0].get(), root.GetComponent<_DoScale>());
}

TEST_F(UIAnimationKitTest, APopScalesThenMovesLaterAndSlower) {
    auto& e = Build(R"({ "name": "E", "components": [ { "type": "DoPop", "_targetScale": [1.5, 1.5, 1], "_targetPos": [0, 100, 0],
                          "_posTweenDelay": 0.2, "_posTweenDuration": 0.3,
                          "_tweenParameters": { "_duration": 0.2, "_loopCycles": 1, "_easeType": "Linear" } } ] })");
    // 11 frames: one to build the pop and ten to run its 0.2 s scale to the end, which is also the
    // moment when the move's 0.2 s delay runs out.
    Seconds(0.22);  // the pop is built in its first frame and runs from the next
    EXPECT_NEAR(e.transform().localScale().x, 1.5f, 0.01f);
    EXPECT_FLOAT_EQ(e.transform().localPosition().y, 0);  // the move has not begun
    // The move needs 0.2 s of delay and 0.3 s of travel, so 0.74 s in total leaves a wide margin
    // for it and for the sequence to end.
    Seconds(0.52);
    EXPECT_NEAR(e.transform().localPosition().y, 100, 0.01f);
    EXPECT_FALSE(e.GetComponent<DoPop>()->sequence().IsActive());
}

TEST_F(UIAnimationKitTest, TwinkleShrinksFromFullSizeInItsFirstFrameAndTurnsAtZero) {
    auto& e = Build(R"({ "name": "E", "components": [ { "type": "Twinkle" } ] })");
    Frames(1);
    EXPECT_LT(e.transform().localScale().x, 1);
    EXPECT_EQ(e.GetComponent<Twinkle>()->multiplier, -1);
    Seconds(1.1);
    // Only the sign is checked after the turn, since the value need not be 1 again. The scale
    // bounds show that it is still close to zero and did not go below it.
    EXPECT_GT(e.GetComponent<Twinkle>()->multiplier, 0);
    EXPECT_LE(e.transform().localScale().x, 0.2f);
    EXPECT_GE(e.transform().localScale().x, 0);
}

TEST_F(UIAnimationKitTest, RotateTurnsAboutItsOwnAxisAtItsSpeed) {
    // The starting turn of 90 degrees about y makes the object's own z axis differ from the
    // world's, so the test can tell the two apart.
    auto& e = Build(R"({ "name": "E", "transform": { "rotation": [0, 90, 0] },
                         "components": [ { "type": "Rotate", "_speed": 90, "_axis": [0, 0, 1] } ] })");
    Seconds(1);
    // A quarter turn about its own forward axis, which points along world x.
    const Vector3 up = e.transform().up();
    EXPECT_NEAR(up.x, 0, 0.02f);
    // The absolute value accepts a quarter turn in either direction.
    EXPECT_NEAR(std::fabs(up.z), 1, 0.02f);
    // Turning about its own forward axis leaves that axis on world x; a turn about the world's z
    // axis would have swung it away.
    EXPECT_NEAR(e.transform().forward().x, 1, 0.02f);
}
