#include <gtest/gtest.h>

#include "citybuilder/BuildingsDatabase.h"
#include "data/MassDatabase.h"
#include "data/MetaLoader.h"
#include "data/VehicleUpgradesDatabase.h"
#include "engine/core/Resources.h"
#include "engine/prefs/Prefs.h"
#include "frame/Configurations/AppConfig.h"
#include "frame/Configurations/Configs.h"
#include "frame/Configurations/CrushwellGameConfig.h"
#include "frame/Configurations/CrushwellViewConfig.h"
#include "frame/Configurations/GameConfig.h"
#include "frame/Configurations/LevelConfig.h"
#include "frame/Configurations/ViewConfig.h"
#include "support/LogCapture.h"
#include "testgame/TestGameConfigs.h"

using namespace Keel::Configurations;

namespace {
// The loaded assets belong to the resource cache, which the next test's change of root empties: leave no
// pointer into it behind for later tests to read.
struct ForgetConfigsAfterwards {
    ~ForgetConfigsAfterwards() { Configs::ResetToDefaults(); }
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

// The catalogue in force: the eleven sets the reset would make, priced from the cost rows the meta data repeats,
// with only the unlock kinds that look at the price or ask for an advert, and every model a plot or card shows.
TEST(ShippedContentTest, TheBuildingCatalogueIsTheResetsAndEveryVariationHasItsModels) {
    ForgetConfigsAfterwards forget;
    engine::Resources::SetRoot(CRUSHWELL_ASSET_DIR);
    ConfigsInjector::LoadConfigs();
    BuildingsDatabase& shipped = *Configs::BuildingsDatabase;
    ASSERT_EQ(shipped.Buildings.size(), 11u);
    BuildingsDatabase reset;
    reset.CostConfigs = shipped.CostConfigs;
    engine::ScopedPrefs prefs;  // the reset clears stored purchases
    reset.ResetDB();
    for (std::size_t i = 0; i < reset.Buildings.size(); ++i) {
        ASSERT_EQ(shipped.Buildings[i].Buildings.size(), 3u) << i;
        for (std::size_t j = 0; j < 3; ++j) {
            const BuildingData& made = reset.Buildings[i].Buildings[j];
            const BuildingData& record = shipped.Buildings[i].Buildings[j];
            EXPECT_EQ(record.Key(), made.Key());
            EXPECT_EQ(record.Price, made.Price) << made.Key();
            EXPECT_EQ(record.Reward, made.Reward) << made.Key();
            EXPECT_NE(record.UnlockType, Enums::BuildingUnlockType::None) << made.Key();
            EXPECT_NE(record.GetBuildingObject(), nullptr) << made.Key();
            EXPECT_NE(record.GetCardBuildingObject(), nullptr) << made.Key();
            EXPECT_NE(record.GetBuildingDamagedObject(), nullptr) << made.Key();
        }
    }
    // The first level pays 100 bricks in play: enough for a building of the first set.
    EXPECT_LE(shipped.Buildings[0].Buildings[0].Price, 100);
    testsupport::LogCapture log;
    Keel::DataLoader::MetaLoader::LoadData();
    EXPECT_FALSE(log.Contains("[BUILDING DATA]")) << "the meta data's cost rows differ from the catalogue's";
}
