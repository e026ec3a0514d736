#include "app/GameComposition.h"

#include "data/MetaLoader.h"
#include "data/SaveTransaction.h"
#include "data/StartupContentCheck.h"
#include "frame/Configurations/Configs.h"
#include "frame/Configurations/LevelConfig.h"
#include "frame/DevSettings.h"

namespace crushwell {

void GameComposition::Install() {
    Keel::Game::GameServices::SetFactory([] { return std::make_unique<GameComposition>(); });
}

// Analytics first, then the advert controller, then the vehicle unlock controller (before the meta data is
// read, which hands it the vehicle rows), then haptics and sound.
void GameComposition::CreateServices() {
    _analyticsManager = std::make_unique<AnalyticsManager>();
    _adsController = std::make_unique<AdsController>();
    _vehicleUnlockController = std::make_unique<VehicleUnlockController>();
    _hapticController = std::make_unique<HapticController>();
    _soundController = std::make_unique<SoundController>();
}

void GameComposition::LoadData() {
    Keel::DataLoader::MetaLoader::LoadData();
    Keel::Game::StartupContentCheck::Verify(_levelController.data());
    if (DevSettings::Enabled && DevSettings::StartLevel) {
        const auto& games = Keel::Configurations::Configs::LevelConfigs->AvailableGames;
        _levelController.progress().SetLevelsCompleted(*DevSettings::StartLevel, _levelController.data().levelData(),
                                                       games.front());
    }
}

bool GameComposition::SaveAsOneChange(const std::function<void()>& change) {
    Keel::Database::SaveTransaction transaction;
    change();
    return transaction.Commit();
}

}  // namespace crushwell
