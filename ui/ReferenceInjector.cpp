/*
 * Finds the main controllers among its own object and children, then hands them to the application
 * and game controllers. Awake runs the two steps in that order, because the second only passes on
 * what the first stored.
 */
#include "ui/ReferenceInjector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "frame/Game/ApplicationController.h"
#include "frame/Game/GameController.h"
#include "frame/Game/GamePlayController.h"
#include "frame/World/WorldController.h"
#include "ui/UIViewController.h"

namespace Keel {

// A controller that isn't found leaves its reference empty, and no error is raised here.
void ReferenceInjector::LoadReferences() {
    _applicationController = GetComponentInChildren<ApplicationController>();
    _gameController = GetComponentInChildren<Game::GameController>();
    _gamePlayController = GetComponentInChildren<Gameplay::GamePlayController>();
    _worldController = GetComponentInChildren<Gameplay::WorldController>();
    _uIViewController = GetComponentInChildren<UIView::UIViewController>();
    _cameraController = GetComponentInChildren<Gameplay::CameraController>();
}

void ReferenceInjector::UpdateReferences() {
    if (_applicationController) _applicationController->GameController = _gameController;
    // The remaining links all live on the game controller, so without one there is nothing to fill
    // in. An empty reference is copied as it is and replaces what the field held.
    if (!_gameController) return;
    _gameController->GamePlayController = _gamePlayController;
    _gameController->WorldController = _worldController;
    _gameController->UIViewController = _uIViewController;
    _gameController->CameraController = _cameraController;
}

}  // namespace Keel

REFLECT_COMPONENT(Keel::ReferenceInjector, "ReferenceInjector") {}
