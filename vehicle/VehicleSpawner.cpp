/*
 * Makes the vehicle for the selected id under its own transform and passes the life-cycle calls on
 * to it. LoadGame comes before StartGame and UnloadGame, as it fills the reference they act on;
 * without a vehicle they do nothing. Initialize hooks the spawner to two events, one asking for
 * the vehicle's transform and one that resets the vehicle once all buildings are down.
 */
#include "vehicle/VehicleSpawner.h"

#include <string>

#include "data/VehicleDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "frame/Events/CrushwellEventManager.h"
#include "frame/Events/EventManager.h"
#include "frame/Events/Handler.h"
#include "vehicle/VehicleController.h"

using Keel::Events::EventManager;
using Keel::Events::Handler;

void VehicleSpawner::Initialize() {
    // A second call would hook both handlers again; the same flag tells OnDestroy whether there is
    // anything to unhook.
    if (*_registered) return;
    *_registered = true;
    EventManager::OnGetVehicleTransform += Handler(this, &VehicleSpawner::GetVehicleTransform);
    CrushwellEventManager::OnAllBuildingsDestroyed += Handler(this, &VehicleSpawner::OnAllBuildingsDestroyed);
}

void VehicleSpawner::OnDestroy() {
    if (!*_registered) return;
    *_registered = false;
    EventManager::OnGetVehicleTransform -= Handler(this, &VehicleSpawner::GetVehicleTransform);
    CrushwellEventManager::OnAllBuildingsDestroyed -= Handler(this, &VehicleSpawner::OnAllBuildingsDestroyed);
}

void VehicleSpawner::LoadGame() {
    const int id = VehicleDatabase::SelectedVehicleId();
    if (!_vehicle) {
        CreateVehicle();
    } else if (id != _currentVehicleId) {
        engine::GameObject& old = _vehicle->gameObject();
        old.SetActive(false);  // out of play at once; gone at the end of the frame
        engine::Destroy(old);
        CreateVehicle();
    }
    // Runs at every load, for a kept vehicle as well as a new one, whereas Initialize runs once,
    // right after the vehicle is made.
    if (_vehicle) _vehicle->LoadGame();
}

void VehicleSpawner::CreateVehicle() {
    _vehicle = GetVehicleObj(VehicleDatabase::SelectedVehicleId());
    if (_vehicle) _vehicle->Initialize();
}

// Returns null when the template is missing or its root has no VehicleController; _vehicle then
// stays empty and the next LoadGame tries again.
VehicleController* VehicleSpawner::GetVehicleObj(int id) {
    engine::Log::Info("SPawning vehicle " + std::to_string(id));
    const std::string path = "Vehicles/" + std::to_string(id);
    engine::Template* prototype = engine::Resources::LoadTemplate(path);
    if (!prototype) return nullptr;  // the loader has reported the missing template
    engine::GameObject& made = engine::Instantiate(prototype->root(), transform().position(), transform().rotation(),
                                                   &transform());
    VehicleController* controller = made.GetComponent<VehicleController>();
    if (!controller) engine::Log::Error(path + ": the template's root has no VehicleController");
    return controller;
}

void VehicleSpawner::StartGame() {
    if (_vehicle) _vehicle->StartGame();
}

void VehicleSpawner::UnloadGame() {
    // Only the vehicle's events are unhooked; the object itself stays for the next LoadGame to
    // keep or replace.
    if (_vehicle) _vehicle->UnregisterEvents();
}

VehicleInfo VehicleSpawner::GetVehicleTransform() {
    // With no vehicle the answer carries an empty transform reference, which the asker has to
    // expect.
    return VehicleInfo(_vehicle ? engine::Ref<engine::Transform>(&_vehicle->transform()) : nullptr);
}

void VehicleSpawner::OnAllBuildingsDestroyed() {
    if (_vehicle) _vehicle->Reset();
}

REFLECT_COMPONENT(VehicleSpawner, "VehicleSpawner") {}
