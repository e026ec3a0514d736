// A failed write at each write of a scripted run: a building bought, the level completed, an upgrade bought, a
// vehicle taken, the catalogue rebuilt. After every failure the save must hold nothing of the change that failed
// (it is as it was before the failed write, and nothing later in the step was written), the game in memory must
// agree with the save, a retry of a change that was refused must make it exactly once, and the game started
// again on that save must find it keeping the save's rules.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "citybuilder/BuildingsDatabase.h"
#include "citybuilder/CBViewController.h"
#include "citybuilder/CityBuilderManager.h"
#include "data/CurrencyManager.h"
#include "data/DatabaseManager.h"
#include "data/SaveInvariants.h"
#include "data/VehicleDatabase.h"
#include "data/VehicleUpgradesDatabase.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UISystem.h"
#include "frame/Configurations/Configs.h"
#include "frame/Configurations/GameConfig.h"
#include "frame/Events/EventManager.h"
#include "frame/Events/Handler.h"
#include "support/FailingSettingsStore.h"
#include "support/GameRun.h"
#include "support/LevelClearing.h"
#include "support/SaveFile.h"
#include "support/TempDir.h"

using Keel::Configurations::Configs;
using Keel::Currency::CurrencyManager;
using Keel::Database::DatabaseManager;
using Keel::Events::EventManager;
using Keel::Events::Handler;

namespace {

using Save = std::map<std::string, std::string>;

Save AsSave(const std::vector<engine::SettingsEntry>& entries) {
    Save save;
    for (const engine::SettingsEntry& entry : entries) save[entry.key] = entry.value;
    return save;
}

Save SaveNow() { return AsSave(engine::Prefs::Current().Entries()); }

const std::vector<std::string> kGameTypes = {"Crushwell", "TestGame"};

struct Completions : engine::Object {
    int count = 0;
    void OnComplete() { ++count; }
    Completions() { EventManager::OnCompleteGame += Handler(this, &Completions::OnComplete); }
    ~Completions() override { EventManager::OnCompleteGame -= Handler(this, &Completions::OnComplete); }
};

// The changes of the run that span several keys, each made through the game's own calls, in order.
enum class Step { BuyBuilding, CompleteLevel, BuyUpgrade, TakeVehicle, RebuildCatalogue };
const Step kSteps[] = {Step::BuyBuilding, Step::CompleteLevel, Step::BuyUpgrade, Step::TakeVehicle,
                       Step::RebuildCatalogue};

std::string Name(Step step) {
    switch (step) {
    case Step::BuyBuilding: return "BuyBuilding";
    case Step::CompleteLevel: return "CompleteLevel";
    case Step::BuyUpgrade: return "BuyUpgrade";
    case Step::TakeVehicle: return "TakeVehicle";
    case Step::RebuildCatalogue: return "RebuildCatalogue";
    }
    return "";
}

// The shipped game headless on its own save, played to the first level's placement visit with the bricks of the
// level in hand; its store can refuse a chosen write.
class ScriptedRun {
public:
    explicit ScriptedRun(const testsupport::TempDir& data) : run_({"--data-dir", data.str()}) {
        store_ = &testsupport::FailingSettingsStore::InstallInFront();
    }

    testsupport::FailingSettingsStore& store() { return *store_; }
    testsupport::GameRun& run() { return run_; }

    void ReachPlacement() {
        ASSERT_TRUE(run_.Until(testsupport::LevelReady));
        ASSERT_TRUE(Tap("TAP TO PLAY"));
        testsupport::KnockDownEveryBuilding(*testsupport::LiveEnvironment());
        ASSERT_TRUE(run_.Until(
            [] { return CityBuilderManager::GetCurrentState() == Enums::CityBuilderState::Placement; }, 400));
        ASSERT_TRUE(
            run_.Until([] { return CBViewController::instance && CBViewController::instance->cardsReady(); }, 100));
        run_.Seconds(0.5);  // the footer slides in
    }

    void Do(Step step) {
        switch (step) {
        case Step::BuyBuilding:
            ASSERT_TRUE(Tap("80"));  // the first variation's card
            break;
        case Step::CompleteLevel:
            // The visit ends by itself after the purchase, and the mode completes the level.
            ASSERT_TRUE(run_.Until([this] { return completions_.count > 0; }, 400));
            break;
        case Step::BuyUpgrade:
            Configs::VehicleUpgradesDatabase->GetUpgradeData(Enums::UpgradeType::Power)->Purchase(true);
            break;
        case Step::TakeVehicle:
            VehicleDatabase::AnswerOffer(true);
            break;
        case Step::RebuildCatalogue:
            Configs::BuildingsDatabase->ResetDB();
            break;
        }
    }

    // The step once more, as the player (or the game) would try it again after a failure.
    void Retry(Step step) {
        if (step == Step::CompleteLevel) {
            EventManager::DoFireGameCompleteEvent();
            return;
        }
        Do(step);
    }

private:
    bool Tap(const std::string& text) {
        if (!engine::UISystem::Of(run_.world()).Tap(text)) return false;
        run_.Frames(3);
        return true;
    }

    testsupport::GameRun run_;
    testsupport::FailingSettingsStore* store_ = nullptr;
    Completions completions_;
};

// What the game holds in memory agrees with its save: the balances, the level counters, the bought flags.
void ExpectMemoryFollowsTheSave() {
    const double initialCash = Configs::GameConfigs ? Configs::GameConfigs->InitialCash : 0.0;
    EXPECT_EQ(CurrencyManager::GetCurrency(Currency::Cash), DatabaseManager::GetDouble("Cash", initialCash));
    EXPECT_EQ(CurrencyManager::GetCurrency(Currency::Brick), DatabaseManager::GetDouble("Brick", 0));
    EXPECT_EQ(EventManager::DoFireGetCurrentLevelEvent(), DatabaseManager::GetInt("CurrentLevel", 0));
    EXPECT_EQ(EventManager::DoFireGetTotalLevelsEvent(), DatabaseManager::GetInt("TotalLevelsPassed", 0));
    for (BuildingDataset& set : Configs::BuildingsDatabase->Buildings) {
        for (BuildingData& record : set.Buildings) {
            const CBUpgradeCostConfig* cost = Configs::BuildingsDatabase->GetCostConfig(record.VariationId);
            const bool needsUnlocking = cost && cost->UnlockType != 0;
            const bool free = record.UnlockType == Enums::BuildingUnlockType::None;
            if (needsUnlocking && !record.IsPurchased()) {
                EXPECT_FALSE(free) << record.Key() << " is not bought";
            }
        }
    }
}

// The save before and after each step of the run without failures, and after each write of the step.
struct Reference {
    std::map<Step, Save> before, after;
    std::map<Step, std::vector<Save>> afterWrite;
    // The save as it was just before a write of the step (1 is the step's first).
    const Save& BeforeWrite(Step step, int write) const {
        return write == 1 ? before.at(step) : afterWrite.at(step).at(static_cast<std::size_t>(write - 2));
    }
    int Writes(Step step) const { return static_cast<int>(afterWrite.at(step).size()); }
    std::vector<std::string> brokenRules;  // by the save at the end of the run
};

Reference RunWithoutFailures(Step last) {
    Reference reference;
    testsupport::TempDir data;
    ScriptedRun scripted(data);
    scripted.ReachPlacement();
    for (Step step : kSteps) {
        reference.before[step] = SaveNow();
        scripted.store().Arm(0);
        scripted.Do(step);
        if (::testing::Test::HasFatalFailure()) break;
        for (const auto& entries : scripted.store().history()) reference.afterWrite[step].push_back(AsSave(entries));
        reference.after[step] = SaveNow();
        if (step == last) break;
    }
    reference.brokenRules =
        Keel::Database::SaveInvariants::Violations(engine::Prefs::Current().Entries(), kGameTypes);
    return reference;
}

class SaveFaultTest : public ::testing::TestWithParam<Step> {};

TEST_P(SaveFaultTest, AFailedWriteKeepsNothingOfTheChangeAndARetryAndARestartFindASoundSave) {
    const Step failing = GetParam();
    const Reference reference = RunWithoutFailures(failing);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GE(reference.Writes(failing), 1);
    EXPECT_NE(reference.before.at(failing), reference.after.at(failing)) << "the step changes the save";
    EXPECT_TRUE(reference.brokenRules.empty()) << ::testing::PrintToString(reference.brokenRules);

    for (int write = 1; write <= reference.Writes(failing); ++write) {
        SCOPED_TRACE("write " + std::to_string(write) + " of " + Name(failing));
        Save failed;
        {
            testsupport::TempDir data;
            ScriptedRun scripted(data);
            ASSERT_NO_FATAL_FAILURE(scripted.ReachPlacement());
            for (Step step : kSteps) {
                if (step == failing) break;
                ASSERT_NO_FATAL_FAILURE(scripted.Do(step));
            }
            ASSERT_EQ(SaveNow(), reference.before.at(failing));
            scripted.store().Arm(write);
            scripted.Do(failing);
            ASSERT_TRUE(scripted.store().failed());
            failed = SaveNow();
            EXPECT_EQ(failed, reference.BeforeWrite(failing, write)) << "part of a change was kept";
            ExpectMemoryFollowsTheSave();

            // A change that was refused as a whole is tried again: it must be made exactly once. (A later write of
            // the step is a change of its own that followed a kept one, such as the vehicle showing its upgrade.)
            if (failed == reference.before.at(failing)) {
                scripted.Retry(failing);
                EXPECT_EQ(SaveNow(), reference.after.at(failing)) << "the retry did not make the change exactly once";
                ExpectMemoryFollowsTheSave();
            }
        }
        testsupport::TempDir restart;
        ASSERT_EQ(testsupport::WriteSave(restart, failed), "");
        testsupport::GameRun again({"--data-dir", restart.str()});
        ASSERT_TRUE(again.Until(testsupport::LevelReady));
        const std::vector<std::string> broken =
            Keel::Database::SaveInvariants::Violations(engine::Prefs::Current().Entries(), kGameTypes);
        EXPECT_TRUE(broken.empty()) << ::testing::PrintToString(broken);
        ExpectMemoryFollowsTheSave();
    }
}

INSTANTIATE_TEST_SUITE_P(EachChange, SaveFaultTest, ::testing::ValuesIn(kSteps),
                         [](const ::testing::TestParamInfo<Step>& step) { return Name(step.param); });

}  // namespace
