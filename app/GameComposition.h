#pragma once
#include <memory>

#include "data/LevelController.h"
#include "frame/Game/GameServices.h"
#include "progression/VehicleUnlockController.h"
#include "services/AdsController.h"
#include "services/AnalyticsManager.h"
#include "services/HapticController.h"
#include "services/SoundController.h"

namespace crushwell {

// The composition root of a run: the one place that knows every subsystem and builds the plain controllers the
// game controller drives. The controllers register on the hubs as they are made, so the order here is the
// game's start-up order.
class GameComposition : public Keel::Game::GameServices {
public:
    // Makes this the factory of every game controller from now on.
    static void Install();

    Keel::Game::ILevelController& Levels() override { return _levelController; }
    void CreateServices() override;
    void LoadData() override;
    bool SaveAsOneChange(const std::function<void()>& change) override;

    LevelController& levelController() { return _levelController; }
    AnalyticsManager* analyticsManager() const { return _analyticsManager.get(); }
    AdsController* adsController() const { return _adsController.get(); }
    HapticController* hapticController() const { return _hapticController.get(); }
    SoundController* soundController() const { return _soundController.get(); }
    VehicleUnlockController* vehicleUnlockController() const { return _vehicleUnlockController.get(); }

private:
    LevelController _levelController;
    std::unique_ptr<AnalyticsManager> _analyticsManager;
    std::unique_ptr<AdsController> _adsController;
    std::unique_ptr<VehicleUnlockController> _vehicleUnlockController;
    std::unique_ptr<HapticController> _hapticController;
    std::unique_ptr<SoundController> _soundController;
};

}  // namespace crushwell
