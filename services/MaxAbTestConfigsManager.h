#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "services/RemoteConfigs.h"

// Holds the A/B tuning group for the run. One sits in the start-up scene and survives the scene loads; when it
// wakes it becomes the instance and starts the run in group 1. Readers take the group at the moment they are
// made (a building when it starts, a vehicle when it is set up), so a later change affects only what comes after.
class MaxAbTestConfigsManager : public engine::Behaviour {
public:
    static inline engine::Ref<MaxAbTestConfigsManager> Instance;
    static inline std::shared_ptr<::RemoteConfigs> RemoteConfigs;
    static inline const std::string KeyUserGroup = "ab_experiment";

    // The start-up hook: takes the manager found in the loaded scene as the instance and gives the run a fresh
    // group (1). Without a manager the group stays as it was.
    static void OnInitialized(MaxAbTestConfigsManager* found);
    // The current group; a run whose start-up scene has no manager plays group 1 rather than failing.
    static int AbControls();

protected:
    void Awake() override;
};
