#pragma once
#include <chrono>
#include <string>

#include "demolition/IEnvironment.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
class Template;
class Transform;
class WreckRigid;
}  // namespace engine

namespace Crushwell {

class Environment;

// Builds the environment template of the current level under its container and decides when the level is
// complete: when the environment runs out of points, or when the player presses the complete button. Plays a
// destruction sound when something breaks (one at a time).
class EnvironmentController : public engine::Behaviour, public IEnvironment {
public:
    static inline const std::string TEMPLATE_PATH_PREFIX = "Environments/";
    static inline engine::Ref<EnvironmentController> instance;

    engine::Ref<engine::AudioSource> _audioSource;
    engine::Ref<engine::Transform> _container;

    EnvironmentController() = default;
    EnvironmentController(const EnvironmentController& other);
    ~EnvironmentController() override;

    // Once: listens for the complete button and for demolitions.
    void Initialize();
    // Replaces the environment with the level's.
    void LoadGame(int currentLevel);
    void StartGame();
    void UnloadGame() {}
    void AllBuildingsDestroyed() override;
    void OnForceComplate();
    void OnDemolition(engine::WreckRigid& wreckRigid);

    // The level has been completed (until the next start); the gameplay display hides its home button then.
    static bool IsGameCompleted();
    Environment* environment() const { return _environment.get(); }
    int currentLevel() const { return _currentLevel; }
    bool completed() const { return _completed; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void LoadEnvironmentTemplate();
    engine::Routine _Init(std::chrono::steady_clock::time_point started);
    void Complete();
    void RemoveEvents();

    int _currentLevel = 0;
    engine::Ref<Environment> _environment;
    bool _destroyed = false;
    bool _completed = false;
    bool _initialized = false;
    engine::NotCopied<engine::Event<engine::WreckRigid&>::Id> _demolitionHandler;
};

}  // namespace Crushwell
