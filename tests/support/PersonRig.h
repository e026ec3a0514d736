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

// Feet at `position`; with `animated`, an animator on the model (its controller left to the test).
PersonRig MakePerson(engine::World& world, engine::Vector3 position, bool animated = false);

}  // namespace test_support
