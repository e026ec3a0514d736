/*
 * Forwards the platform's pause and quit signals to the game as pause and resume events, with
 * quitting reported as a pause, and starts the game controller. Awake subscribes, Start runs the
 * start-up, and OnDestroy unsubscribes with the ids Awake kept.
 */
#include "frame/Game/ApplicationController.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Application.h"
#include "frame/Configurations/AppConfig.h"
#include "frame/Configurations/Configs.h"
#include "frame/Events/EventManager.h"
#include "frame/Game/GameController.h"

namespace Keel {

using Keel::Configurations::Configs;
using Keel::Events::EventManager;

void ApplicationController::Awake() {
    // The lambdas test this reference on each signal, so one that outlives the component does
    // nothing.
    engine::Ref<ApplicationController> self(this);
    *pauseHandler_ = engine::Application::paused().Add([self](bool paused) {
        if (self) self->OnPause(paused);
    });
    *quitHandler_ = engine::Application::quitting().Add([self] {
        if (self) self->AppInBackGroundState();
    });
}

void ApplicationController::OnDestroy() {
    engine::Application::paused().Remove(*pauseHandler_);
    engine::Application::quitting().Remove(*quitHandler_);
}

void ApplicationController::Start() {
    engine::Application::SetTargetFrameRate(Configs::AppConfigs->AppTargetFrameRate);
    if (!GameController) return;
    // Initialize registers the game controller's handlers, so it must precede the loading-complete
    // event. If it throws, the flag stays false and pauses go unreported.
    GameController->Initialize();
    _isGameLoaded = true;
    EventManager::DoFireGameLoadingCompleteEvent();
}

void ApplicationController::OnPause(bool paused) {
    if (paused) {
        AppInBackGroundState();
    } else {
        ResumeApplication();
    }
}

void ApplicationController::AppInBackGroundState() {
    if (_isGameLoaded) EventManager::DoFireApplicationPauseEvent();
}

void ApplicationController::ResumeApplication() {
    if (_isGameLoaded) EventManager::DoFireApplicationResumeEvent();
}

}  // namespace Keel

REFLECT_COMPONENT(Keel::ApplicationController, "ApplicationController") {}
