#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "frame/Shared/IElectricity.h"
#include "frame/Shared/IInteractable.h"

namespace engine {
class Collider;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine

// An electricity box: whatever listed body comes into its trigger gets a shock. Everything in range is told
// "OnElectrocuted" (with its offset from the box) and what has a body is thrown away from the box, with sparks
// on it and on the box. With a delay the shock waits that long and then reaches every collider in range; with
// none it goes off at once and only for the listed tags. It has no state: every entering body sets it off.
class ElectricityBoxObject : public engine::Behaviour, public IElectricity, public IInteractable {
public:
    // How long the sparks, on the box and on a shocked body, stay before they go back to their pool (they are dark
    // well before).
    static constexpr float kEffectSeconds = 5;
    // How much larger the sparks on a shocked body are than the box's.
    static constexpr float kBodyEffectScale = 5;
    // Sparks kept ready from the level's start: a shock in a heap of rubble sparks on every piece in range, some
    // ninety at once.
    static constexpr int kPrewarmedEffects = 96;

    engine::Ref<engine::ParticleSystem> _ParticleEffect;  // a template
    float _Range = 5;
    float _Delay = 0.1f;
    float _ExplosionForce = 10;
    std::vector<std::string> _Tags{"Player", "Destructible"};

    void Electrocute() override;
    void OnElectrocuted() override {}
    void Init() override {}
    void OnTriggerEnter(engine::Collider& other) override;
    // The shock at once, for the listed tags only.
    void ProcessElectrocution();

protected:
    void Start() override;

private:
    engine::Routine ElectrocuteRoutine();
    bool TagListed(const std::string& tag) const;
    std::vector<engine::Ref<engine::Collider>> CollidersInRange() const;
    void SendShock(engine::Collider& collider) const;
    // Throws the collider's body, when its object has one; true when it did.
    bool Throw(engine::Collider& collider);
    void ThrowNow(engine::Rigidbody& body) const;
    engine::Routine ThrowAfterStep(engine::Ref<engine::Rigidbody> body);
    engine::GameObject* MakeEffect(engine::Vector3 at, engine::Quaternion rotation) const;
    // Sparks on a shocked body, larger, riding with it.
    engine::GameObject* PlayEffectOn(engine::Transform& on) const;
    void PlayBoxEffect() const;
};
