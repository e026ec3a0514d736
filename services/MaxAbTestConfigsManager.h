#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "services/RemoteConfigs.h"

// Holds the A/B test group for the whole run. The start-up scene carries one; the group exists from the
// first scene on (group 1 unless the developer panel changes it).
class MaxAbTestConfigsManager : public engine::Behaviour {
public:
    static inline MaxAbTestConfigsManager* Instance = nullptr;
    static inline std::shared_ptr<::RemoteConfigs> RemoteConfigs;
    static constexpr const char* KeyUserGroup = "ab_experiment";

    // The start-up hook: takes the manager of the loaded scene and gives the run a fresh group.
    static void OnInitialized(MaxAbTestConfigsManager* found);
    // The group the tuning follows: the run's group, or 1 (the B tuning) before one exists.
    static int AbControls();

protected:
    void Awake() override;
    void OnDestroy() override;
};
