// Saves edited by hand: each value the game cannot use is logged once with its key, and the game goes on with its
// default or the nearest value it can use, as far as the main menu and into play.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "data/CurrencyManager.h"
#include "data/DatabaseManager.h"
#include "data/PowerUpDatabase.h"
#include "data/VehicleDatabase.h"
#include "data/VehicleUpgradesDatabase.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISystem.h"
#include "frame/Configurations/Configs.h"
#include "frame/Events/EventManager.h"
#include "screens/MainMenu/MainMenuView.h"
#include "support/GameRun.h"
#include "support/LogCapture.h"
#include "support/SaveFile.h"
#include "vehicle/VehicleController.h"

using Keel::Currency::CurrencyManager;
using Keel::Database::DatabaseManager;
using Keel::Events::EventManager;

namespace {

// Whole numbers without an exponent, so large balances compare as text: the top of 999999999999999
// is below 2^53 and a double holds it exactly.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

std::string CashNow() { return Number(CurrencyManager::GetCurrency(Currency::Cash)); }
std::string BricksNow() { return Number(CurrencyManager::GetCurrency(Currency::Brick)); }
// Reads the label the player sees, so the check covers the stored counters and the arithmetic that
// turns them into a level number.
std::string LevelLabel() { return MainMenuView::instance->_ViewRefs->LevelNumberText->GetText(); }
// Gives "none" instead of failing when there is no vehicle, so a missing one shows up as a plain
// mismatch with the expected id.
std::string VehicleInPlay() {
    engine::Transform* vehicle = EventManager::DoFireGetVehicleInfoEvent().VehicleTransform.get();
    return vehicle ? std::to_string(vehicle->gameObject().GetComponent<VehicleController>()->_id) : "none";
}
// The row is dereferenced unchecked, so ask only for types that the upgrades database holds.
const VehicleUpgradesDatabase::UpgradeData& Row(Enums::UpgradeType type) {
    return *Keel::Configurations::Configs::VehicleUpgradesDatabase->GetUpgradeData(type);
}
std::string PowerUpgradeLevel() { return std::to_string(Row(Enums::UpgradeType::Power).Level()); }

struct Case {
    std::string name;
    // Values are raw text, so that a save can hold words, infinities and numbers too big for their
    // type.
    std::map<std::string, std::string> save;
    std::string key;  // the key the log names; empty when the save is sound
    // Run only once the game is up, and more than once per case, so it must read without changing
    // anything.
    std::function<std::string()> used;
    std::string expected;
};

// Unreadable values fall back to the default, as "nan" cash gives 50, while those out of range
// move to the nearest limit, as -40 bricks give 0. The level shown is one more than the counter,
// so 2147483647 must read 2147483648 and not wrap. Where the counters disagree, 7 and 3, the lower
// one counts and the label says 4.
const Case kCases[] = {
    {"CashNotANumber", {{"Cash", "nan"}}, "Cash", CashNow, "50"},
    {"CashInfinite", {{"Cash", "inf"}}, "Cash", CashNow, "50"},
    {"BricksNegative", {{"Brick", "-40"}}, "Brick", BricksNow, "0"},
    {"BricksBeyondTheTop", {{"Brick", "1e300"}}, "Brick", BricksNow, "999999999999999"},
    {"BricksAWord", {{"Brick", "lots"}}, "Brick", BricksNow, "0"},
    {"CountersAtTheIntegerLimit", {{"CurrentLevel", "2147483647"}, {"TotalLevelsPassed", "2147483647"}}, "", LevelLabel,
     "LEVEL 2147483648"},
    {"CountersBeyondTheIntegerLimit", {{"CurrentLevel", "99999999999"}, {"TotalLevelsPassed", "99999999999"}},
     "CurrentLevel", LevelLabel, "LEVEL 2147483648"},
    {"CounterNegative", {{"CurrentLevel", "-5"}}, "CurrentLevel", LevelLabel, "LEVEL 1"},
    {"CountersDisagree", {{"CurrentLevel", "7"}, {"TotalLevelsPassed", "3"}}, "TotalLevelsPassed", LevelLabel,
     "LEVEL 4"},
    {"VehicleWithoutATemplate", {{"SelectedVehicleIdPrefKey", "9"}}, "SelectedVehicleIdPrefKey", VehicleInPlay, "0"},
    {"VehicleNegative", {{"SelectedVehicleIdPrefKey", "-2"}}, "SelectedVehicleIdPrefKey", VehicleInPlay, "0"},
    {"VehicleAWord", {{"SelectedVehicleIdPrefKey", "dozer"}}, "SelectedVehicleIdPrefKey", VehicleInPlay, "0"},
    {"PowerUpLevelAbsurd", {{"PowerLevel", "2147483647"}}, "PowerLevel",
     [] { return std::to_string(PowerUpDatabase::PowerLevel()); }, "10000"},
    {"UpgradeLevelNegative", {{"Power_Level", "-3"}}, "Power_Level", PowerUpgradeLevel, "1"},
    {"UpgradePriceNegative", {{"Speed_Price", "-100"}}, "Speed_Price",
     [] { return std::to_string(Row(Enums::UpgradeType::Speed).Price()); }, "0"},
    {"OfferZero", {{"VehicleIdToOfferPrefKey", "0"}}, "VehicleIdToOfferPrefKey",
     [] { return std::to_string(VehicleDatabase::VehicleIdToOffer()); }, "1"},
    {"FrontLevelNegative", {{"VehicleFrontLevelPrefKey_0", "-7"}}, "VehicleFrontLevelPrefKey_0",
     [] { return std::to_string(VehicleDatabase::GetVehicleFrontLevel(0)); }, "0"},
    {"SwitchNeitherOnNorOff", {{"SoundEnabled", "2"}}, "SoundEnabled",
     [] { return std::string(DatabaseManager::GetBool("SoundEnabled", true) ? "on" : "off"); }, "off"},
};

class HandEditedSaveTest : public ::testing::TestWithParam<Case> {};

TEST_P(HandEditedSaveTest, TheValueIsLoggedOnceWithItsKeyAndTheGamePlaysOnWithAUsableOne) {
    const Case& c = GetParam();
    // Declared before the run, so the folder is still there when the run is torn down.
    testsupport::TempDir data;
    // The save must be written before the game is created on that folder. An empty string means
    // success; otherwise the text appears in the failure.
    ASSERT_EQ(testsupport::WriteSave(data, c.save), "");
    testsupport::GameRun run({"--data-dir", data.str()});
    // Capturing starts before the first frame, so warnings given while the game loads are counted.
    testsupport::LogCapture log;
    engine::UISystem* ui = nullptr;
    ASSERT_TRUE(run.Until([&] {
        // Fetched again on each poll, and the last one is kept for the tap below.
        ui = &engine::UISystem::Of(run.world());
        return ui->FindPressable("TAP TO PLAY") != nullptr;
    }));
    EXPECT_EQ(c.used(), c.expected);
    ASSERT_TRUE(ui->Tap("TAP TO PLAY"));
    ASSERT_TRUE(run.Seconds(2));  // into play: the vehicle drives on what was read
    // Checked again in play, so a value that was put right for the menu but later overwritten is
    // caught.
    EXPECT_EQ(c.used(), c.expected);

    // What the save gave warnings for (content's optional parts, such as the upgrade panel still to come, are
    // told apart).
    std::vector<std::string> warnings;
    for (const std::string& line : log.Lines(engine::LogLevel::Warning)) {
        if (line.find(" is not set") == std::string::npos) warnings.push_back(line);
    }
    int told = 0;
    // Each line counts once, however often the key appears in it.
    for (const std::string& line : warnings) told += line.find(c.key) != std::string::npos;
    if (c.key.empty()) {
        // A sound save must give no warning at all. The message is built only on failure, so
        // front() is never called on an empty list.
        EXPECT_TRUE(warnings.empty()) << warnings.front();
    } else {
        // Exactly one: none means the value was changed silently, two that every read complains
        // again. Warnings about other keys are allowed, since a case may spoil two values and name
        // only one.
        EXPECT_EQ(told, 1) << "the value of '" << c.key << "' should be told once";
    }
    EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty()) << log.Lines(engine::LogLevel::Error).front();
}

// The names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Values, HandEditedSaveTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& edit) { return edit.param.name; });

}  // namespace
