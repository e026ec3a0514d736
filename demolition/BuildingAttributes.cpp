/*
 * Prepares a fracture body for its role as the level starts. Start finds the components, asks for
 * the current level and hands its mass row and the A/B group to Configure, which sets the strength
 * by role, then the settings common to both roles, and finally initializes the body.
 */
#include "demolition/BuildingAttributes.h"

#include <algorithm>

#include "data/MassDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/fracture/WreckRigid.h"
#include "engine/physics/Rigidbody.h"
#include "frame/Configurations/Configs.h"
#include "frame/Events/EventManager.h"
#include "services/MaxAbTestConfigsManager.h"

using Keel::Configurations::Configs;

namespace {
// Drag that holds a whole building still; its pieces are bodies of their own.
constexpr float kStandingDrag = 999;
}  // namespace

// A health of 120 activates at 70; a health of 30 would give -20 and is held at 0.
float BuildingAttributes::ActivationThreshold(float health) { return std::max(0.0f, health - 50); }

void BuildingAttributes::Start() {
    _wreckRigid = GetComponent<engine::WreckRigid>();
    _rigidBody = GetComponent<engine::Rigidbody>();
    const int level = Keel::Events::EventManager::DoFireGetCurrentLevelEvent();
    const MassInfo info = Configs::MassDatabase->GetMassInfo(level);
    Configure(info, MaxAbTestConfigsManager::AbControls());
}

void BuildingAttributes::Configure(const MassInfo& info, int abControls) {
    engine::WreckRigid* wreck = _wreckRigid.get();
    // The references must be found before this call: without a fracture body nothing is set, while
    // a missing rigidbody skips only the mass and drag.
    if (!wreck) return;
    if (_isProp) {
        wreck->maxDamage = 1;
        wreck->activationDamage = 1;
    } else {
        // Group 0 plays with HealthA, and every other group with HealthB.
        const float health = abControls != 0 ? info.HealthB : info.HealthA;
        // A level without a row in the table keeps the template's own mass and strength rather than
        // becoming weightless or breaking at a touch.
        if (engine::Rigidbody* body = _rigidBody.get()) {
            if (info.Mass > 0) body->SetMass(info.Mass);
            // Set even when the level has no row, so a building that keeps its template mass is
            // held still too.
            body->SetDrag(kStandingDrag);
        }
        wreck->simulationType = engine::WreckSimulation::Sleeping;
        wreck->massSource = engine::WreckMassSource::RigidBody;
        wreck->demolitionType = engine::WreckDemolition::Runtime;
        if (health > 0) {
            wreck->maxDamage = health;
            wreck->activationDamage = ActivationThreshold(health);
        }
    }
    wreck->damageEnabled = true;
    wreck->collisionDemolition = false;
    wreck->fadeType = engine::WreckFadeType::LifeTime;
    wreck->lifeTime = 1;
    wreck->fadeStyle = engine::WreckFadeStyle::ScaleDown;
    wreck->fadeTime = 1;
    // Comes after all the settings, so that the body is initialized from the finished values.
    wreck->Initialize();
}

REFLECT_COMPONENT(BuildingAttributes, "BuildingAttributes") { type.Field("_isProp", &BuildingAttributes::_isProp); }
