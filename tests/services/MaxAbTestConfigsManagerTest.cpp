#include "services/MaxAbTestConfigsManager.h"

#include <gtest/gtest.h>

#include "engine/core/ContentError.h"
#include "support/LogCapture.h"

namespace {

TEST(MaxAbTestConfigsManagerTest, AFreshRunPlaysGroupOne) {
    MaxAbTestConfigsManager::RemoteConfigs.reset();
    EXPECT_EQ(MaxAbTestConfigsManager::AbControls(), 1);
    MaxAbTestConfigsManager::OnInitialized(nullptr);
    EXPECT_EQ(MaxAbTestConfigsManager::AbControls(), 1);
}

// An A/B service may store a group's name where a number was expected: the player plays the default group.
TEST(MaxAbTestConfigsManagerTest, AStoredGroupThatIsNoWholeNumberFallsBackToGroupOneWithAWarning) {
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
    for (const char* text : {"[]", "{ broken", R"({"ab_controls": "one"})", R"({"ab_controls": 1.5})",
                             R"({"ab_experiment": 4})"})
        EXPECT_THROW(RemoteConfigs::FromJson(text), engine::ContentError) << text;
}

}  // namespace
