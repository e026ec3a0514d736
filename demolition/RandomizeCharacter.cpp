/*
 * Sets up a character each time it is enabled: its scale drops to zero, one body is switched on if
 * asked for, one animation is played by name, and a half-second elastic tween brings it to its
 * shown scale. Empty lists and null entries are passed over.
 */
#include "demolition/RandomizeCharacter.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tween.h"

void RandomizeCharacter::OnEnable() {
    transform().SetLocalScale({0, 0, 0});
    // A tween still running from an earlier enabling would fight the new one over the scale.
    engine::Tween::Kill(transform());
    // The body comes first: the animator skips tracks of inactive objects when it applies the
    // pose.
    if (Randomize) ChooseBody();
    ChooseAnimation();
    engine::Tween::DoScale(transform(), kShownScale, kPopSeconds).SetEase(engine::Ease::InOutElastic);
}

// The other bodies are left as they are (inactive, as the template has them).
void RandomizeCharacter::ChooseBody() {
    if (Characters.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(Characters.size()));
    if (engine::GameObject* body = Characters[static_cast<std::size_t>(pick)].get()) body->SetActive(true);
}

void RandomizeCharacter::ChooseAnimation() {
    if (Animations.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(Animations.size()));
    const engine::AnimationClip* clip = Animations[static_cast<std::size_t>(pick)];
    // The clip's name is used as a state name, so the controller needs a state called the same.
    if (clip && Animator) Animator->Play(clip->Name());
}

REFLECT_COMPONENT(RandomizeCharacter, "RandomizeCharacter") {
    type.Field("Randomize", &RandomizeCharacter::Randomize)
        .Field("Animator", &RandomizeCharacter::Animator)
        .Field("Animations", &RandomizeCharacter::Animations)
        .Field("Characters", &RandomizeCharacter::Characters);
}
