/*
 * Checks what happens when a person is activated: a random clip is chosen, and with Randomize set
 * one random body shows and the scale grows from 0 to 1.5 within half a second, overshooting on
 * the way. Bystander does its setup while the root is inactive, so SetActive(true) is the moment
 * when the choice is made and the scale drops to zero. Where variety is counted, the tests seed
 * engine::Random before building a person, so that their results repeat.
 */
#include <gtest/gtest.h>

#include <set>

#include "demolition/PuppetFixture.h"
#include "demolition/RandomizeCharacter.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"

using namespace demolition_test;

namespace {

struct Bystander : PuppetWorld {
    engine::GameObject* root = nullptr;
    RandomizeCharacter* randomizer = nullptr;
    engine::Animator* animator = nullptr;
    std::vector<engine::GameObject*> bodies;

    explicit Bystander(bool randomize) {
        States({"Idle", "Laughter", "Angry", "Disappointed"}, 2);
        root = &world.CreateObject("Person");
        root->SetActive(false);
        animator = &root->AddComponent<engine::Animator>();
        animator->controller = &controller;
        randomizer = &root->AddComponent<RandomizeCharacter>();
        randomizer->Randomize = randomize;
        randomizer->Animator = animator;
        // Each clip bears the name of its state, so the current state's name tells which clip was
        // chosen.
        for (const auto& clip : clips) randomizer->Animations.push_back(clip.get());
        for (const char* name : {"Body_A", "Body_B", "Body_C"}) {
            bodies.push_back(&world.CreateObject(name, &root->transform()));
            bodies.back()->SetActive(false);
            randomizer->Characters.push_back(bodies.back());
        }
        root->SetActive(true);
    }
    int ActiveBodies() const {
        int active = 0;
        for (const engine::GameObject* body : bodies) active += body->activeSelf();
        return active;
    }
};

TEST(RandomizeCharacterTest, ShowsOneRandomBodyWithARandomClipAndPopsItToOneAndAHalf) {
    std::set<std::string> states;
    std::set<int> picked;
    // Enough seeds that all three bodies and all four clips turn up at least once, as the set
    // sizes below demand.
    for (int seed = 0; seed < 24; ++seed) {
        engine::Random::InitState(seed);
        Bystander person(true);
        EXPECT_EQ(person.ActiveBodies(), 1);
        for (int i = 0; i < 3; ++i) {
            if (person.bodies[static_cast<std::size_t>(i)]->activeSelf()) picked.insert(i);
        }
        states.insert(person.animator->GetCurrentStateName());
        EXPECT_EQ(person.root->transform().localScale().x, 0);
        person.Seconds(0.5);
        EXPECT_NEAR(person.root->transform().localScale().y, 1.5f, 1e-4f);
    }
    EXPECT_EQ(picked.size(), 3u);
    EXPECT_EQ(states.size(), 4u);
}

TEST(RandomizeCharacterTest, TheScaleOvershootsOnTheWayAsAnElasticEaseDoes) {
    Bystander person(true);
    float largest = 0;
    // 25 steps of 0.02 s cover the whole half second of the pop.
    for (int i = 0; i < 25; ++i) {
        person.Step();
        largest = std::max(largest, person.root->transform().localScale().x);
    }
    EXPECT_GT(largest, 1.5f);
}

TEST(RandomizeCharacterTest, WithoutRandomizeNoBodyIsShownButTheClipIsStillChosen) {
    std::set<std::string> states;
    for (int seed = 0; seed < 16; ++seed) {
        engine::Random::InitState(seed);
        Bystander person(false);
        EXPECT_EQ(person.ActiveBodies(), 0);
        states.insert(person.animator->GetCurrentStateName());
    }
    EXPECT_GT(states.size(), 1u);
}

TEST(RandomizeCharacterTest, ShowingThePersonAgainStartsThePopAfresh) {
    Bystander person(true);
    person.Seconds(0.3);
    person.root->SetActive(false);
    person.root->SetActive(true);
    EXPECT_EQ(person.root->transform().localScale().x, 0);
    // A full half second again: the 0.3 s spent before the person was hidden do not count towards
    // the new pop.
    person.Seconds(0.5);
    EXPECT_NEAR(person.root->transform().localScale().x, 1.5f, 1e-4f);
}

}  // namespace
