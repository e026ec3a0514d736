#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Keel {
class ApplicationController;
namespace Game {
class GameController;
}
namespace Gameplay {
class GamePlayController;
class WorldController;
class CameraController;
}  // namespace Gameplay
namespace UIView {
class UIViewController;
}

// Wires the main scene's root controllers when the scene's components are created, before any of them starts.
class ReferenceInjector : public engine::Behaviour {
public:
    void LoadReferences();
    void UpdateReferences();

protected:
    void Awake() override {
        LoadReferences();
        UpdateReferences();
    }

private:
    engine::Ref<ApplicationController> _applicationController;
    engine::Ref<Game::GameController> _gameController;
    engine::Ref<Gameplay::GamePlayController> _gamePlayController;
    engine::Ref<Gameplay::WorldController> _worldController;
    engine::Ref<UIView::UIViewController> _uIViewController;
    engine::Ref<Gameplay::CameraController> _cameraController;
};

}  // namespace Keel
