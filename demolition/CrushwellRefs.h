#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "frame/Game/BaseGameController.h"

namespace engine {
class AudioSource;
class Camera;
class ParticleSystem;
}  // namespace engine
namespace Crushwell {
class EnvironmentController;
}
class GameplayView;
class GearViewController;
class DevView;
class VehicleSpawner;
class VantageStatesHandler;

// The demolition mode's scene objects, set in its scene. A part still missing from the scene is left empty and
// the mode goes on without it.
class CrushwellRefs : public BaseGameRefs {
public:
    engine::Ref<engine::GameObject> WorldObj;
    engine::Ref<engine::GameObject> UiObj;
    engine::Ref<::GameplayView> GameplayView;
    engine::Ref<Crushwell::EnvironmentController> EnvironmentController;
    engine::Ref<::GearViewController> GearViewController;
    engine::Ref<::DevView> DevView;
    engine::Ref<::VehicleSpawner> VehicleSpawner;
    engine::Ref<::VantageStatesHandler> VantageStatesHandler;
    engine::Ref<engine::Camera> UiCamera;
    engine::Ref<engine::ParticleSystem> UpgradeParticles;
    engine::Ref<engine::AudioSource> AudioSource;
};
