/*
 * Posts window and key events to SDL's event queue, lets an event pump translate them, and checks
 * what arrives in Application, Screen and Input. The fixture starts the queue, clears the quit
 * flag and raw input around each test, and records pause notifications in a list. Each test posts
 * first, then calls Pump, then checks; the keyboard test also has to run a world frame in between.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/RawInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/WindowEvents.h"

using namespace engine;

namespace {

// Drives the window host's real event translation through SDL's event queue, without a window.
class WindowEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        if (!SdlEventPump::StartEventsOnly(error)) GTEST_SKIP() << "no SDL event queue: " << error;
        // GTEST_SKIP leaves SetUp, but TearDown still runs, so this flag keeps it from removing a
        // handler and stopping a queue that were never set up.
        started_ = true;
        Application::ResetQuit();
        RawInput::Clear();
        pauseHandler_ = Application::paused().Add([this](bool paused) { pauses.push_back(paused); });
    }
    void TearDown() override {
        if (!started_) return;
        // The handler captures this fixture, so it must go before the fixture is destroyed, or a
        // later pause change would write into a dead vector.
        Application::paused().Remove(pauseHandler_);
        Application::ResetQuit();
        RawInput::Clear();
        SdlEventPump::StopEventsOnly();
    }
    std::vector<bool> pauses;

private:
    bool started_ = false;
    Event<bool>::Id pauseHandler_ = 0;
};

}  // namespace

TEST_F(WindowEventsTest, FocusLossPausesOnceAndFocusReturnResumes) {
    SdlEventPump pump(nullptr);
    ASSERT_TRUE(SdlEventPump::Post({WindowEvent::Kind::FocusGained}));  // not paused: nothing to resume
    ASSERT_TRUE(SdlEventPump::Post({WindowEvent::Kind::FocusLost}));
    ASSERT_TRUE(SdlEventPump::Post({WindowEvent::Kind::FocusLost}));
    pump.Pump();
    // Three events were pumped but one notification came: the early gain and the repeated loss add
    // none.
    EXPECT_EQ(pauses, std::vector<bool>{true});
    EXPECT_TRUE(Application::inBackground());
    ASSERT_TRUE(SdlEventPump::Post({WindowEvent::Kind::FocusGained}));
    pump.Pump();
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Application::inBackground());
    EXPECT_FALSE(Application::quitRequested());
}

TEST_F(WindowEventsTest, ClosingTheWindowAsksTheAppToQuit) {
    SdlEventPump pump(nullptr);
    ASSERT_TRUE(SdlEventPump::Post({WindowEvent::Kind::Quit}));
    pump.Pump();
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(WindowEventsTest, ResizeSetsTheScreenSize) {
    SdlEventPump pump(nullptr);
    ASSERT_TRUE(SdlEventPump::Post({WindowEvent::Kind::Resized, 720, 1280}));
    pump.Pump();
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
    // The screen size is static and the fixture does not reset it, so the test sets a size again
    // for whatever runs next.
    Screen::SetSize(540, 960);
}

TEST_F(WindowEventsTest, KeyboardEventsReachInput) {
    World world;
    world.AddSubsystem<InputSystem>();
    SdlEventPump pump(nullptr);
    ASSERT_TRUE(SdlEventPump::PostKey("left", true));
    pump.Pump();
    world.Frame(0.02);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    ASSERT_TRUE(SdlEventPump::PostKey("left", false));
    pump.Pump();
    world.Frame(0.02);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
}
