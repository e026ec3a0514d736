/*
 * Finds the level through the environment controller's shared instance and brings its buildings
 * down one by one, first by damage and then by cutting connections.
 */
#include "support/LevelClearing.h"

#include "demolition/BuildingController.h"
#include "demolition/Environment.h"
#include "demolition/EnvironmentController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fracture/WreckConnectivity.h"
#include "engine/fracture/WreckRigid.h"

namespace testsupport {

Crushwell::Environment* LiveEnvironment() {
    auto* controller = Crushwell::EnvironmentController::instance.get();
    return controller ? controller->environment() : nullptr;
}

bool LevelReady() {
    Crushwell::Environment* environment = LiveEnvironment();
    return environment && environment->initialized();
}

void KnockDownEveryBuilding(Crushwell::Environment& environment) {
    for (const auto& building : environment._buildings) {
        auto* wreck = building->GetComponent<engine::WreckRigid>();
        // Buildings without a wreck component are passed over.
        if (!wreck) continue;
        const engine::Vector3 at = wreck->transform().position();
        // One more than this wreck's own maximum, so the amount exceeds the limit whatever a
        // building sets. The connections are then knocked out around the same point, if the wreck
        // has any.
        wreck->ApplyDamage(wreck->maxDamage + 1, at, 0);
        if (engine::WreckConnectivity* links = wreck->connectivity()) links->KnockOut(at, 1000);
    }
}

}  // namespace testsupport
