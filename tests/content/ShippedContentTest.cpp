#include <gtest/gtest.h>

#include "citybuilder/BuildingsDatabase.h"
#include "data/MassDatabase.h"
#include "data/MetaLoader.h"
#include "demolition/CrushwellGameConfig.h"
#include "demolition/CrushwellViewConfig.h"
#include "engine/core/Resources.h"
#include "frame/Configurations/AppConfig.h"
#include "frame/Configurations/Configs.h"
#include "frame/Configurations/GameConfig.h"
#include "frame/Configurations/LevelConfig.h"
#include "frame/Configurations/ViewConfig.h"
#include "progression/VehicleUpgradesDatabase.h"
#include "testgame/TestGameConfigs.h"

using namespace Keel::Configurations;

namespace {
// The loaded assets belong to the resource cache, which the next test's change of root empties: leave no
// pointer into it behind for later tests to read.
struct ForgetConfigsAfterwards {
    ~ForgetConfigsAfterwards() {
        Configs::AppConfigs = nullptr;
        Configs::GameConfigs = nullptr;
        Configs::LevelConfigs = nullptr;
        Configs::TestGameGameConfigs = nullptr;
        Configs::TestGameViewConfigs = nullptr;
        Configs::ViewConfigs = nullptr;
        Configs::CrushwellGameConfigs = nullptr;
        Configs::CrushwellViewConfigs = nullptr;
        Configs::BuildingsDatabase = nullptr;
        Configs::VehicleUpgradesDatabase = nullptr;
        Configs::MassDatabase = nullptr;
    }
};
}  // namespace

// The content that ships with the game reads without errors.
TEST(ShippedContentTest, EveryConfigurationAssetLoadsUnderItsFieldName) {
    ForgetConfigsAfterwards forget;
    engine::Resources::SetRoot(CRUSHWELL_ASSET_DIR);
    ConfigsInjector::LoadConfigs();
    const engine::Asset* assets[] = {Configs::AppConfigs,           Configs::GameConfigs,
                                     Configs::LevelConfigs,         Configs::TestGameGameConfigs,
                                     Configs::TestGameViewConfigs,  Configs::ViewConfigs,
                                     Configs::CrushwellGameConfigs, Configs::CrushwellViewConfigs,
                                     Configs::BuildingsDatabase,    Configs::VehicleUpgradesDatabase,
                                     Configs::MassDatabase};
    const char* names[] = {"AppConfigs",           "GameConfigs",          "LevelConfigs",
                           "TestGameGameConfigs",  "TestGameViewConfigs",  "ViewConfigs",
                           "CrushwellGameConfigs", "CrushwellViewConfigs", "BuildingsDatabase",
                           "VehicleUpgradesDatabase", "MassDatabase"};
    for (std::size_t i = 0; i < std::size(assets); ++i) {
        ASSERT_NE(assets[i], nullptr) << names[i];
        EXPECT_EQ(assets[i]->path, std::string("Assets/") + names[i]);
    }
    EXPECT_EQ(Configs::AppConfigs->AppTargetFrameRate, 60);
    EXPECT_FALSE(Configs::LevelConfigs->AvailableGames.empty());
    EXPECT_EQ(Configs::VehicleUpgradesDatabase->Upgrades.size(), 3u);
    EXPECT_GT(Configs::MassDatabase->MassData.size(), 0u);
    Keel::DataLoader::MetaLoader::LoadData();
}
