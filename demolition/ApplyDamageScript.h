#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
class Transform;
class WreckRigid;
struct Collision;
}  // namespace engine

// A part of a breakable thing (a loose beam, a hanging sign) that damages the fracture bodies it knocks into,
// except its own siblings. With --dev, Space breaks the part it sits on and sets it free.
class ApplyDamageScript : public engine::Behaviour {
public:
    // The test blow of the Space key.
    static constexpr float kTestDamage = 1000;
    static constexpr float kTestRadius = 0.5f;

    engine::Ref<engine::WreckRigid> rigid;
    engine::Ref<engine::Rigidbody> rigidbody;
    float damageValue = 50;
    engine::Ref<engine::Transform> damagePoint;  // kept with the part; nothing reads it
    float damageRadius = 2;

    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    void Start() override;
    void Update() override;
};
