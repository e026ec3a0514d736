/*
 * Pins down how tweens behave over time: when they start, what value they show at a given moment,
 * when callbacks fire and when handles die. A test makes a tween on a Number or a Transform, steps
 * the world in whole frames and compares the result with a value worked out by hand, often under
 * linear easing to keep the arithmetic simple. Accessors and callbacks refer to locals, so a tween
 * must have ended, or its world must no longer be stepped, once those locals are gone. Many tests
 * also step past the end to show that nothing fires twice.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;

namespace {
// A plain value with an accessor pair, as screens tween their own numbers.
struct Number {
    float v = 0;
    // The accessors capture this, so the Number must neither move nor be destroyed while its tween
    // can still run.
    TweenHandle To(float end, float duration) {
        return Tween::To([this] { return v; }, [this](float x) { v = x; }, end, duration);
    }
};
}  // namespace

using TweenBasics = TweenFixture;

TEST_F(TweenBasics, RunsFromTheStartValueToTheEndAndCompletesOnce) {
    Number value;
    int completed = 0;
    TweenHandle tween = value.To(10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    EXPECT_EQ(value.v, 0);  // nothing moves in the frame it is made
    Frames(25);
    EXPECT_NEAR(value.v, 5, 1e-4);
    EXPECT_TRUE(tween.IsPlaying());
    Frames(25);
    EXPECT_FLOAT_EQ(value.v, 10);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsActive());
    // Five frames past the end show that the completion callback does not fire again.
    Frames(5);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenBasics, ATweenMadeDuringAFrameStartsInTheNextOne) {
    struct Maker : Behaviour {
        Number* value = nullptr;
        bool made = false;
        void Update() override {
            // Update runs in each frame; the flag keeps it to a single tween, so the value after
            // the second frame is exactly one step of 0.02.
            if (made) return;
            made = true;
            value->To(1, 1).SetEase(Ease::Linear);
        }
    };
    Number value;
    world.CreateObject("Maker").AddComponent<Maker>().value = &value;
    Frames(1);  // the tween is made in this frame's update
    EXPECT_EQ(value.v, 0);
    Frames(1);
    EXPECT_NEAR(value.v, 0.02, 1e-5);
}

TEST_F(TweenBasics, TheStartValueIsReadWhenTheDelayEnds) {
    Number value;
    value.To(10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(10);
    EXPECT_EQ(value.v, 0);
    value.v = 4;  // changed during the delay: the tween starts from here
    // Together with the ten frames above this makes 25 frames, the whole delay of 0.5 s, so the
    // tween has only just read its start value of 4.
    Frames(15);
    EXPECT_NEAR(value.v, 4, 1e-4);
    // Half of the remaining way from 4 to 10: 4 + 0.5 x 6 = 7.
    Frames(25);
    EXPECT_NEAR(value.v, 7, 1e-4);
    Frames(25);
    EXPECT_FLOAT_EQ(value.v, 10);
}

struct LoopCase {
    LoopType type;
    // Seconds after the tween was made, counted across all cycles.
    double at;
    float expected;
};

// Restart begins each cycle at 0, Yoyo runs every second cycle backwards, and Incremental starts a
// cycle where the last one ended. At 1.2 s Yoyo is 0.2 into its way back, so 10 - 2 = 8; at 2.5 s
// Incremental has two cycles behind it, so 20 + 5 = 25. At 3.5 s the loops are over and the final
// value stays.
TEST_F(TweenBasics, LoopsRestartYoyoAndIncrement) {
    // Three cycles of 1 s from 0 to 10, linear.
    const LoopCase cases[] = {
        {LoopType::Restart, 0.5, 5},      {LoopType::Restart, 1.5, 5},      {LoopType::Restart, 2.3, 3},
        {LoopType::Restart, 3.5, 10},     {LoopType::Yoyo, 0.5, 5},         {LoopType::Yoyo, 1.2, 8},
        {LoopType::Yoyo, 2.3, 3},         {LoopType::Yoyo, 3.5, 10},        {LoopType::Incremental, 0.5, 5},
        {LoopType::Incremental, 1.5, 15}, {LoopType::Incremental, 2.5, 25}, {LoopType::Incremental, 3.5, 30},
    };
    for (const LoopCase& c : cases) {
        Number value;
        int steps = 0, completes = 0;
        value.To(10, 1)
            .SetEase(Ease::Linear)
            .SetLoops(3, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        Seconds(c.at);
        EXPECT_NEAR(value.v, c.expected, 1e-3) << "loop type " << static_cast<int>(c.type) << " at " << c.at;
        // One step per finished cycle: 2.3 s gives 2, and the cap of 3 covers times after the end.
        EXPECT_EQ(steps, std::min(3, static_cast<int>(c.at))) << static_cast<int>(c.type) << " at " << c.at;
        EXPECT_EQ(completes, c.at > 3 ? 1 : 0);
        // The tween refers to value, steps and completes, which go out of scope here. A loop that
        // is still running has to be ended before the next case steps the world.
        Tween::KillAll();
    }
}

TEST_F(TweenBasics, AYoyoWithAnEvenNumberOfCyclesEndsWhereItStarted) {
    Number value;
    // One cycle up to 10 and one back down to 0, finished after 1 s.
    value.To(10, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Seconds(1.5);
    EXPECT_NEAR(value.v, 0, 1e-4);
}

TEST_F(TweenBasics, ForeverLoopsKeepGoingAndBigStepsCrossManyCycles) {
    Number value;
    int steps = 0;
    TweenHandle tween =
        value.To(1, 0.1f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    // 503 frames. The extra 0.06 s keeps the check away from a cycle boundary, where rounding
    // could decide the count.
    Seconds(10.06);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_EQ(steps, 100);
    EXPECT_NEAR(value.v, 0.6f, 1e-3);  // cycle 100 runs up
    // From 10.06 to 10.36 s. The step callback must fire once for each boundary crossed, not once
    // per frame. Cycle 103 is odd and therefore runs down, 0.06 s in: 1 - 0.6 = 0.4.
    world.Frame(0.3);                  // three cycles in one frame
    EXPECT_EQ(steps, 103);
    EXPECT_NEAR(value.v, 0.4f, 1e-3);  // cycle 103 runs down
}

TEST_F(TweenBasics, RelativeFromAndSnapping) {
    Transform& t = NewTransform();
    t.SetPosition({1, 2, 3});
    // Relative makes the end value an offset from the start: (1, 2, 3) + (10, 0, 0) = (11, 2, 3).
    Tween::DoMove(t, {10, 0, 0}, 1).SetRelative().SetEase(Ease::Linear);
    Seconds(1);
    EXPECT_EQ(t.position(), Vector3(11, 2, 3));

    // From: the target jumps to the given value at once and runs back to where it was.
    Transform& u = NewTransform();
    u.SetLocalScale({1, 1, 1});
    Tween::DoScale(u, 3, 1).From().SetEase(Ease::Linear);
    EXPECT_EQ(u.localScale(), Vector3(3, 3, 3));
    Seconds(0.5);
    EXPECT_NEAR(u.localScale().x, 2, 1e-4);
    Seconds(0.5);
    EXPECT_EQ(u.localScale(), Vector3(1, 1, 1));

    // Snapping to whole units.
    Transform& w = NewTransform();
    Tween::DoLocalMoveX(w, 10, 1, true).SetEase(Ease::Linear);
    // 13 frames give 2.6 before snapping, which rounds to 3.
    Seconds(0.26);
    EXPECT_EQ(w.localPosition().x, 3);
}

TEST_F(TweenBasics, TweensOfEveryValueKind) {
    int whole = 0;
    Color colour = Color::black();
    Vector2 anchored{0, 0};
    double amount = 100;
    Tween::To([&] { return whole; }, [&](int v) { whole = v; }, 10, 1).SetEase(Ease::Linear);
    Tween::To([&] { return colour; }, [&](Color c) { colour = c; }, Color::white(), 1).SetEase(Ease::Linear);
    Tween::To([&] { return anchored; }, [&](Vector2 v) { anchored = v; }, Vector2{100, -50}, 1)
        .SetEase(Ease::Linear);
    Tween::To([&] { return amount; }, [&](double v) { amount = v; }, 160.0, 1).SetEase(Ease::Linear);
    // 17 frames, a fraction of 0.34: the integer is at 3.4 before rounding, anchored.y at -50 x
    // 0.34 = -17, and amount at 100 + 60 x 0.34 = 120.4.
    Seconds(0.34);
    EXPECT_EQ(whole, 3);  // rounded to the nearest whole number
    EXPECT_NEAR(colour.r, 0.34f, 1e-4);
    EXPECT_NEAR(anchored.y, -17, 1e-3);
    EXPECT_NEAR(amount, 120.4, 1e-3);
    Seconds(0.66);
    EXPECT_EQ(whole, 10);
    EXPECT_EQ(colour, Color::white());
    EXPECT_EQ(amount, 160.0);
}

TEST_F(TweenBasics, GameTimeStandsStillAtTimeScaleZeroWhileUnscaledTweensAndDelayedCallsRun) {
    Time::SetTimeScale(0);
    Number game, unscaled;
    bool called = false, gameTimeCall = false;
    game.To(1, 1).SetEase(Ease::Linear);
    unscaled.To(1, 1).SetEase(Ease::Linear).SetIgnoreTimeScale();
    // Delayed calls ignore the time scale by default; passing false as the last argument, as
    // below, ties the call to game time.
    Tween::DelayedCall(0.5f, [&] { called = true; });
    Tween::DelayedCall(
        0.5f, [&] { gameTimeCall = true; }, false);
    Seconds(0.5);
    EXPECT_EQ(game.v, 0);
    EXPECT_NEAR(unscaled.v, 0.5, 1e-4);
    EXPECT_TRUE(called);
    EXPECT_FALSE(gameTimeCall);
    // Half speed: 0.5 s of frames adds 0.25 s of game time. The game-time call, due at 0.5 s,
    // therefore needs both of the following stretches.
    Time::SetTimeScale(0.5f);
    Seconds(0.5);
    EXPECT_NEAR(game.v, 0.25, 1e-4);
    EXPECT_FALSE(gameTimeCall);
    Seconds(0.5);
    EXPECT_TRUE(gameTimeCall);
}

TEST_F(TweenBasics, ADelayedCallFiresAfterItsTimeAndOnce) {
    int calls = 0;
    Tween::DelayedCall(1, [&] { ++calls; });
    // 49 frames are 0.98 s, one step short of the delay; the fiftieth frame reaches it.
    Frames(49);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenBasics, KillWithOrWithoutCompleting) {
    Number completed, killed;
    std::vector<std::string> events;
    TweenHandle a = completed.To(10, 1).OnComplete([&] { events.push_back("a complete"); }).OnKill([&] {
        events.push_back("a kill");
    });
    TweenHandle b = killed.To(10, 1).OnComplete([&] { events.push_back("b complete"); }).OnKill([&] {
        events.push_back("b kill");
    });
    Seconds(0.2);
    const float midway = killed.v;
    // Completing first sets the end value and reports completion, then the kill. The plain kill
    // below leaves the value midway and reports only the kill.
    a.Kill(true);
    b.Kill();
    EXPECT_EQ(completed.v, 10);
    EXPECT_EQ(killed.v, midway);
    EXPECT_EQ(events, (std::vector<std::string>{"a complete", "a kill", "b kill"}));
    EXPECT_FALSE(a.IsActive());
    // Dead handles ignore everything.
    a.Kill(true);
    b.Complete();
    b.Restart();
    Seconds(0.5);
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(killed.v, midway);
}

TEST_F(TweenBasics, AnOldHandleNeverReachesTheTweenThatReusesItsRecord) {
    Number first, second;
    TweenHandle old = first.To(1, 0.1f);
    Seconds(0.2);  // done and recycled
    ASSERT_FALSE(old.IsActive());
    // The new tween may occupy the record the old handle pointed to, so a handle has to identify
    // the tween itself and not merely its slot.
    TweenHandle fresh = second.To(1, 1);
    old.Kill();
    old.Pause();
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_FALSE(old == fresh);
    // A handle that was never assigned accepts the same calls as a dead one and is inactive.
    TweenHandle none;
    none.Kill();
    EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenBasics, KillByTargetEndsEveryTweenOfThatObjectOnly) {
    Transform& card = NewTransform("Card");
    Transform& other = NewTransform("Other");
    int killed = 0;
    Tween::DoScale(card, 2, 1).OnKill([&] { ++killed; });
    Tween::DoMove(card, {5, 0, 0}, 1).OnKill([&] { ++killed; });
    SequenceHandle seq = Tween::Sequence();
    seq.Append(Tween::DoLocalMoveY(card, 3, 1)).Join(Tween::DoLocalMoveX(other, 3, 1));
    Tween::DoScale(other, 2, 1);
    Seconds(0.1);
    // Counts the scale, the move and the tween inside the sequence. Only the first two have a kill
    // callback, so killed is 2.
    EXPECT_EQ(Tween::Kill(card), 3);
    EXPECT_EQ(killed, 2);
    EXPECT_FALSE(Tween::IsTweening(card));
    EXPECT_TRUE(Tween::IsTweening(other));
    const Vector3 cardPosition = card.localPosition();
    Seconds(1);
    EXPECT_EQ(card.localPosition(), cardPosition);  // also the one inside the sequence stopped
    EXPECT_EQ(other.localScale(), Vector3(2, 2, 2));
    // The sequence outlives the loss of one child: the tween joined for the other object still
    // runs to its end.
    EXPECT_FLOAT_EQ(other.localPosition().x, 3);
}

TEST_F(TweenBasics, KillByTargetWithCompleteJumpsToTheEnd) {
    Transform& t = NewTransform();
    Tween::DoLocalMove(t, {4, 0, 0}, 1);
    Seconds(0.1);
    Tween::Kill(t, true);
    EXPECT_EQ(t.localPosition(), Vector3(4, 0, 0));
}

TEST_F(TweenBasics, KillAndControlById) {
    Number a, b;
    a.To(1, 1).SetId("count").SetEase(Ease::Linear);
    b.To(1, 1).SetId("other").SetEase(Ease::Linear);
    // Returns how many tweens carried the id. Paused before its first frame, the tween has not
    // moved from 0.
    EXPECT_EQ(Tween::Pause("count"), 1);
    Seconds(0.5);
    EXPECT_EQ(a.v, 0);
    EXPECT_EQ(Tween::Play("count"), 1);
    Seconds(0.5);
    EXPECT_NEAR(a.v, 0.5, 1e-4);
    EXPECT_EQ(Tween::Kill("count", true), 1);
    EXPECT_EQ(a.v, 1);
    EXPECT_EQ(Tween::Kill("nothing"), 0);
}

TEST_F(TweenBasics, ATweenOfADestroyedObjectDiesSilently) {
    GameObject& object = world.CreateObject("Doomed");
    Transform& t = object.transform();
    bool called = false;
    TweenHandle move =
        Tween::DoMove(t, {5, 5, 5}, 1).OnComplete([&] { called = true; }).OnKill([&] { called = true; });
    SequenceHandle seq = Tween::Sequence();
    seq.Append(Tween::DoScale(t, 3, 1));
    // A delayed call has no target object, so only the link ties its life to the object. The move
    // and the scale are tied through their transform.
    TweenHandle linked = Tween::DelayedCall(0.5f, [&] { called = true; }).SetLink(object);
    Seconds(0.1);
    Destroy(object);
    // Runs beyond every duration above, so a surviving tween would have reached a callback.
    // Neither completion nor kill may be reported for a destroyed object.
    Seconds(1.5);
    EXPECT_FALSE(called);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenBasics, PausePlayRestartRewindAndGoto) {
    Number value;
    int plays = 0;
    // Without auto-kill the finished tween stays in place, which the Rewind and Restart calls at
    // the end depend on.
    TweenHandle tween = value.To(10, 1).SetEase(Ease::Linear).SetAutoKill(false).OnPlay([&] { ++plays; });
    Seconds(0.3);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    Seconds(0.5);
    EXPECT_NEAR(value.v, 3, 1e-4);
    tween.TogglePause();
    Seconds(0.2);
    EXPECT_NEAR(value.v, 5, 1e-4);
    // Once for the first start and once for resuming after the pause.
    EXPECT_EQ(plays, 2);
    // Goto jumps to 0.9 s and leaves the tween paused. Playing on for 0.2 s then passes the end at
    // 1 s.
    tween.Goto(0.9f);
    EXPECT_NEAR(value.v, 9, 1e-4);
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    Seconds(0.2);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_TRUE(tween.IsActive());  // auto-kill off: it stays
    tween.Rewind();
    EXPECT_EQ(value.v, 0);
    tween.Restart();
    Seconds(0.5);
    EXPECT_NEAR(value.v, 5, 1e-4);
}

TEST_F(TweenBasics, CompletingAForeverYoyoShowsItsEndValue) {
    // The rocking of a building is completed before it falls: it jumps to the rocking's end pose.
    Transform& body = NewTransform();
    TweenHandle rocking =
        Tween::DoLocalRotate(body, {0, 0, 10}, 10).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
    // 3 s into the second 10 s cycle. A loop without end has no last cycle to finish, so
    // completing it takes the end value of a forward cycle, 10 degrees, even though it is running
    // back.
    Seconds(13);  // on its way back
    bool completed = false;
    rocking.OnComplete([&] { completed = true; });
    rocking.Kill(true);
    EXPECT_TRUE(completed);
    EXPECT_EQ(body.localRotation(), Quaternion::Euler(0, 0, 10));
}

TEST_F(TweenBasics, FullTurnVersusShortWayRotation) {
    Transform& coin = NewTransform("Coin");
    Transform& dial = NewTransform("Dial");
    // FastBeyond360 interpolates the angle itself, so 360 is a real turn although its end equals
    // the start. Fast takes the shorter arc: 350 is the same as -10, halfway -5.
    Tween::DoLocalRotate(coin, {0, 360, 0}, 2, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Tween::DoLocalRotate(dial, {0, 350, 0}, 2, RotateMode::Fast).SetEase(Ease::Linear);
    Seconds(1);
    EXPECT_EQ(coin.localRotation(), Quaternion::Euler(0, 180, 0));  // half of a full turn
    EXPECT_EQ(dial.localRotation(), Quaternion::Euler(0, -5, 0));   // half of the 10 degrees the short way
    Seconds(1);
    EXPECT_EQ(coin.localRotation(), Quaternion::identity());
    EXPECT_EQ(dial.localRotation(), Quaternion::Euler(0, -10, 0));
}

TEST_F(TweenBasics, ALookAtEndsFacingThePointAndTheNextTweenStraightensUp) {
    Transform& person = NewTransform("Person");
    const Vector3 vehicle{10, 5, 10};
    Tween::DoLookAt(person, vehicle, 0.5f).OnComplete([&person] {
        // The yaw is read when the look has finished, not when it is set up. Keeping only the yaw
        // removes the pitch towards the higher point, which levels the up vector.
        Tween::DoRotate(person, {0, person.eulerAngles().y, 0}, 0.5f);
    });
    Seconds(0.5);
    // The point's own vector serves as the direction only because the person stands at the origin.
    EXPECT_NEAR(Vector3::Angle(person.forward(), vehicle.normalized()), 0, 0.05f);
    // One frame more than 0.5 s, since the second tween is made in a callback and first advances
    // in the frame after.
    Seconds(0.52);
    EXPECT_NEAR(person.up().y, 1, 1e-4);
    EXPECT_NEAR(Vector3::Angle(person.forward(), Vector3(1, 0, 1)), 0, 0.05f);
}

TEST_F(TweenBasics, CallbacksMayStartAndKillTweensIncludingTheirOwn) {
    Number value, other, chained;
    TweenHandle otherTween = other.To(1, 1);
    int updates = 0;
    TweenHandle self;
    // The lambda captures the handle by reference, so self has to be declared before the tween is
    // made and assigned.
    self = value.To(1, 1).OnUpdate([&] {
        if (++updates == 3) {
            otherTween.Kill();
            self.Kill();  // itself, in the middle of its own update
            // Runs after the tween has killed itself and still uses the captures, so the callback
            // must not be destroyed while it is executing. KillAll then ends everything from
            // inside a completion callback.
            chained.To(5, 0.1f).OnComplete([&] { Tween::KillAll(); });
        }
    });
    Seconds(1);
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(otherTween.IsActive());
    EXPECT_EQ(chained.v, 5);

    // A tween that completes itself from its start callback, and one that restarts itself when it completes.
    Number restarted;
    int completions = 0;
    TweenHandle looping;
    looping = restarted.To(1, 0.1f).SetAutoKill(false).OnComplete([&] {
        // Restarts after the first and second completion only, which gives three in total.
        if (++completions < 3) looping.Restart();
    });
    TweenHandle jumper;
    Number jumped;
    jumper = jumped.To(7, 1).OnStart([&] { jumper.Complete(); });
    Seconds(1);
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(jumped.v, 7);
    EXPECT_FALSE(jumper.IsActive());
}

TEST_F(TweenBasics, AThrowingCallbackEndsItsTweenAndNoOther) {
    LogCapture errors;
    // Raises the threshold that LogCapture set to warnings, so the message found below was logged
    // at least as an error. LogCapture restores the earlier threshold when it goes.
    engine::Log::SetThreshold(engine::LogLevel::Error);
    Number bad, good;
    bad.To(1, 1).OnUpdate([] { throw std::runtime_error("boom"); });
    good.To(1, 1).SetEase(Ease::Linear);
    Seconds(1);
    EXPECT_TRUE(errors.Contains("boom"));
    EXPECT_EQ(good.v, 1);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenBasics, AnimationCurvesEaseTweensAndAnEmptyCurveEasesLinearly) {
    Number curved, empty;
    // Holds at 0 for the first half, then rises straight to 1.
    AnimationCurve late({Keyframe{0, 0, 0, 0}, Keyframe{0.5f, 0, 0, 2}, Keyframe{1, 1, 2, 0}});
    curved.To(10, 1).SetEase(late);
    empty.To(10, 1).SetEase(AnimationCurve());
    Seconds(0.5);
    EXPECT_NEAR(curved.v, 0, 1e-4);
    EXPECT_NEAR(empty.v, 5, 1e-4);
    Seconds(0.24);
    EXPECT_NEAR(curved.v, 4.8f, 1e-3);  // the second half is a straight line
    Seconds(0.26);
    EXPECT_EQ(curved.v, 10);
}

TEST_F(TweenBasics, HandlesOutliveTheirWorld) {
    TweenHandle handle;
    {
        World other;
        // Declared after the world and so destroyed before it: tearing the world down must not
        // call the tween's accessors.
        Number value;
        handle = value.To(1, 1);
        EXPECT_TRUE(handle.IsActive());
    }
    // The inner world is gone, so the fixture's own world is made current again before the handle
    // is queried.
    world.MakeCurrent();
    EXPECT_FALSE(handle.IsActive());
    // Completing would write to a Number that no longer exists; a dead handle ignores the call.
    handle.Kill(true);
}

TEST_F(TweenBasics, QueriesOnAWorldWithoutTweensAreEmpty) {
    Transform& t = NewTransform();
    EXPECT_EQ(Tween::Kill(t), 0);
    EXPECT_FALSE(Tween::IsTweening(t));
    // The tween system is added with the first tween, so code that only queries or kills leaves
    // the world without one.
    EXPECT_EQ(world.GetSubsystem<TweenSystem>(), nullptr);  // asking does not install anything
}

TEST_F(TweenBasics, TheFirstTweenMayBeMadeInsideAnotherSubsystemsHook) {
    // A subsystem (input, UI) whose hook makes the world's first tween, which adds the tween system while the
    // world is walking its subsystems.
    struct Clicks : Subsystem {
        Number* number = nullptr;
        bool done = false;
        void PreFrame() override {
            if (done) return;
            done = true;
            number->To(1, 0.1f).SetEase(Ease::Linear);
        }
    };
    struct Later : Subsystem {};
    Number number;
    world.AddSubsystem<Clicks>().number = &number;
    // It does nothing itself, but gives the walk something left to visit after the list of
    // subsystems has grown.
    world.AddSubsystem<Later>();  // walked after the hook that adds a subsystem
    // Five frames cover the 0.1 s tween; the other two allow for the frame in which it is made and
    // for rounding.
    Frames(7);
    EXPECT_NE(world.GetSubsystem<TweenSystem>(), nullptr);
    EXPECT_EQ(number.v, 1);
}
