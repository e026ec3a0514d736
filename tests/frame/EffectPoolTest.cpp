/*
 * Checks how EffectPool lends out copies of an effect template and takes them back, in a small
 * world stepped by hand. The fixture builds one inactive template; the tests get copies through
 * Take, give them back with Return or ReturnWhenDone, and judge the result by idle and active
 * counts, object addresses and handles. Time passes only through Frames, so a timed expectation
 * comes down to a number of 0.02 s steps.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "frame/ResourcePool/EffectPool.h"
#include "frame/ResourcePool/PoolManager.h"

using namespace Keel::ResourcePool;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Quaternion;
using engine::Vector3;

namespace {

// A spark-like effect template: one burst of short-lived particles and a child line, kept in the world inactive
// as the hazards' templates are kept out of play.
class EffectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.CreateObject("Pools").AddComponent<PoolManager>();
        effect = &world.CreateObject("Sparks");
        effect->transform().SetLocalScale({2, 2, 2});
        ParticleSystem& particles = effect->AddComponent<ParticleSystem>();
        // Activating a copy must not start it: Play starts the particles itself, and a copy that
        // was merely taken is expected not to be playing.
        particles.playOnAwake = false;
        particles.duration = 0.1f;
        particles.startLifetime = {0.2f, 0.2f};
        particles.bursts.push_back({0, 5});
        world.CreateObject("Arc", &effect->transform()).AddComponent<engine::LineRenderer>();
        effect->SetActive(false);
    }
    // The pool is reached through static calls, so it is emptied here, while the world member that
    // holds its copies still exists.
    void TearDown() override { EffectPool::DestroyAll(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Frame(0.02);
    }
    // Take hands the copy over inactive, like its template, so it is switched on here before its
    // particles are started.
    GameObject& Play(Vector3 at) {
        GameObject& copy = EffectPool::Take(*effect, at, Quaternion::identity());
        copy.SetActive(true);
        copy.GetComponent<ParticleSystem>()->Play(true);
        return copy;
    }

    engine::World world;
    GameObject* effect = nullptr;
};

TEST_F(EffectPoolTest, AReturnedCopyIsHandedOutAgainInsteadOfANewOne) {
    GameObject& first = Play({1, 0, 0});
    EffectPool::Return(first);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_EQ(EffectPool::IdleCount(*effect), 1u);

    GameObject& second = Play({2, 0, 0});
    EXPECT_EQ(&second, &first);
    EXPECT_EQ(EffectPool::IdleCount(*effect), 0u);
    EXPECT_EQ(EffectPool::ActiveCount(*effect), 1u);
    // Two at once need two copies.
    EXPECT_NE(&Play({3, 0, 0}), &first);
}

TEST_F(EffectPoolTest, ACopyGoesBackWhenNothingOfItShowsAndNotBefore) {
    GameObject& copy = Play({0, 0, 0});
    EffectPool::ReturnWhenDone(copy, 5);
    Frames(5);  // 0.1 s: the particles are in the air
    EXPECT_TRUE(copy.activeSelf());
    // Two positions make the line visible. It keeps the copy out although the particles, emitted
    // by 0.1 s and living 0.2 s, are gone by about 0.3 s.
    copy.transform().Find("Arc")->gameObject().GetComponent<engine::LineRenderer>()->SetPositionCount(2);
    Frames(15);  // 0.4 s: the particles are gone, the line still shows
    EXPECT_TRUE(copy.activeSelf());
    copy.transform().Find("Arc")->gameObject().GetComponent<engine::LineRenderer>()->SetPositionCount(0);
    Frames(1);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(EffectPool::IdleCount(*effect), 1u);
}

TEST_F(EffectPoolTest, ACopyGoesBackAtItsLatestTimeEvenWhileItShows) {
    GameObject& copy = Play({0, 0, 0});
    // A looping system does not finish by itself, which leaves the 0.5 s limit as the reason to go
    // back. That limit falls on frame 25, so the checks sit at frames 24 (0.48 s) and 26 (0.52 s),
    // clear of rounding.
    copy.GetComponent<ParticleSystem>()->looping = true;
    EffectPool::ReturnWhenDone(copy, 0.5f);
    Frames(24);
    EXPECT_TRUE(copy.activeSelf());
    Frames(2);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(copy.GetComponent<ParticleSystem>()->particleCount(), 0);  // nothing left over for its next use
}

TEST_F(EffectPoolTest, AReusedCopyLooksAsAFreshCopyWould) {
    GameObject& used = Play({1, 0, 0});
    // Scale, parent and particles are all disturbed, since switching the copy off and on would
    // carry them into its next use.
    used.transform().SetLocalScale({9, 9, 9});
    GameObject& rider = world.CreateObject("Body");
    rider.transform().SetLocalPosition({4, 0, 0});
    used.transform().SetParent(&rider.transform(), true);
    Frames(3);
    EffectPool::Return(used);

    const Vector3 at{5, 1, -2};
    const Quaternion turned = Quaternion::Euler({0, 90, 0});
    GameObject& again = EffectPool::Take(*effect, at, turned);
    GameObject& fresh = world.Instantiate(*effect, at, turned);
    ASSERT_EQ(&again, &used);
    EXPECT_EQ(again.parentObject(), fresh.parentObject());
    EXPECT_EQ(again.activeSelf(), fresh.activeSelf());
    EXPECT_LT(Vector3::Distance(again.transform().position(), fresh.transform().position()), 1e-5f);
    EXPECT_TRUE(again.transform().rotation() == fresh.transform().rotation());
    EXPECT_EQ(again.transform().localScale(), fresh.transform().localScale());
    EXPECT_EQ(again.GetComponent<ParticleSystem>()->particleCount(), 0);
    EXPECT_FALSE(again.GetComponent<ParticleSystem>()->isPlaying());
}

TEST_F(EffectPoolTest, PrewarmedCopiesAreHandedOutWithoutMakingMore) {
    EffectPool::Prewarm(*effect, 3);
    ASSERT_EQ(EffectPool::IdleCount(*effect), 3u);
    std::size_t objectsBefore = 0;
    world.ForEachObject([&](GameObject&) { ++objectsBefore; });
    for (int i = 0; i < 3; ++i) Play({0, 0, static_cast<float>(i)});
    std::size_t objectsAfter = 0;
    world.ForEachObject([&](GameObject&) { ++objectsAfter; });
    EXPECT_EQ(objectsAfter, objectsBefore);
    EXPECT_EQ(EffectPool::IdleCount(*effect), 0u);
}

TEST_F(EffectPoolTest, ACopyWhoseTemplateIsGoneIsDestroyedRatherThanKept) {
    GameObject& copy = Play({0, 0, 0});
    engine::Ref<GameObject> handle = &copy;
    world.Destroy(*effect);
    // The frame lets the template's destruction take effect before the copy comes back.
    Frames(1);
    EffectPool::Return(copy);
    Frames(1);
    EXPECT_FALSE(handle);
}

TEST_F(EffectPoolTest, APoolLeftByItsTemplateTakesItsIdleCopiesWithIt) {
    EffectPool::Prewarm(*effect, 2);
    GameObject& copy = Play({0, 0, 0});
    EffectPool::Return(copy);
    engine::Ref<GameObject> idleCopy = &copy;
    // An idle copy hangs under its pool's container, so the parent is read after Return.
    engine::Ref<GameObject> oldContainer = &copy.transform().parent()->gameObject();
    // Another template comes (the next level's vehicle) and this one goes with its vehicle.
    GameObject& next = world.CreateObject("Sparks");
    next.AddComponent<ParticleSystem>().playOnAwake = false;
    next.SetActive(false);
    world.Destroy(*effect);
    Frames(1);
    // The request for a different template of the same name must get its own pool, and one frame
    // later the abandoned pool's container and copies are gone.
    EffectPool::Take(next, {0, 0, 0}, Quaternion::identity());
    Frames(1);
    EXPECT_FALSE(oldContainer);
    EXPECT_FALSE(idleCopy);
    EXPECT_EQ(EffectPool::ActiveCount(next), 1u);
}

}  // namespace
