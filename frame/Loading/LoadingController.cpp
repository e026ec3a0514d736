/*
 * Loads scene 1 in the background from a routine started in Awake, with activation held back until
 * the waits are over. LoadingComplete then lifts the hold, and does nothing if no load has been
 * started.
 */
#include "frame/Loading/LoadingController.h"

#include "engine/core/Reflection.h"
#include "engine/core/RunStats.h"
#include "engine/core/World.h"
#include "frame/Configurations/AppConfig.h"
#include "frame/Configurations/Configs.h"

namespace Keel::Loading {

using Keel::Configurations::Configs;

void LoadingController::Awake() { StartRoutine(LoadScene()); }

engine::Routine LoadingController::LoadScene() {
    co_await engine::NextFrame();
    *async_ = engine::World::Current().scenes().LoadSceneAsync(1, engine::LoadSceneMode::Single);
    (*async_)->allowSceneActivation = false;
    while ((*async_)->progress() < 0.9f && !(*async_)->isDone()) co_await engine::NextFrame();
    engine::RunStats::StartupMilestone("main_scene_read");
    // The waits run one after another, not side by side: with an AppLoadingTime of 2 and the gate
    // open, the scene is let in no sooner than 3.5 seconds after it was read.
    co_await engine::WaitForSeconds(Configs::AppConfigs->AppLoadingTime);
    while (advertGate_ && !advertGate_()) co_await engine::NextFrame();
    co_await engine::WaitForSeconds(1.5);
    engine::RunStats::StartupMilestone("loading_waits_over");
    LoadingComplete();
}

void LoadingController::LoadingComplete() {
    if (*async_) (*async_)->allowSceneActivation = true;
}

}  // namespace Keel::Loading

REFLECT_COMPONENT(Keel::Loading::LoadingRefs, "LoadingRefs") {}
REFLECT_COMPONENT(Keel::Loading::LoadingController, "LoadingController") {}
