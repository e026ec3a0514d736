/*
 * Polls three developer keys every frame and does nothing unless developer mode is on. Two keys
 * call static helpers that act directly on the current level's buildings or on the vehicle's body,
 * while the third only raises an event. The helpers do not test the developer setting themselves,
 * so other code can call them without it, and they report through their return value whether there
 * was anything to act on.
 */
#include "demolition/DemolitionDevKeys.h"

#include "demolition/BuildingController.h"
#include "demolition/Environment.h"
#include "demolition/EnvironmentController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/fracture/WreckRigid.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "frame/DevSettings.h"
#include "frame/Events/CrushwellEventManager.h"
#include "frame/Events/EventManager.h"

// Returns how many buildings were hit: 0 without a controller or environment. Empty entries,
// buildings without a wreck and those already demolished are passed over and not counted.
int DemolitionDevKeys::BlastEveryBuilding() {
    Crushwell::EnvironmentController* controller = Crushwell::EnvironmentController::instance.get();
    Crushwell::Environment* environment = controller ? controller->environment() : nullptr;
    if (!environment) return 0;
    int hit = 0;
    for (const auto& building : environment->_buildings) {
        engine::WreckRigid* wreck = building ? building->GetComponent<engine::WreckRigid>() : nullptr;
        if (!wreck || wreck->demolished()) continue;
        const engine::Bounds box = wreck->volume().bounds();
        // In the wreck's local space: middle of the width, 30 % up, on the face at minimum z. A
        // box from y = 0 to 10 is hit at y = 3.
        const engine::Vector3 local{box.center.x, box.min().y + box.size().y * 0.3f, box.min().z};
        const engine::Vector3 low = wreck->transform().position() + wreck->transform().rotation() * local;
        // One point more than maxDamage, so the blow does not depend on damage taken earlier.
        wreck->ApplyDamage(wreck->maxDamage + 1, low, 0);
        ++hit;
    }
    return hit;
}

bool DemolitionDevKeys::TurnVehicleAbout() {
    const VehicleInfo info = Keel::Events::EventManager::DoFireGetVehicleInfoEvent();
    engine::Rigidbody* body = info.VehicleTransform ? info.VehicleTransform->gameObject().GetComponent<engine::Rigidbody>() : nullptr;
    if (!body) return false;
    // The half turn is multiplied on the left, so it goes round the world's vertical axis and a
    // tilted vehicle is not flipped over. A heading of 30 degrees becomes 210.
    body->MoveRotation(engine::Quaternion::Euler(0, 180, 0) * body->rotation());
    // Without this the vehicle would keep its old travel and slide backwards after the turn.
    body->SetVelocity({0, 0, 0});
    return true;
}

void DemolitionDevKeys::Update() {
    if (!DevSettings::Enabled) return;
    if (engine::Input::GetKeyDown("b")) BlastEveryBuilding();
    if (engine::Input::GetKeyDown("n")) CrushwellEventManager::DoFireForceDestroyAllBuildingsEvent();
    if (engine::Input::GetKeyDown("t")) TurnVehicleAbout();
}

REFLECT_COMPONENT(DemolitionDevKeys, "DemolitionDevKeys") {}
