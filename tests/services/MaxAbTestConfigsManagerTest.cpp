/*
 * Checks how the player's A/B group is found: from the stored text, from a JSON config, or from
 * the default of group 1 when neither gives one. Loading the stored group changes the static
 * configs at once but raises the update event only in a later frame, so the first test steps the
 * world to see it. The configs are static and outlast each test, which is why the tests reset
 * them.
 */
#include "services/MaxAbTestConfigsManager.h"

#include <gtest/gtest.h>

#include "data/DatabaseManager.h"
#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "support/LogCapture.h"

namespace {

struct UpdateCounter {
    int updates = 0;
    void Count() { ++updates; }
};

TEST(MaxAbTestConfigsManagerTest, LoadingTheStoredGroupSetsItAndRaisesTheUpdateOneFrameLater) {
    engine::ScopedPrefs prefs;
    engine::World world;
    auto& manager = world.CreateObject("AbTests").AddComponent<MaxAbTestConfigsManager>();
    // Any start-up work of the component happens in this frame, before the key is written and the
    // log captured, so the two log lines expected below belong to the direct call.
    world.Frame(0.02);
    // Group 0 differs from the default group 1, so a load that ignored the stored text would be
    // noticed.
    Keel::Database::DatabaseManager::SetString(MaxAbTestConfigsManager::KeyUserGroup, "0");
    UpdateCounter counter;
    MaxAbTestConfigsManager::OnRemoteConfigsUpdate += Keel::Events::Handler(&counter, &UpdateCounter::Count);
    testsupport::LogCapture log;
    manager.OnVariablesUpdatedEvent();
    EXPECT_EQ(MaxAbTestConfigsManager::AbControls(), 0);
    EXPECT_EQ(MaxAbTestConfigsManager::RemoteConfigs->ab_experiment, "0");
    EXPECT_EQ(counter.updates, 0);
    // Two frames are stepped and the count must still be exactly one, so the update is not raised
    // again in the second.
    world.Frame(0.02);
    world.Frame(0.02);
    EXPECT_EQ(counter.updates, 1);
    MaxAbTestConfigsManager::OnRemoteConfigsUpdate -= Keel::Events::Handler(&counter, &UpdateCounter::Count);
    EXPECT_EQ(log.After("[MaxAbTestConfigs] "), (std::vector<std::string>{"Loading local configs", "Experiment Group : 0"}));
    MaxAbTestConfigsManager::OnInitialized(nullptr);
    // Left in place, the static configs would carry group 0 into the tests that run after this
    // one.
    MaxAbTestConfigsManager::RemoteConfigs.reset();
}

TEST(MaxAbTestConfigsManagerTest, AFreshRunPlaysGroupOne) {
    MaxAbTestConfigsManager::RemoteConfigs.reset();
    // Without any configs the answer is still 1, so callers may ask before the configs have been
    // loaded.
    EXPECT_EQ(MaxAbTestConfigsManager::AbControls(), 1);
    MaxAbTestConfigsManager::OnInitialized(nullptr);
    EXPECT_EQ(MaxAbTestConfigsManager::AbControls(), 1);
}

// An A/B service may store a group's name where a number was expected: the player plays the default group.
TEST(MaxAbTestConfigsManagerTest, AStoredGroupThatIsNoWholeNumberFallsBackToGroupOneWithAWarning) {
    // The whole text must be a number that fits an int. "1.5" is not cut to 1, " 0" is refused for
    // its leading space, and "99999999999" is above the largest 32-bit value, 2147483647. A
    // negative number such as "-1" is accepted as it stands.
    const struct {
        const char* stored;
        int group;
        bool warned;
    } cases[] = {{"0", 0, false}, {"2", 2, false}, {"-1", -1, false}, {"controls", 1, true},
                 {"", 1, true},   {"1.5", 1, true}, {" 0", 1, true}, {"99999999999", 1, true}};
    for (const auto& c : cases) {
        testsupport::LogCapture log;
        EXPECT_EQ(MaxAbTestConfigsManager::GroupFromStoredText(c.stored), c.group) << c.stored;
        EXPECT_EQ(log.Lines(engine::LogLevel::Warning).size(), c.warned ? 1u : 0u) << c.stored;
    }
}

TEST(RemoteConfigsTest, FromJsonReadsTheFieldsByNameAndKeepsDefaultsForMissingOnes) {
    RemoteConfigs configs = RemoteConfigs::FromJson(R"({"ab_controls": 0})");
    EXPECT_EQ(configs.ab_controls, 0);
    EXPECT_EQ(configs.ab_experiment, "controls");
    configs = RemoteConfigs::FromJson(R"({"ab_experiment": "blue", "ab_controls": 3})");
    EXPECT_EQ(configs.ab_experiment, "blue");
    EXPECT_EQ(configs.ab_controls, 3);
}

TEST(RemoteConfigsTest, FromJsonRefusesWhatIsNotItsShape) {
    // A missing field keeps its default, but a field of the wrong type refuses the whole text: 1.5
    // is not rounded and 4 is not turned into text.
    for (const char* text : {"[]", "{ broken", R"({"ab_controls": "one"})", R"({"ab_controls": 1.5})",
                             R"({"ab_experiment": 4})"})
        EXPECT_THROW(RemoteConfigs::FromJson(text), engine::ContentError) << text;
}

}  // namespace
