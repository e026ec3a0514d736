/*
 * Tests the loader that reads a sectioned CSV text and hands its rows out through static events. A
 * small complete file serves as the model, and most tests cut, insert or replace a piece of it and
 * watch the outcome. Structural gaps make LoadDataUsingCSV return false, while a bad row throws a
 * ContentError that names the place. LoadData, which finds the file under the resource root, turns
 * a missing or incomplete file into such an error too.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/MetaLoader.h"
#include "engine/core/ContentError.h"
#include "engine/core/Resources.h"
#include "frame/Events/CrushwellEventManager.h"
#include "frame/Events/EventManager.h"
#include "frame/Shared/CrushwellLevelDataModel.h"
#include "frame/Shared/LevelDataModel.h"
#include "support/TempDir.h"

using Keel::DataLoader::MetaLoader;
using Keel::Events::EventManager;
using Keel::Events::Handler;

namespace {

// A section is a bracketed name, a header line, its rows and [END]. Tests below find pieces of
// this text by searching for them and expect a fixed line number, so a change here can break them.
const char* kComplete =
    "[LEVEL DATA],,\nLevelId,Game,VIP\n3,Crushwell,1\n4,Crushwell,0\n5,Crushwell,\n[END],,\n"
    "[VIP LEVEL INTERVAL]\nInterval\n5\n[END]\n"
    "[CRUSHWELL DATA]\nId,Bricks\n1,120\n[END]\n"
    "[BUILDING DATA]\nVariation,Name,Cost,Reward,Unlock,Spare\n2,anything at all,150,20,1,0\n[END]\n"
    "[VEHICLE DATA]\nId,Name,Level\n1,Loader,4\n[END]\n"
    "[TESTGAME DATA]\nId\n7\n[END]\n";

// Collects what the loader hands over.
class Receiver {
public:
    // The events are static and the handlers point at this object, so the destructor must take off
    // exactly what is added here. Otherwise a later load would call into a destroyed receiver.
    Receiver() {
        EventManager::OnAddLevelData += Handler(this, &Receiver::OnLevel);
        EventManager::OnAddGameLevelData += Handler(this, &Receiver::OnGameLevel);
        EventManager::OnSetVipGameInteval += Handler(this, &Receiver::OnInterval);
        CrushwellEventManager::OnAddVehicleData += Handler(this, &Receiver::OnVehicle);
    }
    ~Receiver() {
        EventManager::OnAddLevelData -= Handler(this, &Receiver::OnLevel);
        EventManager::OnAddGameLevelData -= Handler(this, &Receiver::OnGameLevel);
        EventManager::OnSetVipGameInteval -= Handler(this, &Receiver::OnInterval);
        CrushwellEventManager::OnAddVehicleData -= Handler(this, &Receiver::OnVehicle);
    }
    void OnLevel(const LevelDataModel& level) { levels.push_back(level); }
    void OnGameLevel(const GameLevelDataModel& level) { gameLevels.push_back(level); }
    void OnInterval(const int& value) { interval = value; }
    void OnVehicle(const VehicleDataModel& vehicle) { vehicles.push_back(vehicle); }
    std::vector<LevelDataModel> levels;
    std::vector<GameLevelDataModel> gameLevels;
    std::vector<VehicleDataModel> vehicles;
    // Stays at -1 until the loader delivers an interval.
    int interval = -1;
};

TEST(MetaLoaderTest, ACompleteFileHandsEveryRowToItsKeeper) {
    Receiver receiver;
    ASSERT_TRUE(MetaLoader::LoadDataUsingCSV(kComplete, "metaData"));
    ASSERT_EQ(receiver.levels.size(), 3u);
    EXPECT_EQ(receiver.levels[0].LevelId(), 3);
    EXPECT_EQ(receiver.levels[0].GameType().GameName, "Crushwell");
    EXPECT_TRUE(receiver.levels[0].IsVIP());
    EXPECT_FALSE(receiver.levels[1].IsVIP());
    EXPECT_FALSE(receiver.levels[2].IsVIP());  // an empty third cell
    EXPECT_EQ(receiver.interval, 5);
    // The Crushwell record and the TestGame record arrive through the same event, in file order.
    // Data is held by its common interface, so the cast proves which concrete type was built.
    ASSERT_EQ(receiver.gameLevels.size(), 2u);
    auto crushwell = std::dynamic_pointer_cast<const CrushwellLevelDataModel>(receiver.gameLevels[0].Data);
    ASSERT_NE(crushwell, nullptr);
    EXPECT_EQ(crushwell->BricksToReward(), 120);
    EXPECT_EQ(receiver.gameLevels[1].Data->GameType().GameName, "TestGame");
    ASSERT_EQ(receiver.vehicles.size(), 1u);
    EXPECT_EQ(receiver.vehicles[0].Data->Name, "Loader");
    EXPECT_EQ(receiver.vehicles[0].Data->LevelToUnlock, 4);
}

TEST(MetaLoaderTest, IncompleteFilesFail) {
    Receiver receiver;
    std::string file = kComplete;
    // Cuts the text from one marker up to the next, or to the end when the second is empty. Used
    // below, it removes the whole interval section.
    auto without = [&](const std::string& from, const std::string& to) {
        std::string copy = file;
        copy.replace(copy.find(from), to.size() ? copy.find(to) - copy.find(from) : std::string::npos, "");
        return copy;
    };
    EXPECT_FALSE(MetaLoader::LoadDataUsingCSV(without("[VIP LEVEL INTERVAL]", "[CRUSHWELL DATA]"), "m"));
    std::string noRows = file;
    // Replaces just the 7 and its line break; the longer search text makes sure it is the row
    // right before [END].
    noRows.replace(noRows.find("7\n[END]"), 2, "");  // a header and no rows
    EXPECT_FALSE(MetaLoader::LoadDataUsingCSV(noRows, "m"));
    std::string blank = file;
    blank.insert(blank.find("[VEHICLE DATA]"), "\n");  // the blank line becomes a nameless section
    EXPECT_FALSE(MetaLoader::LoadDataUsingCSV(blank, "m"));
    std::string unknown = file;
    // An unknown section is skipped, even though its row has more cells than its header.
    unknown.insert(unknown.find("[VEHICLE DATA]"), "[EXTRA]\nA\n1,2\n[END]\n");
    EXPECT_TRUE(MetaLoader::LoadDataUsingCSV(unknown, "m"));
    std::string crlf = file;
    // After the insertion the line feed sits at at + 1, so the search goes on from at + 2; any
    // earlier and it would find the same one for ever.
    for (std::size_t at = crlf.find('\n'); at != std::string::npos; at = crlf.find('\n', at + 2)) crlf.insert(at, "\r");
    EXPECT_TRUE(MetaLoader::LoadDataUsingCSV(crlf, "m"));
}

TEST(MetaLoaderTest, BadRowsStopTheLoadNamingTheLine) {
    Receiver receiver;
    std::string shortRow = kComplete;
    // 10 is the length of the row being replaced. The new one has two cells where the vehicle
    // section needs three.
    shortRow.replace(shortRow.find("1,Loader,4"), 10, "1,Loader");
    try {
        MetaLoader::LoadDataUsingCSV(shortRow, "meta.csv");
        FAIL();
    } catch (const engine::ContentError& error) {
        EXPECT_EQ(error.file(), "meta.csv");
        EXPECT_EQ(error.where(), "line 21 ([VEHICLE DATA])");
        EXPECT_NE(error.problem().find("2 cells"), std::string::npos);
    }
    std::string badNumber = kComplete;
    badNumber.replace(badNumber.find("1,120"), 5, "1,lots");
    try {
        MetaLoader::LoadDataUsingCSV(badNumber, "meta.csv");
        FAIL();
    } catch (const engine::ContentError& error) {
        // Columns count from 1 as well, and the message quotes the cell as it stands.
        EXPECT_NE(error.problem().find("column 2: 'lots' is not a whole number"), std::string::npos);
    }
}

TEST(MetaLoaderTest, LoadDataNamesTheFileWhenItIsMissingOrIncomplete) {
    testsupport::TempDir assets;
    // The temporary directory is still empty, so the first LoadData finds no file at all.
    engine::Resources::SetRoot(assets.str());
    try {
        MetaLoader::LoadData();
        FAIL();
    } catch (const engine::ContentError& error) {
        EXPECT_NE(std::string(error.what()).find(assets.str() + "/Files/metaData"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("Invalid or incomplete file"), std::string::npos);
    }
    // This file is well formed but has only one of the sections, so it fails as incomplete rather
    // than for a bad row.
    std::string file = assets.Write("Files/metaData", "[LEVEL DATA]\nh\n1,TestGame,0\n[END]\n");
    try {
        MetaLoader::LoadData();
        FAIL();
    } catch (const engine::ContentError& error) {
        EXPECT_EQ(error.file(), file);
        EXPECT_NE(error.problem().find("Invalid or incomplete file"), std::string::npos);
    }
    // The root is shared by the whole program, so it is pointed back at the real assets before the
    // temporary directory goes out of scope.
    engine::Resources::SetRoot(CRUSHWELL_ASSET_DIR);
}

}  // namespace
