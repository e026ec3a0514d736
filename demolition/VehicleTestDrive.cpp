/*
 * Runs a vehicle scene without the full game mode. Start prepares the gears, spawner and cameras,
 * hands the display its camera and launches the Play routine, which waits out the menu time,
 * starts play and then checks the destruction twice a second. A collaborator that is not set is
 * skipped.
 */
#include "demolition/VehicleTestDrive.h"

#include <any>
#include <vector>

#include "cameras/VantageStatesHandler.h"
#include "demolition/GameplayView.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/fracture/WreckRigid.h"
#include "engine/render/Camera.h"
#include "frame/Events/CrushwellEventManager.h"
#include "vehicle/GearViewController.h"
#include "vehicle/VehicleSpawner.h"

void VehicleTestDrive::Start() {
    if (_gears) _gears->Initialize();
    if (_spawner) _spawner->Initialize();
    if (_cameras) _cameras->RegisterEvents();
    if (_display) _display->_uiCamera = _uiCamera;
    // Loading starts only after the gears and the spawner are initialized and the cameras have
    // registered their events.
    if (_gears) _gears->LoadGame();
    if (_spawner) _spawner->LoadGame();
    if (_cameras) _cameras->LoadGaame();
    StartRoutine(Play());
}

float VehicleTestDrive::DestroyedShare() const {
    float standing = 0;
    int count = 0;
    for (engine::WreckRigid* body : engine::World::Current().FindObjectsOfType<engine::WreckRigid>()) {
        standing += body->integrity();
        ++count;
    }
    // Integrity counts from 100 down: two bodies at 100 and 50 give 1 - 150 / 200 = 0.25. With no
    // bodies the share is 0, which also avoids dividing by zero.
    return count ? 1 - standing / (100.0f * static_cast<float>(count)) : 0.0f;
}

engine::Routine VehicleTestDrive::Play() {
    co_await engine::WaitForSeconds(_menuSeconds);
    if (_display) _display->Show(std::any(_bricksToReward));
    if (_spawner) _spawner->StartGame();
    if (_cameras) _cameras->SetState(Enums::CameraState::Gameplay);
    // Starts outside the range of shares, so the first check reports even a share of 0; after that
    // only changes are sent.
    float reported = -1;
    while (true) {
        co_await engine::WaitForSeconds(0.5);
        const float share = DestroyedShare();
        if (share != reported) CrushwellEventManager::DoFireLevelProgressUpdateEvent(share);
        reported = share;
    }
}

REFLECT_COMPONENT(VehicleTestDrive, "VehicleTestDrive") {
    type.Field("_spawner", &VehicleTestDrive::_spawner)
        .Field("_gears", &VehicleTestDrive::_gears)
        .Field("_cameras", &VehicleTestDrive::_cameras)
        .Field("_display", &VehicleTestDrive::_display)
        .Field("_uiCamera", &VehicleTestDrive::_uiCamera)
        .Field("_bricksToReward", &VehicleTestDrive::_bricksToReward)
        .Field("_menuSeconds", &VehicleTestDrive::_menuSeconds);
}
