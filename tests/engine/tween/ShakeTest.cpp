/*
 * Checks shake and punch tweens by stepping a world in fixed 0.02 s frames and reading the moved
 * value back after a frame. Shakes draw on Random, so the tests seed it before making one and then
 * assert bounds, equality between runs or an exact return rather than particular positions. Trace
 * records the offsets of a run frame by frame, and LargestOffset reduces a stretch of them to one
 * number. The exact return to the start holds only once the frames stepped cover the tween's whole
 * duration.
 */
#include <algorithm>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;

namespace {

// The offset from `origin` at every frame of a run of `frames` frames.
std::vector<Vector3> Trace(TweenFixture& fixture, Transform& t, Vector3 origin, int frames,
                           const std::function<void()>& frame) {
    std::vector<Vector3> offsets;
    for (int i = 0; i < frames; ++i) {
        // The frame runs before the sample is taken, so entry i holds the offset after i + 1
        // frames, at (i + 1) x 0.02 s.
        frame();
        offsets.push_back(t.position() - origin);
    }
    (void)fixture;
    return offsets;
}

float LargestOffset(const std::vector<Vector3>& offsets, std::size_t from, std::size_t to) {
    float largest = 0;
    for (std::size_t i = from; i < to; ++i) largest = std::max(largest, offsets[i].magnitude());
    return largest;
}

}  // namespace

using Shakes = TweenFixture;

TEST_F(Shakes, AShakeMovesWithinItsStrengthFadesOutAndEndsWhereItStarted) {
    Random::InitState(7);
    Transform& camera = NewTransform("Camera");
    const Vector3 origin{1, 2, 3};
    camera.SetPosition(origin);
    Tween::ShakePosition(camera, 1, 0.1f, 10, 90, false, true);
    auto offsets = Trace(*this, camera, origin, 50, [&] { Frames(1); });
    const float early = LargestOffset(offsets, 0, 10);
    // Entries 40 to 48 cover 0.82 to 0.98 s. Entry 49 is left out because the shake has ended
    // there and its offset is zero.
    const float late = LargestOffset(offsets, 40, 49);
    EXPECT_GT(early, 0.05f);
    EXPECT_LT(late, early * 0.5f);
    for (const Vector3& offset : offsets) {
        // The strength bounds each axis on its own: the length of the offset could reach 0.1 x
        // sqrt(3), about 0.173, without breaking this rule.
        EXPECT_LE(std::max({std::fabs(offset.x), std::fabs(offset.y), std::fabs(offset.z)}), 0.1f + 1e-5f);
    }
    EXPECT_EQ(camera.position(), origin);
}

TEST_F(Shakes, TheSameSeedShakesTheSameWay) {
    auto run = [this](std::uint32_t seed) {
        Random::InitState(seed);
        Transform& t = NewTransform();
        Tween::ShakePosition(t, 0.5f, 1);
        // Twenty frames are 0.4 s of a 0.5 s shake, so the previous transform is still shaking
        // when the next run begins. That must not change what a seed gives.
        return Trace(*this, t, Vector3::zero(), 20, [&] { Frames(1); });
    };
    const auto first = run(42), again = run(42), other = run(43);
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(ExactlyEqual(first[i], again[i])) << i;
    EXPECT_FALSE(ExactlyEqual(first[3], other[3]));
}

TEST_F(Shakes, PerAxisStrengthAndNoRandomnessKeepTheSwingsOnTheirAxes) {
    Random::InitState(3);
    Transform& flat = NewTransform("Flat");
    Tween::ShakePosition(flat, 1, Vector3{1, 1, 0});
    Transform& line = NewTransform("Line");
    Tween::ShakePosition(line, 1, 1, 10, 0, false, false);
    Vector3 firstSwing;
    for (int i = 0; i < 49; ++i) {
        Frames(1);
        EXPECT_EQ(flat.position().z, 0);
        const Vector3 offset = line.position();
        // Taken once, from the first offset that is not zero. With its unit vector, the length of
        // the cross product is the offset's distance from the swing's line, however large the
        // swing.
        if (firstSwing.sqrMagnitude() == 0) firstSwing = offset;
        // Straight back and forth: every offset lies on the first swing's line.
        EXPECT_LT(Vector3::Cross(offset, firstSwing.normalized()).magnitude(), 1e-4f) << i;
    }
}

TEST_F(Shakes, SnappingShakesByWholeUnits) {
    Random::InitState(11);
    Transform& t = NewTransform();
    t.SetPosition({10, 10, 10});
    Tween::ShakePosition(t, 1, 5, 10, 90, true);
    for (int i = 0; i < 50; ++i) {
        Frames(1);
        const Vector3 p = t.position();
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.z, std::round(p.z));
    }
}

TEST_F(Shakes, ACameraShakeSettlesBackOnItsOffsetAndARestartCutsTheFirstShake) {
    Random::InitState(5);
    Transform& rig = NewTransform("Rig");
    const Vector3 original{0, 3, -6};
    rig.SetLocalPosition(original);
    SequenceHandle shake;
    auto Shake = [&] {
        // Ends the running shake without completing it, so the rig stays at its current offset. On
        // the first call the handle is still empty.
        shake.Kill();
        shake = Tween::Sequence();
        // The move aims at the fixed original position, because a restarted shake begins and ends
        // at the offset where the first one was cut off.
        shake.Append(Tween::ShakePosition(rig, 1, 0.1f, 10, 90, false, true))
            .Append(Tween::DoLocalMove(rig, original, 0.5f).SetEase(Ease::OutQuad));
    };
    Shake();
    Seconds(0.2);
    const Vector3 cutOff = rig.localPosition();
    EXPECT_NE(cutOff, original);
    Shake();  // a new report 0.2 s later: starts from the camera's current offset
    Frames(1);
    // One frame into the new shake the rig is at most 0.1 per axis from the cut-off point, about
    // 0.173 in length, so 0.18 leaves a little room.
    EXPECT_LT(Vector3::Distance(rig.localPosition(), cutOff), 0.1f * 1.8f);
    Seconds(1.5);
    EXPECT_EQ(rig.localPosition(), original);
    EXPECT_FALSE(shake.IsActive());
}

TEST_F(Shakes, APunchSwingsOutBackPastTheStartAndSettles) {
    // One vibration: out to the punch and straight back.
    Transform& icon = NewTransform("Icon");
    Tween::PunchScale(icon, {0.1f, 0.1f, 0.1f}, 0.1f, 1, 1);
    Frames(2);  // 0.04 of 0.1 s: 80 % of the way out
    EXPECT_NEAR(icon.localScale().x, 1.08f, 1e-4);
    Frames(1);
    EXPECT_NEAR(icon.localScale().x, 1.08f, 1e-4);  // 0.06: on the way back
    Frames(2);
    EXPECT_EQ(icon.localScale(), Vector3(1, 1, 1));

    // Several swings, each smaller, the backward ones scaled by the elasticity.
    Transform& body = NewTransform("Body");
    Tween::PunchPosition(body, {0, 1, 0}, 1, 10, 0.5f);
    float highest = 0, lowest = 0;
    for (int i = 0; i < 50; ++i) {
        Frames(1);
        highest = std::max(highest, body.localPosition().y);
        lowest = std::min(lowest, body.localPosition().y);
    }
    EXPECT_NEAR(highest, 1, 1e-4);
    // Elasticity 0.5 limits the backward swings to half the punch of 1, hence a lowest point
    // between -0.3 and -0.5.
    EXPECT_LT(lowest, -0.3f);
    EXPECT_GT(lowest, -0.5f - 1e-4f);
    EXPECT_EQ(body.localPosition(), Vector3::zero());
}

TEST_F(Shakes, ShakesAndPunchesOfRotationsAndScalesReturnToTheirStart) {
    Random::InitState(9);
    Transform& t = NewTransform();
    t.SetLocalRotation(Quaternion::Euler(0, 30, 0));
    t.SetLocalScale({2, 2, 2});
    Tween::ShakeRotation(t, 0.5f, 20);
    Tween::ShakeScale(t, 0.5f, 0.3f);
    Frames(10);
    EXPECT_NE(t.localRotation(), Quaternion::Euler(0, 30, 0));
    Frames(15);
    EXPECT_EQ(t.localRotation(), Quaternion::Euler(0, 30, 0));
    EXPECT_EQ(t.localScale(), Vector3(2, 2, 2));
    Tween::PunchRotation(t, {0, 0, 15}, 0.3f);
    Frames(16);
    EXPECT_EQ(t.localRotation(), Quaternion::Euler(0, 30, 0));
}

TEST_F(Shakes, AnyVectorCanBeShakenOrPunched) {
    Random::InitState(1);
    Vector3 anchored{100, 200, 0};
    // Both accessors work on the local by reference, so it has to live as long as the shake does.
    Tween::ShakeVector([&] { return anchored; }, [&](Vector3 v) { anchored = v; }, 0.5f, Vector3{10, 10, 0});
    Frames(5);
    EXPECT_NE(anchored, Vector3(100, 200, 0));
    Frames(20);
    EXPECT_EQ(anchored, Vector3(100, 200, 0));
    Vector3 size{50, 50, 0};
    Tween::PunchVector([&] { return size; }, [&](Vector3 v) { size = v; }, Vector3{5, 5, 0}, 0.2f);
    Frames(11);
    EXPECT_EQ(size, Vector3(50, 50, 0));
}
