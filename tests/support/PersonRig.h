#pragma once
// A person for ragdoll tests: a root with its standing capsule, a skeleton under "Model" with the bones the
// humanoid ragdoll layout names, a ragdoll controller and a puppet behaviour, built in code.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace engine {
class Animator;
class PuppetBehaviour;
class RagdollController;
class Rigidbody;
}  // namespace engine

namespace test_support {

struct PersonRig {
    engine::GameObject* root = nullptr;
    engine::GameObject* model = nullptr;
    engine::Rigidbody* standing = nullptr;
    engine::RagdollController* ragdoll = nullptr;
    engine::PuppetBehaviour* puppet = nullptr;
    engine::Animator* animator = nullptr;  // added only when asked

    engine::Transform& Bone(const char* name) const;
};

struct PersonOptions {
    bool animated = false;  // an animator on the model (its controller left to the test)
    bool standingBody = true;  // without, the capsule is there but no body (a seated person gets one when thrown)
};

// Feet at `position`.
PersonRig MakePerson(engine::World& world, engine::Vector3 position, PersonOptions options = {});
PersonRig MakePerson(engine::World& world, engine::Vector3 position, bool animated);

}  // namespace test_support
