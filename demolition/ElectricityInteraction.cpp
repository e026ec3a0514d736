/*
 * Listens to the interaction event between registering and unregistering, and answers its own
 * interaction type with sound and particles. Each answer runs as a routine that adds a temporary
 * audio source, hands its removal to a second routine and then starts the effects. A flag keeps
 * the subscription single.
 */
#include "demolition/ElectricityInteraction.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "frame/Events/Handler.h"
#include "frame/Events/Interaction.h"

using Keel::Events::Handler;

void ElectricityInteraction::RegisterEvents() {
    // Makes repeated calls harmless: a second subscription would play every shock twice.
    if (*_registered) return;
    *_registered = true;
    Interaction::OnInteraction += Handler(this, &ElectricityInteraction::OnInteraction);
}

void ElectricityInteraction::UnregisterEvents() {
    if (!*_registered) return;
    *_registered = false;
    Interaction::OnInteraction -= Handler(this, &ElectricityInteraction::OnInteraction);
}

void ElectricityInteraction::OnInteraction(Enums::Interaction _Interaction) {
    if (_Interaction == InteractionType) StartRoutine(InteractionRoutine());
}

engine::Routine ElectricityInteraction::InteractionRoutine() {
    // A source of its own for each shock, so overlapping zaps do not cut each other off.
    auto& source = gameObject().AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    source.PlayOneShot(Clip);
    // Removal runs on its own clock, so changing Duration does not shorten or prolong the sound.
    StartRoutine(RemoveLater(engine::Ref<engine::AudioSource>(&source)));
    // Switched on before the effects are played, since particle systems under an inactive parent
    // would not run.
    if (EffectsParent) EffectsParent->SetActive(true);
    for (const engine::Ref<engine::ParticleSystem>& effect : Effects) {
        if (effect) effect->Play(true);
    }
    co_await engine::WaitForSeconds(Duration);
}

engine::Routine ElectricityInteraction::RemoveLater(engine::Ref<engine::AudioSource> source) {
    co_await engine::WaitForSeconds(kAudioSeconds);
    // The source may already have gone along with its object.
    if (source) engine::Destroy(*source);
}

REFLECT_COMPONENT(ElectricityInteraction, "ElectricityInteraction") {
    type.Field("InteractionType", &ElectricityInteraction::InteractionType)
        .Field("EffectsParent", &ElectricityInteraction::EffectsParent)
        .Field("Effects", &ElectricityInteraction::Effects)
        .Field("Duration", &ElectricityInteraction::Duration)
        .Field("Clip", &ElectricityInteraction::Clip);
}
