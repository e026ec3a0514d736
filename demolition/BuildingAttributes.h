#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
class WreckRigid;
}  // namespace engine
struct MassInfo;

// Sets up the fracture body of a building or prop when it starts: a building takes its mass and strength from
// the level's row of the mass table (the strength variant from the player's A/B group) and stands still until
// disturbed; a prop breaks on the first damage.
class BuildingAttributes : public engine::Behaviour {
public:
    bool _isProp = false;
    engine::Ref<engine::WreckRigid> _wreckRigid;
    engine::Ref<engine::Rigidbody> _rigidBody;

    // The settings the body gets for a level row and A/B group (what Start applies).
    void Configure(const MassInfo& info, int abControls);
    // The activation threshold for a health: 50 below it, never below 0.
    static float ActivationThreshold(float health);

protected:
    void Start() override;
};
