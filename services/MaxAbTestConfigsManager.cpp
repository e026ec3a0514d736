#include "services/MaxAbTestConfigsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

void MaxAbTestConfigsManager::OnInitialized(MaxAbTestConfigsManager* found) {
    Instance = found;
    if (found) RemoteConfigs = std::make_shared<::RemoteConfigs>();
}

int MaxAbTestConfigsManager::AbControls() { return RemoteConfigs ? RemoteConfigs->ab_controls : 1; }

void MaxAbTestConfigsManager::Awake() {
    if (engine::World* world = gameObject().world(); world && !gameObject().parentObject()) {
        world->DontDestroyOnLoad(gameObject());
    }
    OnInitialized(this);
}

REFLECT_COMPONENT(MaxAbTestConfigsManager, "MaxAbTestConfigsManager") {}
