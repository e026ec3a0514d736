#pragma once
#include "engine/core/Component.h"

// Spawns the level's vehicle, as the demolition mode sees it. The spawner is still to come; the mode's scene has
// none yet, so the mode skips it.
class VehicleSpawner : public engine::Behaviour {
public:
    void Initialize() {}
    void LoadGame() {}
    void StartGame() {}
    void UnloadGame() {}
};
