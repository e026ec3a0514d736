#pragma once
#include <string>
#include <vector>

#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/fracture/WreckBomb.h"
#include "frame/Shared/IExplosive.h"
#include "frame/Shared/IInteractable.h"

namespace engine {
class AudioSource;
class Collider;
class GameObject;
class ParticleSystem;
struct Collision;
}  // namespace engine

// An explosive barrel. It is inert until a few seconds after the game starts; then a touch by the vehicle or by
// a piece of building, a hard knock, or a neighbour's blast sets it off: the barrel vanishes in a fireball, the
// props round it break, and after its delay the blast damages and throws what is in range and reaches the next
// barrels one after another.
//
// The barrel's model (`_BarrelObject`) must be a child: the barrel's own object carries on with the explosion.
class ExplosiveObject : public engine::WreckBomb, public IExplosive, public IInteractable {
public:
    // Seconds of game time from the game's start until it arms.
    static constexpr float kArmingSeconds = 3;
    // How long the explosion effect stays before it goes back to its pool (it is dark well before).
    static constexpr float kEffectSeconds = 5;
    // Blasts kept ready from the level's start (a chain of barrels goes off within a few seconds).
    static constexpr int kPrewarmedEffects = 4;
    // The wait between the colliders the chain reaction walks.
    static constexpr float kChainStepSeconds = 0.01f;

    engine::Ref<engine::ParticleSystem> _ParticleEffect;  // a template
    bool _Exploded = false;
    std::vector<std::string> _Tags{"Player", "Destructible"};
    std::vector<std::string> _IgnoreTags{"Untagged"};  // kept with the barrel; nothing reads it
    bool _AutoDetonate = true;                           // kept with the barrel; nothing reads it
    float _ImpactThreshold = 5;                          // relative speed, metres a second
    engine::Ref<engine::GameObject> _BarrelObject;
    engine::Ref<engine::AudioSource> _Audio;
    bool m_init = false;

    void OnStartGame();
    void OnExplode() override;
    void OnChainReaction() override;
    void Init() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // The clip plays when the explosion begins, not again when the blast lands.
    void PlayBlastSound() override {}
    void OnBodyDamaged(engine::WreckRigid& body, float amount) override;

private:
    engine::Routine ArmRoutine();
    engine::Routine ExplodeRoutine(float _Delay);
    bool Listening() const { return !_Exploded && m_init; }
    bool TagListed(const std::string& tag) const;
    void BreakAround(const std::vector<engine::Ref<engine::Collider>>& cols);
    void PlayEffect();
    engine::NotCopied<bool> _registered;
};
