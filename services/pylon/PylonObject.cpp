/*
 * Keeps the wrapper's object alive across scene loads and starts analytics from it.
 */
#include "services/pylon/PylonObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "services/pylon/Pylon.h"

namespace PylonSdk {

void PylonObject::Awake() {
    // Only an object without a parent is marked to survive; a child is left to its parent's fate.
    if (engine::World* world = gameObject().world(); world && !gameObject().parentObject()) {
        world->DontDestroyOnLoad(gameObject());
    }
}

void PylonObject::Start() { Pylon::instance()->beaconMngr->Start(); }

}  // namespace PylonSdk

REFLECT_COMPONENT(PylonSdk::PylonObject, "PylonObject") {}
