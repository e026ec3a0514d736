#pragma once
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
class Rigidbody;
struct Collision;
}  // namespace engine
namespace Keel::Configurations {
class GameConfig;
}
class CollisionObject;
class VehicleController;

// The vehicle's contact with the world: the blade (and body) damage breakable buildings when they hit them and
// again every so often while they keep pushing, and an electric shock throws the vehicle aside.
//
// A blade contact reaches the handlers twice, through the blade's relay and through the body's own contact
// calls; each contact is taken once per physics step.
class VehicleInteraction : public engine::Behaviour {
public:
    Keel::Configurations::GameConfig* _gameConfigsA = nullptr;
    Keel::Configurations::GameConfig* _gameConfigsB = nullptr;
    engine::Ref<CollisionObject> _BladeCollision;

    // Impact damage, fixed when the component is created from the power level.
    float damage() const { return _damage; }
    float stayDamageTime() const { return _stayDamageTime; }
    bool throwing() const { return _tweenStarted; }

    void OnElectrocuted(engine::Vector3 _Direction);
    // "OnElectrocuted", sent by name with the offset from what shocked it.
    bool HandleMessage(std::string_view message, const engine::Vector3& argument) override;
    using engine::Behaviour::HandleMessage;
    // Adds an impulse to the vehicle's body.
    void ApplyForce(engine::Vector3 force);

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Handled contacts of the current physics step: this side's collider and the other one.
    struct StepContacts {
        std::int64_t step = -1;
        std::vector<std::pair<const engine::Collider*, const engine::Collider*>> pairs;
    };
    static bool FirstTimeThisStep(StepContacts& handled, const engine::Collision& collision);
    const Keel::Configurations::GameConfig& Tuning() const;

    const Keel::Configurations::GameConfig* _gameConfigs = nullptr;
    engine::Ref<VehicleController> _vehicleController;
    engine::Ref<engine::Rigidbody> _rigidBody;
    float _damage = 0;
    float _stayDamageTime = 0;
    bool _tweenStarted = false;
    engine::NotCopied<StepContacts> _entered, _stayed;
    engine::NotCopied<bool> _subscribed;
};
