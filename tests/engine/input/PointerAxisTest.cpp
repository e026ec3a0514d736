#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/RawInput.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"

using namespace engine;

namespace {

// The pointer's movement axes on a 540 x 960 screen, one frame of 0.02 s at a time.
class PointerAxisTest : public ::testing::Test {
protected:
    void SetUp() override {
        RawInput::Clear();
        previous_ = {Screen::width(), Screen::height()};
        Screen::SetSize(540, 960);
    }
    void TearDown() override {
        RawInput::Clear();
        Screen::SetSize(previous_.first, previous_.second);
    }
    void Frame() { world.Frame(0.02); }

    World world;
    InputSystem& input = world.AddSubsystem<InputSystem>();

private:
    std::pair<int, int> previous_;
};

}  // namespace

TEST_F(PointerAxisTest, AFingerDragMovesMouseXAndYByHundredthsOfTheScreenWidthAFrame) {
    // 54 pixels a frame to the right is a tenth of the width; 27 pixels down.
    Input::scripted().Drag({100, 500}, {262, 419}, 3);
    Frame();  // down: no movement yet
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        EXPECT_NEAR(Input::GetAxis("Mouse X"), 10, 1e-3f) << frame;  // not limited to 1
        EXPECT_NEAR(Input::GetAxis("Mouse Y"), -5, 1e-3f) << frame;
    }
    Frame();  // lifted where it was: no movement
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);
}

TEST_F(PointerAxisTest, WithNoFingerDownTheMouseMovingOverTheWindowCountsButNotWhereItFirstIs) {
    RawInput::SetMousePosition({300, 300});
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);  // where it is at the start is no movement
    RawInput::SetMousePosition({294.6f, 300});
    Frame();
    EXPECT_NEAR(Input::GetAxis("Mouse X"), -1, 1e-3f);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);  // the pointer does not steer
}
