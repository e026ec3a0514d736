/*
 * Builds the environment of a level, connects it to the controller once its buildings are set up,
 * and turns the end of play into a single delayed event. LoadGame drops the old environment and
 * starts the _Init routine, which calls the environment back after a short wait; StartGame then
 * opens the level by clearing the completion flags. Both ways of finishing meet in Complete, which
 * those flags guard. Initialize and RemoveEvents form a pair around the global events, so a
 * controller that has gone is no longer called.
 */
#include "demolition/EnvironmentController.h"

#include "demolition/Environment.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "engine/core/RunStats.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fracture/WreckRigid.h"
#include "engine/tween/Tween.h"
#include "frame/Configurations/Configs.h"
#include "frame/Configurations/GameConfig.h"
#include "frame/Events/CameraEvents.h"
#include "frame/Events/CrushwellEventManager.h"
#include "frame/Events/EventManager.h"
#include "frame/Events/Handler.h"

namespace Crushwell {

using Keel::Configurations::Configs;
using Keel::Events::EventManager;
using Keel::Events::Handler;

namespace {
constexpr float kDestructionVolume = 0.5f;
// Game seconds between building an environment and connecting its buildings (they set themselves up meanwhile).
constexpr double kSetUpWait = 0.1;
float EnvironmentDestroyedDelay() { return Configs::GameConfigs->EnvironmentDestroyedDelay; }
}  // namespace

// Carries over only the two references. Level, environment, flags and handler id start at their
// defaults, so a copy is not subscribed and needs its own Initialize.
EnvironmentController::EnvironmentController(const EnvironmentController& other)
    : Behaviour(other), _audioSource(other._audioSource), _container(other._container) {}

// Covers an object that goes without OnDestroy; after OnDestroy the cleared flag makes this call
// do nothing.
EnvironmentController::~EnvironmentController() { RemoveEvents(); }

void EnvironmentController::Awake() { instance = this; }

void EnvironmentController::OnDestroy() { RemoveEvents(); }

void EnvironmentController::Initialize() {
    if (_initialized) return;
    _initialized = true;
    // Both subscriptions call into this object, so each needs its counterpart in RemoveEvents. The
    // lambda is removed by the id stored here.
    CrushwellEventManager::OnForceDestroyAllBuildings += Handler(this, &EnvironmentController::OnForceComplate);
    *_demolitionHandler =
        engine::WreckRigid::OnDemolition.Add([this](engine::WreckRigid& rigid) { OnDemolition(rigid); });
}

// Kept for the life of the mode's scene; taken out when the scene goes (a run ending, a test's world).
void EnvironmentController::RemoveEvents() {
    if (!_initialized) return;
    _initialized = false;
    CrushwellEventManager::OnForceDestroyAllBuildings -= Handler(this, &EnvironmentController::OnForceComplate);
    engine::WreckRigid::OnDemolition.Remove(*_demolitionHandler);
}

// The completion flags are left alone here: after a finished level IsGameCompleted stays true
// until StartGame.
void EnvironmentController::LoadGame(int currentLevel) {
    _currentLevel = currentLevel;
    engine::Log::Info("Level: " + std::to_string(currentLevel) +
                      " || EventLvl: " + std::to_string(EventManager::DoFireGetCurrentLevelEvent()));
    if (Environment* old = _environment.get()) old->Destroy();
    // Emptied before loading, so that a failed load leaves no environment rather than a reference
    // to the old one.
    _environment.reset();
    LoadEnvironmentTemplate();
}

// Level 3 loads "Environments/3", the same path the start-up check builds. A missing file, or a
// root without an Environment, is logged and leaves the level without one; broken content stops
// the run.
void EnvironmentController::LoadEnvironmentTemplate() {
    // Taken before the template is loaded, so the time reported by _Init covers loading as well as
    // building.
    const auto started = std::chrono::steady_clock::now();
    const std::string path = TEMPLATE_PATH_PREFIX + std::to_string(_currentLevel);
    engine::World* world = gameObject().world();
    if (!world) return;
    engine::Template* found = nullptr;
    try {
        found = engine::Resources::Exists(path) ? engine::Resources::LoadTemplate(path) : nullptr;
    } catch (const engine::ContentError& error) {
        // A level that cannot be built cannot be played: the run stops naming the file and the problem.
        world->SetFatalError(error.what());
        return;
    }
    if (!found || !found->root().GetComponent<Environment>()) {
        engine::Log::Error(path + " not found.");
        return;
    }
    engine::Transform* parent = _container ? _container.get() : &transform();
    engine::GameObject& built = world->Instantiate(found->root(), parent);
    _environment = built.GetComponent<Environment>();
    StartRoutine(_Init(started));
}

// Tops the wait up to kSetUpWait: if the first frame took 0.03 game seconds, 0.07 more follow; if
// it took 0.1 or more, none do.
engine::Routine EnvironmentController::_Init(std::chrono::steady_clock::time_point started) {
    const double builtAt = engine::Time::timeAsDouble();
    // The buildings set themselves up when they start, in the first frame after they were built.
    co_await engine::NextFrame();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
    engine::RunStats::EnvironmentBuilt(took.count());
    const double waited = engine::Time::timeAsDouble() - builtAt;
    if (waited < kSetUpWait) co_await engine::WaitForSeconds(kSetUpWait - waited);
    // Looked up again after the waits, because the environment may have been destroyed meanwhile.
    if (Environment* environment = _environment.get()) environment->Initialize(this);
}

void EnvironmentController::StartGame() {
    // Cleared before the environment starts, so that a completion reported during its start is not
    // wiped out.
    _destroyed = false;
    _completed = false;
    if (Environment* environment = _environment.get()) environment->StartGame();
}

void EnvironmentController::AllBuildingsDestroyed() { Complete(); }

void EnvironmentController::OnForceComplate() { Complete(); }

void EnvironmentController::Complete() {
    if (_destroyed || _completed) return;  // a level completes once
    // Set before the events go out, so that a listener that leads back here is stopped by the
    // guard.
    _destroyed = true;
    _completed = true;
    EventManager::DoFireHideViewEvent();
    CameraEvents::DoChangeCameraState(Enums::CameraState::BuildingPlacement);
    engine::Tween::DelayedCall(EnvironmentDestroyedDelay(), [] {
        CrushwellEventManager::DoFireAllBuildingsDestroyedEvent();
    }).SetLink(*this);
}

void EnvironmentController::OnDemolition(engine::WreckRigid& wreckRigid) {
    (void)wreckRigid;
    engine::AudioSource* source = _audioSource.get();
    // A demolition that comes while a clip is still playing stays silent, so a collapse does not
    // pile up sounds.
    if (!source || source->isPlaying()) return;
    const auto& sounds = Configs::GameConfigs->DestructionSounds;
    if (sounds.empty()) return;
    // Relies on Range leaving out its upper bound: with 3 clips the index is 0, 1 or 2.
    engine::AudioClip* clip = sounds[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(sounds.size())))];
    if (clip) source->PlayOneShot(clip, kDestructionVolume);
}

// Answers false when there is no live controller, so callers need not check for one.
bool EnvironmentController::IsGameCompleted() {
    const EnvironmentController* live = instance.get();
    return live && (live->_completed || live->_destroyed);
}

}  // namespace Crushwell

REFLECT_COMPONENT(Crushwell::EnvironmentController, "EnvironmentController") {
    type.Field("_audioSource", &Crushwell::EnvironmentController::_audioSource)
        .Field("_container", &Crushwell::EnvironmentController::_container);
}
