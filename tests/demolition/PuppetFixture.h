#pragma once
// People in a small demolition world: a standing person with its activator, a seated one on a bench, and an
// animator controller whose states are the reactions.
#include <memory>
#include <string>
#include <vector>

#include "demolition/DemolitionFixture.h"
#include "demolition/PuppetActivator.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/PuppetBehaviour.h"
#include "engine/ragdoll/RagdollController.h"
#include "support/PersonRig.h"

namespace demolition_test {

struct PuppetWorld : DemolitionWorld {
    // A looping clip of `seconds` that only names itself (the states' poses do not matter here).
    std::vector<std::unique_ptr<engine::AnimationClip>> clips;
    engine::AnimationClip* Clip(const std::string& name, float seconds) {
        auto clip = std::make_unique<engine::AnimationClip>();
        clip->name = name;
        clip->length = seconds;
        clip->loop = true;
        clips.push_back(std::move(clip));
        return clips.back().get();
    }
    // One state per name, each with a clip of that name lasting `seconds`.
    engine::AnimatorController controller;
    void States(const std::vector<std::string>& names, float seconds) {
        for (const std::string& name : names) controller.states.push_back({name, Clip(name, seconds), 1, {}});
    }

    test_support::PersonRig Person(engine::Vector3 at, test_support::PersonOptions options = {}) {
        test_support::PersonRig person = test_support::MakePerson(world, at, options);
        if (person.animator) person.animator->controller = &controller;
        return person;
    }

    // A body of `tag` that hits `activator` at `speed`.
    void Hit(PuppetActivator& activator, const std::string& tag, float speed) {
        engine::GameObject& other = world.CreateObject("Hitter");
        other.tag = tag;
        engine::Collision hit;
        hit.gameObject = &other;
        hit.transform = &other.transform();
        hit.relativeVelocity = {0, 0, -speed};
        activator.OnCollisionEnter(hit);
    }
};

}  // namespace demolition_test
