#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Camera;
}
class GameplayView;
class GearViewController;
class VantageStatesHandler;
class VehicleSpawner;

// A test drive for tuning the vehicles on their own (the VehicleDrive scene): it plays the demolition mode's part
// towards the vehicle, the gears, the cameras and the display — menu shot, then play — and reports the share of
// the scene's breakable buildings that has come down as the level's progress.
class VehicleTestDrive : public engine::Behaviour {
public:
    engine::Ref<VehicleSpawner> _spawner;
    engine::Ref<GearViewController> _gears;
    engine::Ref<VantageStatesHandler> _cameras;
    engine::Ref<GameplayView> _display;
    engine::Ref<engine::Camera> _uiCamera;
    int _bricksToReward = 100;
    float _menuSeconds = 1.5f;

protected:
    void Start() override;

private:
    engine::Routine Play();
    float DestroyedShare() const;
};
