/*
 * Checks tween sequences: how tweens, intervals, callbacks and nested sequences are placed on a
 * timeline, and how loops, kills and early completion treat them. Number gives a plain float to
 * tween, and Timeline logs callbacks with the frame they ran in. A sequence is filled first and
 * then driven by the fixture's Frames and Seconds at 0.02 s a frame, so expected frames and values
 * follow from the durations. A sequence can be filled only until it starts or goes into another
 * one, which several tests depend on.
 */
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;

namespace {

// Records what happened at which frame.
class Timeline {
public:
    explicit Timeline(World& world) : world_(world) {}
    // The returned function keeps a pointer to this Timeline, so the Timeline must live as long as
    // a tween can still call it.
    std::function<void()> Note(std::string what) {
        return [this, what] { events.push_back(what + "@" + std::to_string(world_.clock().frameCount)); };
    }
    std::vector<std::string> events;

private:
    World& world_;
};

struct Number {
    float v = 0;
    // The tween reads and writes v through this pointer, so the Number must stay in place while
    // the tween runs. With the linear default, the value shows directly how much of the tween has
    // passed.
    TweenHandle To(float end, float duration, Ease ease = Ease::Linear) {
        return Tween::To([this] { return v; }, [this](float x) { v = x; }, end, duration).SetEase(ease);
    }
};

}  // namespace

using Sequences = TweenFixture;

TEST_F(Sequences, TweensIntervalsAndCallbacksRunInTimelineOrder) {
    Timeline log(world);
    Number a, b, c;
    SequenceHandle seq = Tween::Sequence();
    // A takes 0 to 0.2 s and the interval lasts to 0.4 s. B starts there, and Join starts C with
    // it, so C ends at 0.5 s and B at 0.6 s. The callback inserted at 0.1 s adds no length. At
    // 0.02 s a frame these times are frames 10, 20, 25 and 30, with "mid" at 5.
    seq.Append(a.To(1, 0.2f).OnStart(log.Note("A start")).OnComplete(log.Note("A complete")))
        .AppendCallback(log.Note("c1"))
        .AppendInterval(0.2f)
        .Append(b.To(1, 0.2f).OnStart(log.Note("B start")).OnComplete(log.Note("B complete")))
        .Join(c.To(1, 0.1f).OnStart(log.Note("C start")).OnComplete(log.Note("C complete")))
        .InsertCallback(0.1f, log.Note("mid"))
        .OnComplete(log.Note("done"));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.6f);
    Frames(15);  // inside the interval
    EXPECT_EQ(a.v, 1);
    EXPECT_EQ(b.v, 0);
    Frames(20);
    EXPECT_EQ((std::vector<std::string>{"A start@1", "mid@5", "A complete@10", "c1@10", "B start@20",
                                        "C start@20", "C complete@25", "B complete@30", "done@30"}),
              log.events);
    EXPECT_EQ(b.v, 1);
    EXPECT_EQ(c.v, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(Sequences, EachTweenReadsItsStartWhenTheTimelineReachesIt) {
    // A pulse: up to 1.06 then back to where it was.
    Transform& card = NewTransform("Card");
    SequenceHandle boop = Tween::Sequence();
    // Both tweens are made while the scale is 1. Had the second read its start here, it would run
    // from 1 to 1 and the card would jump back.
    boop.Append(Tween::DoScale(card, 1.06f, 0.1f).SetEase(Ease::OutQuad))
        .Append(Tween::DoScale(card, 1.0f, 0.1f).SetEase(Ease::InQuad));
    Frames(5);
    EXPECT_NEAR(card.localScale().x, 1.06f, 1e-5);
    Frames(3);  // 0.06 s into the way back: InQuad(0.6) = 0.36
    EXPECT_NEAR(card.localScale().x, 1.06f - 0.06f * 0.36f, 1e-5);
    Frames(2);
    EXPECT_EQ(card.localScale(), Vector3(1, 1, 1));
}

TEST_F(Sequences, InsertAndPrependIntervalPlaceTweensInTime) {
    Number a, b;
    SequenceHandle seq = Tween::Sequence();
    // Append goes after the latest end, so a takes 0.5 to 1 s and b 1 to 1.5 s; the prepended
    // interval then moves both by 0.5 s. At 1.24 s a is 0.24 / 0.5 = 0.48 of the way, and at 1.74
    // s so is b.
    seq.Insert(0.5f, a.To(1, 0.5f)).Append(b.To(1, 0.5f)).PrependInterval(0.5f);
    EXPECT_FLOAT_EQ(seq.Duration(), 2.0f);
    Seconds(0.98);
    EXPECT_EQ(a.v, 0);
    Seconds(0.26);
    EXPECT_NEAR(a.v, 0.48f, 1e-4);
    Seconds(0.5);
    EXPECT_NEAR(b.v, 0.48f, 1e-4);
}

TEST_F(Sequences, ARestartingLoopReplaysTheSwingFromTheMiddle) {
    // The multiplier needle: +3 in 1 s, -3 in 2 s, back to 0 in 1 s, forever.
    Number needle;
    int cycles = 0;
    SequenceHandle swing = Tween::Sequence();
    swing.Append(needle.To(3, 1, Ease::OutQuad))
        .Append(needle.To(-3, 2, Ease::InOutQuad))
        .Append(needle.To(0, 1, Ease::InQuad))
        .InsertCallback(0, [&] { ++cycles; })
        .SetLoops(-1, LoopType::Restart);
    Seconds(1);
    EXPECT_NEAR(needle.v, 3, 1e-4);
    Seconds(2);
    EXPECT_NEAR(needle.v, -3, 1e-4);
    Seconds(1);
    EXPECT_NEAR(needle.v, 0, 1e-4);
    Seconds(0.5);
    EXPECT_NEAR(needle.v, 3 * 0.75f, 1e-4);  // OutQuad(0.5) of the first leg again
    Seconds(3.6);
    // 8.1 s have passed and a cycle takes 4 s, so the callback at time 0 has run at 0, 4 and 8 s.
    EXPECT_EQ(cycles, 3);
    EXPECT_TRUE(swing.IsPlaying());
}

TEST_F(Sequences, AYoyoSequenceRunsBackThroughItsTweens) {
    // A name board swinging 10 degrees either way about its view axis, back and forth.
    Transform& board = NewTransform("Board");
    SequenceHandle swing = Tween::Sequence();
    swing.Append(Tween::DoLocalRotate(board, {0, 0, 10}, 1).SetEase(Ease::Linear))
        .Append(Tween::DoLocalRotate(board, {0, 0, -10}, 1).SetEase(Ease::Linear))
        .SetLoops(-1, LoopType::Yoyo);
    Seconds(2);
    EXPECT_EQ(board.localRotation(), Quaternion::Euler(0, 0, -10));
    Seconds(0.5);  // on the way back through the second tween
    EXPECT_EQ(board.localRotation(), Quaternion::Euler(0, 0, 0));
    // This reaches 4 s, the end of the backward pass, where the board is back at its first start.
    // The next pass runs forwards again, so one second later it stands at +10.
    Seconds(1.5);
    EXPECT_EQ(board.localRotation(), Quaternion::identity());
    Seconds(1);
    EXPECT_EQ(board.localRotation(), Quaternion::Euler(0, 0, 10));
}

TEST_F(Sequences, KillingASequenceEndsItsTweensAndACallbackMayKillItsOwnSequence) {
    Number a, b;
    TweenHandle inner = a.To(1, 1);
    SequenceHandle seq = Tween::Sequence();
    seq.Append(inner);
    Seconds(0.5);
    EXPECT_TRUE(inner.IsInSequence());
    // Killing stops the inner tween where it is; the value is not moved to the end or back to the
    // start.
    seq.Kill();
    EXPECT_FALSE(inner.IsActive());
    const float stopped = a.v;
    Seconds(1);
    EXPECT_EQ(a.v, stopped);

    SequenceHandle self = Tween::Sequence();
    bool laterStarted = false;
    // The kill happens while the sequence is being updated, at 0.1 s. The tween behind the
    // callback must then not start, even if the same frame has time left for it.
    self.AppendInterval(0.1f).AppendCallback([&] { self.Kill(); }).Append(b.To(1, 1).OnStart([&] {
        laterStarted = true;
    }));
    Seconds(1);
    EXPECT_FALSE(laterStarted);
    EXPECT_EQ(b.v, 0);
}

TEST_F(Sequences, CompletingRunsInnerCallbacksOnlyWhenAsked) {
    for (bool withCallbacks : {false, true}) {
        Number a, b;
        int inner = 0, completed = 0;
        SequenceHandle seq = Tween::Sequence();
        seq.Append(a.To(1, 1)).AppendCallback([&] { ++inner; }).Append(b.To(2, 1)).OnComplete([&] {
            ++completed;
        });
        Seconds(0.2);
        // At 0.2 s the first tween is still running. Complete moves both tweens to their ends and
        // runs the sequence's own OnComplete either way; the flag decides only about the callback
        // between them.
        seq.Complete(withCallbacks);
        EXPECT_EQ(a.v, 1);
        EXPECT_EQ(b.v, 2);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(inner, withCallbacks ? 1 : 0);
        EXPECT_FALSE(seq.IsActive());
    }
}

TEST_F(Sequences, ATweenCannotJoinASequenceThatHasStarted) {
    LogCapture warnings;
    Number a, late;
    SequenceHandle seq = Tween::Sequence();
    seq.Append(a.To(1, 1));
    // One frame is enough to start the sequence, and from then on Append refuses with a warning
    // and leaves the tween to run alone.
    Frames(1);
    TweenHandle alone = late.To(1, 0.5f);
    seq.Append(alone);
    EXPECT_TRUE(warnings.Contains("before it starts"));
    EXPECT_FALSE(alone.IsInSequence());
    Seconds(0.5);
    EXPECT_EQ(late.v, 1);  // it ran by itself
}

TEST_F(Sequences, ASequenceCannotTakeItsOwnParent) {
    LogCapture warnings;
    Number a;
    SequenceHandle outer = Tween::Sequence();
    SequenceHandle inner = Tween::Sequence();
    outer.Append(inner);
    // Once inner is inside outer it takes nothing more, so this call and the next are refused. A
    // nested sequence has to be filled before it is appended.
    inner.Append(outer);  // would make a loop
    inner.Append(a.To(1, 1));
    EXPECT_FALSE(outer.IsInSequence());
    EXPECT_TRUE(warnings.Contains("before it goes into another"));
    // Appending a sequence to itself is refused as well, and outer still runs to its end.
    outer.Append(outer);
    Seconds(1);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_EQ(a.v, 1);  // the refused tween ran by itself
}

TEST_F(Sequences, SequencesNestAndEmptyOnesCompleteAtOnce) {
    Number a, b;
    SequenceHandle inner = Tween::Sequence();
    inner.Append(a.To(1, 0.2f)).Append(b.To(1, 0.2f));
    SequenceHandle outer = Tween::Sequence();
    bool done = false;
    // After the 0.1 s interval a takes 0.1 to 0.3 s and b 0.3 to 0.5 s, so at 0.3 s a is done and
    // b has not moved.
    outer.AppendInterval(0.1f).Append(inner).OnComplete([&] { done = true; });
    Seconds(0.3);
    EXPECT_EQ(a.v, 1);
    EXPECT_EQ(b.v, 0);
    Seconds(0.2);
    EXPECT_EQ(b.v, 1);
    EXPECT_TRUE(done);

    bool empty = false, atZero = false;
    // Neither sequence has any length, so the first frame both starts and completes them.
    Tween::Sequence().OnComplete([&] { empty = true; });
    Tween::Sequence().AppendCallback([&] { atZero = true; });
    Frames(1);
    EXPECT_TRUE(empty);
    EXPECT_TRUE(atZero);
}

TEST_F(Sequences, AShutterRunCallsBackWhenClosedAndWhenDoneAndAReplacedRunCallsNothing) {
    struct Shutter {
        Number upper, lower;
        SequenceHandle sequence;
        void Show(std::function<void()> onClose, std::function<void()> onComplete) {
            upper.v = 2000;
            lower.v = -2000;
            // Killing the old run first keeps its callbacks and tweens from working against the
            // new one. In the first call the handle is still empty, and the kill has no effect.
            sequence.Kill();
            sequence = Tween::Sequence();
            sequence.Append(upper.To(0, 0.4f)).Join(lower.To(0, 0.4f)).AppendInterval(2);
            // An empty function is never added, so passing nullptr means no callback.
            if (onClose) sequence.AppendCallback(onClose);
            sequence.Append(upper.To(2000, 0.4f)).Join(lower.To(-2000, 0.4f));
            if (onComplete) sequence.OnComplete(onComplete);
        }
    };
    Timeline log(world);
    Shutter shutter;
    shutter.Show(log.Note("first closed"), log.Note("first done"));
    Seconds(1);
    shutter.Show(log.Note("closed"), log.Note("done"));
    Seconds(0.4);
    EXPECT_EQ(shutter.upper.v, 0);
    Seconds(2.4);
    // The second run starts at 1 s, frame 50. It closes after 0.4 + 2 s, 120 frames later, and is
    // done 20 frames after that. The first run was killed at frame 50, before its own close at
    // 120, so it logs nothing.
    EXPECT_EQ((std::vector<std::string>{"closed@170", "done@190"}), log.events);
    EXPECT_EQ(shutter.lower.v, -2000);
    // A run without callbacks runs its full course too.
    shutter.Show(nullptr, nullptr);
    Seconds(2.8);
    EXPECT_EQ(shutter.upper.v, 2000);
}
