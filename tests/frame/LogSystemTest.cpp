/*
 * Checks which messages LogSystem lets through and at what engine level. Each logging case sets
 * the static platform and device switches, opens a LogCapture, logs, and reads the captured lines.
 * Because the switches outlive a case, the fixture saves them on construction and writes them back
 * in TearDown.
 */
#include "frame/LogSystem.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "support/LogCapture.h"

using Keel::Log::LogSystem;

namespace {

// Restores the platform and the device switch after each case.
class LogSystemTest : public ::testing::Test {
protected:
    void TearDown() override {
        LogSystem::SetMobilePlatform(platform_);
        LogSystem::ShowLogsOnDevice = show_;
    }

private:
    // Initialised as the fixture object is built, before the test body runs, so both members hold
    // the values from before the case changed them.
    bool platform_ = LogSystem::IsMobilePlatform();
    bool show_ = LogSystem::ShowLogsOnDevice;
};

const engine::LogType kAllTypes[] = {engine::LogType::Error, engine::LogType::Assert,
                                     engine::LogType::Warning, engine::LogType::Log,
                                     engine::LogType::Exception};

}  // namespace

TEST_F(LogSystemTest, OnAPhoneWithoutShowLogsOnDeviceNothingIsLoggedAtAnyLevel) {
    LogSystem::SetMobilePlatform(true);
    LogSystem::ShowLogsOnDevice = false;
    testsupport::LogCapture log;
    for (engine::LogType type : kAllTypes) {
        LogSystem::Log(type, "state: LoadGame");
        // A number has to be dropped just as text is.
        LogSystem::Log(type, 42);
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(LogSystemTest, ErrorsAndWarningsKeepTheirLevelAndEverythingElseGoesToTheNormalLog) {
    struct Case {
        bool mobile;
        bool showOnDevice;
    };
    const std::vector<std::pair<engine::LogType, engine::LogLevel>> levels = {
        {engine::LogType::Error, engine::LogLevel::Error},
        {engine::LogType::Warning, engine::LogLevel::Warning},
        {engine::LogType::Log, engine::LogLevel::Info},
        {engine::LogType::Assert, engine::LogLevel::Info},
        {engine::LogType::Exception, engine::LogLevel::Info},
    };
    // The fourth combination, mobile with the switch off, is the silent one and has its own case
    // above.
    for (Case platform : {Case{false, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(::testing::Message()
                     << "mobile " << platform.mobile << ", show " << platform.showOnDevice);
        LogSystem::SetMobilePlatform(platform.mobile);
        LogSystem::ShowLogsOnDevice = platform.showOnDevice;
        for (const auto& [type, level] : levels) {
            // A new capture for each message keeps the count at one and makes lines[0] the message
            // just logged.
            testsupport::LogCapture log;
            LogSystem::Log(type, "Camera Transition ----> Gameplay");
            // Fatal on purpose: with no line captured, lines[0] below would read outside the
            // vector.
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_EQ(log.lines[0].level, level);
            EXPECT_EQ(log.lines[0].text, "Camera Transition ----> Gameplay");
        }
    }
}

TEST_F(LogSystemTest, TheDesktopBuildIsNotAPhone) {
    // Sets nothing first, so it reads the default platform and depends on the other cases having
    // restored it.
    EXPECT_FALSE(LogSystem::IsMobilePlatform());
}

TEST_F(LogSystemTest, AnyStreamableMessageIsWrittenAsText) {
    LogSystem::SetMobilePlatform(false);
    testsupport::LogCapture log;
    LogSystem::Log(engine::LogType::Log, 3.5);
    ASSERT_EQ(log.lines.size(), 1u);
    // The text is the streamed form; std::to_string would have given "3.500000".
    EXPECT_EQ(log.lines[0].text, "3.5");
}
