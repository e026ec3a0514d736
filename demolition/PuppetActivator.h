#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class PuppetBehaviour;
struct Collision;
struct RaycastHit;
}  // namespace engine

// Knocks a person off its feet: the vehicle or a piece of building hitting it hard enough, or the floor under it
// giving way (checked once the level has settled, a few seconds after the person starts).
class PuppetActivator : public engine::Behaviour {
public:
    // Game seconds from the start until the ground probe runs: people placed on rubble or roofs settle first.
    static constexpr float kStartDelaySeconds = 3;
    // The layers of people's bodies (standing, and limp), which the ground probe looks through.
    static constexpr const char* kPeopleLayer = "Puppet";
    static constexpr const char* kLimpLayer = "Ragdoll";

    engine::Ref<engine::PuppetBehaviour> _puppetBehaviour;
    std::vector<std::string> _Tags{"Player", "Destructible"};
    float _ImpactThreshold = 1;  // relative speed, metres a second
    float _RayDist = 2;
    bool _hasGround = false;
    engine::Vector3 _rayOffset{0, 0.1f, 0};
    bool m_initialized = false;

    void OnCollisionEnter(const engine::Collision& collision) override;
    // The ground probe of one physics step (also what FixedUpdate runs once initialised).
    void ProbeGround();

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    engine::Routine InitializeRoutine();
    bool TagListed(const std::string& tag) const;
    bool HitsMoreThanItself(engine::Vector3 origin);
    bool GroundMayHaveChanged() const;
    engine::NotCopied<std::vector<engine::RaycastHit>> _hits;
};
