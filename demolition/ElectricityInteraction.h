#pragma once
#include <vector>

#include "demolition/InteractionBase.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class ParticleSystem;
}  // namespace engine

// The vehicle's shock: a zap on a fresh audio source, and the sparks and arcs under `EffectsParent` crawl over
// the machine.
class ElectricityInteraction : public InteractionBase {
public:
    // How long the audio source made for the clip lives.
    static constexpr float kAudioSeconds = 3;

    Enums::Interaction InteractionType = Enums::Interaction::None;
    engine::Ref<engine::GameObject> EffectsParent;
    std::vector<engine::Ref<engine::ParticleSystem>> Effects;
    float Duration = 3;
    engine::AudioClip* Clip = nullptr;

    void RegisterEvents() override;
    void UnregisterEvents() override;
    void OnInteraction(Enums::Interaction _Interaction) override;

private:
    engine::Routine InteractionRoutine();
    engine::Routine RemoveLater(engine::Ref<engine::AudioSource> source);
    engine::NotCopied<bool> _registered;
};
