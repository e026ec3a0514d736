#pragma once
#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "frame/Shared/VehicleInfo.h"

class VehicleController;

// Makes the selected vehicle from its template ("Vehicles/" + id) and drives its life cycle for the demolition
// mode. Vehicle 0 is made once and kept for the run; any other selected vehicle is made afresh at every level
// load. It also answers where the vehicle is.
class VehicleSpawner : public engine::Behaviour {
public:
    void Initialize();
    void LoadGame();
    void StartGame();
    void UnloadGame();
    VehicleInfo GetVehicleTransform();
    void OnAllBuildingsDestroyed();

    VehicleController* vehicle() const { return _vehicle.get(); }

protected:
    void OnDestroy() override;

private:
    void CreateVehicle();
    VehicleController* GetVehicleObj(int id);

    engine::Ref<VehicleController> _vehicle;
    // Compared with the selected id and never assigned: it stays 0.
    int _currentVehicleId = 0;
    engine::NotCopied<bool> _registered;
};
