#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "frame/Events/MulticastEvent.h"
#include "services/RemoteConfigs.h"

// Holds the A/B tuning group for the run. One sits in the start-up scene and survives the scene loads; when it
// wakes it becomes the instance and starts the run in group 1. Readers take the group at the moment they are
// made (a building when it starts, a vehicle when it is set up), so a later change affects only what comes after.
//
// A group stored under "ab_experiment" (by a future A/B service) is loaded only when OnVariablesUpdatedEvent
// is called, which nothing does yet.
class MaxAbTestConfigsManager : public engine::Behaviour {
public:
    using GameConfigUpdateEvent = Keel::Events::MulticastEvent<>;

    static inline engine::Ref<MaxAbTestConfigsManager> Instance;
    static inline std::shared_ptr<::RemoteConfigs> RemoteConfigs;
    // Raised a frame after the stored group was loaded.
    static inline constinit GameConfigUpdateEvent OnRemoteConfigsUpdate;
    static inline const std::string KeyUserGroup = "ab_experiment";

    // The start-up hook: takes the manager found in the loaded scene as the instance and gives the run a fresh
    // group (1). Without a manager the group stays as it was.
    static void OnInitialized(MaxAbTestConfigsManager* found);
    // The current group; a run whose start-up scene has no manager plays group 1 rather than failing.
    static int AbControls();

    void OnVariablesUpdatedEvent();
    engine::Routine LoadLocalConfigs();

    // The group a stored text stands for: its whole number, or group 1 (logged) when it is not one.
    static int GroupFromStoredText(const std::string& stored);

protected:
    void Awake() override;
};
