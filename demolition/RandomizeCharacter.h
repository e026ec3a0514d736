#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AnimationClip;
class Animator;
class GameObject;
}  // namespace engine

// Gives a person one of its alternative bodies and a random animation as it appears, and pops it into view.
class RandomizeCharacter : public engine::Behaviour {
public:
    static constexpr float kShownScale = 1.5f;
    static constexpr float kPopSeconds = 0.5f;

    bool Randomize = true;
    engine::Ref<engine::Animator> Animator;
    std::vector<engine::AnimationClip*> Animations;
    std::vector<engine::Ref<engine::GameObject>> Characters;  // all inactive in the template

protected:
    void OnEnable() override;

private:
    void ChooseBody();
    void ChooseAnimation();
};
