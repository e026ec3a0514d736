/*
 * Shows or hides the world container and replays the confetti effect when its event fires.
 * Initialize subscribes PlayConfetti and OnDestroy takes it off again, with registered_ recording
 * whether there is anything to remove. The blocks at the end register the component references by
 * name, those of the camera components too.
 */
#include "frame/World/WorldController.h"

#include "engine/core/Reflection.h"
#include "frame/Wiring/OptionalReference.h"
#include "frame/Events/EventManager.h"

namespace Keel::Gameplay {

using Keel::Events::EventManager;
using Keel::Events::Handler;

void WorldController::Initialize() { InitializeEvents(); }

void WorldController::InitializeEvents() {
    // Keeps a repeated Initialize from adding the handler a second time.
    if (registered_) return;
    EventManager::OnPlayConfetti += Handler(this, &WorldController::PlayConfetti);
    registered_ = true;
}

void WorldController::OnDestroy() {
    if (registered_) EventManager::OnPlayConfetti -= Handler(this, &WorldController::PlayConfetti);
}

void WorldController::SetWorldState(bool state) { _WorldRefs->WorldContainer->SetActive(state); }

void WorldController::PlayConfetti() {
    // Counted before the check, so a request counts even when there is no confetti object.
    ++confettiPlays_;
    if (!_WorldRefs->Confetti) {
        OptionalReference::WarnMissing<WorldRefs>("Confetti", "no confetti when a level is won");
        return;
    }
    engine::GameObject& confetti = *_WorldRefs->Confetti;
    // Restart it when it is still playing from the last time.
    confetti.SetActive(false);
    confetti.SetActive(true);
}

}  // namespace Keel::Gameplay

using namespace Keel::Gameplay;
REFLECT_COMPONENT(WorldRefs, "WorldRefs") {
    type.Field("WorldContainer", &WorldRefs::WorldContainer).Required().Field("Confetti", &WorldRefs::Confetti);
}
REFLECT_COMPONENT(WorldController, "WorldController") {
    type.Field("_WorldRefs", &WorldController::_WorldRefs).Required();
}
REFLECT_COMPONENT(CameraRefs, "CameraRefs") {
    type.Field("CameraMovingObject", &CameraRefs::CameraMovingObject).Required();
}
REFLECT_COMPONENT(CameraController, "CameraController") {
    type.Field("_CameraRefs", &CameraController::_CameraRefs).Required();
}
