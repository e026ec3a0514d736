#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Keel::Gameplay {

// The main scene's world: the backdrop shown between levels, and a confetti effect.
class WorldRefs : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> WorldContainer;
    // The confetti effect's object: playing it activates the object, whose particle systems start on enable.
    engine::Ref<engine::GameObject> Confetti;
};

class WorldController : public engine::Behaviour {
public:
    engine::Ref<WorldRefs> _WorldRefs;

    void Initialize();
    void ShowWorld() { SetWorldState(true); }
    void HideWorld() { SetWorldState(false); }
    void SetWorldState(bool state);
    void PlayConfetti();
    int confettiPlays() const { return confettiPlays_; }

protected:
    void OnDestroy() override;

private:
    void InitializeEvents();
    int confettiPlays_ = 0;
    bool registered_ = false;
};

// The main scene's simple camera driver: it only records a camera state.
enum class CameraState : int { None = 0, Static = 1, Follow = 2 };

class CameraRefs : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> CameraMovingObject;
};

class CameraController : public engine::Behaviour {
public:
    engine::Ref<CameraRefs> _CameraRefs;
    void Initialize() {}
    void LoadGame() {}
    void StartGame() {}
    void StartMovement() {}
    void GameComplete() { _cameraState = CameraState::Static; }
    void GameFail() { _cameraState = CameraState::Static; }
    void StopMovement() { _cameraState = CameraState::Static; }
    CameraState cameraState() const { return _cameraState; }

private:
    CameraState _cameraState = CameraState::None;
};

}  // namespace Keel::Gameplay
