/*
 * Holds the run's A/B group and, on request, replaces it with the stored one. Awake passes the
 * object to OnInitialized, which sets up the instance and a config with default values.
 * OnVariablesUpdatedEvent starts a routine that overwrites that shared config from the database
 * and then tells the listeners.
 */
#include "services/MaxAbTestConfigsManager.h"

#include <charconv>

#include "data/DatabaseManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

using Keel::Database::DatabaseManager;

namespace {
constexpr int kDefaultGroup = 1;
}

void MaxAbTestConfigsManager::OnInitialized(MaxAbTestConfigsManager* found) {
    Instance = found;
    // The leading :: is needed: inside this class the plain name means the static pointer, not the
    // type.
    if (found) RemoteConfigs = std::make_shared<::RemoteConfigs>();
}

int MaxAbTestConfigsManager::AbControls() { return RemoteConfigs ? RemoteConfigs->ab_controls : kDefaultGroup; }

void MaxAbTestConfigsManager::Awake() {
    if (engine::World* world = gameObject().world(); world && !gameObject().parentObject()) {
        world->DontDestroyOnLoad(gameObject());
    }
    OnInitialized(this);
}

void MaxAbTestConfigsManager::OnVariablesUpdatedEvent() {
    (void)DatabaseManager::GetString(KeyUserGroup, KeyUserGroup);
    StartRoutine(LoadLocalConfigs());
}

// An A/B service may store a group name rather than a number: that must not stop the game, and the player
// plays the default group.
int MaxAbTestConfigsManager::GroupFromStoredText(const std::string& stored) {
    int group = kDefaultGroup;
    const char* end = stored.data() + stored.size();
    // The whole text must be the number: "2" gives 2, while "2b" stops before the b. Empty text
    // and a number too large for an int also end in the default group.
    auto [ptr, error] = std::from_chars(stored.data(), end, group);
    if (error == std::errc() && ptr == end) return group;
    engine::Log::Warning("[MaxAbTestConfigs] stored \"" + KeyUserGroup + "\" value '" + stored +
                         "' is not a group number; playing the default group " + std::to_string(kDefaultGroup));
    return kDefaultGroup;
}

engine::Routine MaxAbTestConfigsManager::LoadLocalConfigs() {
    engine::Log::Info("[MaxAbTestConfigs] Loading local configs");
    // OnInitialized makes no config when it is given no manager, so the routine makes its own.
    if (!RemoteConfigs) RemoteConfigs = std::make_shared<::RemoteConfigs>();
    RemoteConfigs->ab_experiment = DatabaseManager::GetString(KeyUserGroup, KeyUserGroup);
    engine::Log::Info("[MaxAbTestConfigs] Experiment Group : " + RemoteConfigs->ab_experiment);
    RemoteConfigs->ab_controls = GroupFromStoredText(DatabaseManager::GetString(KeyUserGroup, "1"));
    // The new group is already in place here, so AbControls returns it one frame before the
    // listeners hear of it.
    co_await engine::NextFrame();
    if (OnRemoteConfigsUpdate.HasHandlers()) OnRemoteConfigsUpdate.Invoke();
}

REFLECT_COMPONENT(MaxAbTestConfigsManager, "MaxAbTestConfigsManager") {}
