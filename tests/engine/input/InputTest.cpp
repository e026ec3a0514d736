/*
 * Checks how raw device events and scripted input become keys, axes, named buttons and touches.
 * Input goes in through RawInput or Input::scripted(), world.Frame() moves the input system on by
 * one frame, and the test reads the result from Input's static queries. Presses and releases need
 * a Frame() before an expectation can see them. RawInput's state is shared by all tests in the
 * process, so the fixture clears it before and after each one. The bindings test does without the
 * fixture and points the resource root at a temporary directory.
 */
#include <gtest/gtest.h>

#include "engine/core/ContentError.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/AxisSource.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/RawInput.h"
#include "engine/input/ScriptedInput.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { RawInput::Clear(); }
    void TearDown() override { RawInput::Clear(); }
    void Frame() { world.Frame(0.02); }
    World world;
    InputSystem& input = world.AddSubsystem<InputSystem>();
};

// A source whose value the test sets by hand. It answers 0 for axes other than Horizontal, so it
// can't disturb them.
class FixedAxis : public AxisSource {
public:
    float value = 0;
    float Axis(std::string_view name) const override { return name == "Horizontal" ? value : 0.0f; }
};

RawInputEvent Key(RawInputEvent::Kind kind, KeyCode key) {
    RawInputEvent e;
    e.kind = kind;
    e.key = key;
    return e;
}

}  // namespace

TEST_F(InputTest, KeyDownAndUpAreTrueInExactlyOneFrame) {
    Input::scripted().PressKey(KeyCode::Space);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));  // shows from the next frame on
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey("space"));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    Input::scripted().ReleaseKey(KeyCode::Space);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));

    // A press and release between two frames still counts as one press.
    RawInput::Push(Key(RawInputEvent::Kind::KeyDown, KeyCode::E));
    // Both events are queued before one Frame(), so that frame reports the down and the up edge
    // together while the held state is already false.
    RawInput::Push(Key(RawInputEvent::Kind::KeyUp, KeyCode::E));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::E));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::E));
    EXPECT_FALSE(Input::GetKey(KeyCode::E));
    // Key repeats from the device do not make a second key-down.
    RawInput::Push(Key(RawInputEvent::Kind::KeyDown, KeyCode::W));
    Frame();
    RawInput::Push(Key(RawInputEvent::Kind::KeyDown, KeyCode::W));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
}

TEST_F(InputTest, KeysMoveTheAxesSmoothlyWhileRawReadsAtOnce) {
    Input::scripted().PressKey(KeyCode::D);
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    const float first = Input::GetAxis("Horizontal");
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 1.0f);
    // 20 more frames of 0.02 s give the smoothed value 0.4 s to climb. The exact comparison needs
    // it to land on 1, not just creep towards it.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    // Reversing goes through zero at once rather than gliding back.
    Input::scripted().ReleaseKey(KeyCode::D);
    // D and LeftArrow change over before the same Frame(), so the axis sees a direct flip from +1
    // to -1 with no neutral frame between.
    Input::scripted().PressKey(KeyCode::LeftArrow);
    Frame();
    EXPECT_LT(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    // Both directions held cancel out.
    Input::scripted().PressKey(KeyCode::RightArrow);
    // LeftArrow is still held from the reversal above, so RightArrow makes the sum -1 + 1 = 0.
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
    Input::scripted().PressKey(KeyCode::W);
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
}

TEST_F(InputTest, TheStrongestSourceDrivesAnAxis) {
    FixedAxis joystick;
    Input::AddAxisSource(&joystick);
    joystick.value = -0.4f;
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.4f);
    // The larger magnitude wins whatever its sign: 0.7 beats the joystick's -0.4, and the two are
    // not added, which would give 0.3.
    Input::scripted().SetAxis("Horizontal", 0.7f);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.7f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.7f);
    Input::scripted().SetAxis("Vertical", 3.0f);  // clamped
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    // The gamepad stick has a dead zone.
    Input::scripted().ClearAxis("Horizontal");
    RawInput::SetGamepadStick({0.1f, 0});
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.4f);
    RawInput::SetGamepadStick({0.9f, 0});
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.9f);
    // Input was handed the address of a local, so the source is taken out before joystick goes out
    // of scope.
    Input::RemoveAxisSource(&joystick);
    RawInput::SetGamepadStick({});
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("No such axis"), 0.0f);
}

TEST_F(InputTest, NamedButtonsComeFromPressesAndFromBoundKeys) {
    Input::scripted().TapButton("GearUp");
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("GearUp"));
    EXPECT_TRUE(Input::GetButton("GearUp"));
    Frame();
    EXPECT_FALSE(Input::GetButtonDown("GearUp"));
    EXPECT_TRUE(Input::GetButtonUp("GearUp"));
    // A bound key and an on-screen press held together make one press, released when both let go.
    Input::PressButton("GearDown");
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("GearDown"));
    Input::scripted().PressKey(KeyCode::Q);
    Frame();
    EXPECT_FALSE(Input::GetButtonDown("GearDown"));
    // Q still holds the button, so letting go of the on-screen press neither ends the held state
    // nor raises an up edge.
    Input::ReleaseButton("GearDown");
    Frame();
    EXPECT_TRUE(Input::GetButton("GearDown"));
    EXPECT_FALSE(Input::GetButtonUp("GearDown"));
    Input::scripted().ReleaseKey(KeyCode::Q);
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("GearDown"));
    EXPECT_FALSE(Input::GetButton("Unknown"));
}

TEST_F(InputTest, TapsAndDragsGoThroughTheTouchPhases) {
    Input::scripted().Tap({100, 200});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 200));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);

    // Takes five frames: one for Began, three moves of (30, 60) / 3 = (10, 20) each, then one for
    // Ended.
    Input::scripted().Drag({0, 0}, {30, 60}, 3);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 20));
    Frame();
    Frame();
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(30, 60));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(Input::scripted().busy());
}

TEST(InputBindingsTest, BindingsFileIsReadAndBadOnesNameTheFile) {
    testsupport::TempDir dir;
    // The root is global to the process, so it is saved here and put back at the end for later
    // tests.
    const std::string previous = Resources::Root();
    Resources::SetRoot(dir.str());
    {
        World world;
        auto& input = world.AddSubsystem<InputSystem>();
        dir.Write("Settings/Input.json", R"({"buttons": {"Honk": ["h", "space"]}})");
        // The file is written after AddSubsystem has run, so the new binding takes effect through
        // this explicit call. The listed keys are alternatives: H alone presses Honk.
        input.LoadBindings();
        Input::scripted().PressKey(KeyCode::H);
        world.Frame(0.02);
        EXPECT_TRUE(Input::GetButtonDown("Honk"));

        dir.Write("Settings/Input.json", R"({"buttons": {"Honk": ["hooter"]}})");
        try {
            input.LoadBindings();
            FAIL() << "an unknown key was accepted";
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find("Input.json"), std::string::npos);
            EXPECT_NE(std::string(error.what()).find("hooter"), std::string::npos);
        }
    }
    Resources::SetRoot(previous);
    RawInput::Clear();
}
