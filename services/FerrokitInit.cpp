/*
 * Keeps its game object alive across scene loads, provided that it sits in a world and has no
 * parent.
 */
#include "services/FerrokitInit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

void FerrokitInit::Start() {
    if (engine::World* world = gameObject().world(); world && !gameObject().parentObject()) {
        world->DontDestroyOnLoad(gameObject());
    }
}

REFLECT_COMPONENT(FerrokitInit, "FerrokitInit") {}
