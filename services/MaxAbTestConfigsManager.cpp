#include "services/MaxAbTestConfigsManager.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"

void MaxAbTestConfigsManager::OnInitialized(MaxAbTestConfigsManager* found) {
    Instance = found;
    if (found) RemoteConfigs = std::make_shared<::RemoteConfigs>();
}

int MaxAbTestConfigsManager::AbControls() { return RemoteConfigs ? RemoteConfigs->ab_controls : 1; }

void MaxAbTestConfigsManager::Awake() {
    engine::World::Current().DontDestroyOnLoad(gameObject());
    if (!Instance) OnInitialized(this);
}

void MaxAbTestConfigsManager::OnDestroy() {
    if (Instance != this) return;
    Instance = nullptr;
    RemoteConfigs.reset();
}

REFLECT_COMPONENT(MaxAbTestConfigsManager, "MaxAbTestConfigsManager") {}
