/*
 * Plays the on-screen joystick and gear buttons with scripted fingers and checks what game code
 * would read from Input. The fixture measures the stick's base after one frame of layout, and
 * Stick() turns positions in radii into screen points from that measurement. Each test places or
 * moves a finger, steps frames and then reads axes or buttons, since scripted input acts as frames
 * run. Finger ids keep simultaneous touches apart, which the last test relies on to steer and
 * change gear together.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Joystick.h"

using namespace engine;

namespace {

// The gameplay controls: a joystick in the lower left and two gear buttons on the right.
const char* const kControls = R"({ "name": "Controls", "components": [ { "type": "Canvas" } ],
  "children": [
    { "name": "Stick", "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 0.4], "sizeDelta": [0, 0] },
        { "type": "Image", "color": "#00000000" },
        { "type": "Joystick", "background": "Stick/Base", "handle": "Stick/Base/Knob", "deadZone": 0.1 } ],
      "children": [ { "name": "Base", "components": [ { "type": "RectTransform", "sizeDelta": [300, 300] },
                        { "type": "Image", "sprite": "Circle" } ],
          "children": [ { "name": "Knob", "components": [ { "type": "RectTransform", "sizeDelta": [120, 120] },
                            { "type": "Image", "sprite": "Circle" } ] } ] } ] },
    { "name": "GearUp", "components": [ { "type": "RectTransform", "anchoredPosition": [400, -400], "sizeDelta": [160, 160] },
        { "type": "Image", "sprite": "Circle" }, { "type": "InputButton", "buttonName": "GearUp" } ] },
    { "name": "GearDown", "components": [ { "type": "RectTransform", "anchoredPosition": [400, -600], "sizeDelta": [160, 160] },
        { "type": "Image", "sprite": "Circle" }, { "type": "InputButton", "buttonName": "GearDown" } ] } ] })";

class OnScreenControlsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Build(kControls);
        Frames(1);
        // Taken while the stick is at rest. A floating stick moves its base, so the tests compare
        // against this stored place and not a fresh measurement.
        centre_ = ScreenRect("Controls/Stick/Base").center();
        radius_ = ScreenRect("Controls/Stick/Base").width / 2;
    }
    // A point at (x, y) radii from the stick's centre.
    Vector2 Stick(float x, float y) const { return centre_ + Vector2{x, y} * radius_; }
    Joystick& joystick() { return *Find("Controls/Stick").GetComponent<Joystick>(); }
    Vector2 centre_;
    float radius_ = 0;
};

}  // namespace

TEST_F(OnScreenControlsTest, DraggingTheKnobMovesBothAxesThroughTheirRange) {
    EXPECT_NEAR(radius_, 75, 0.5f);  // 300 reference units at half size
    // The finger comes down at the very centre and stays down through all the cases below; only
    // the moves change the axes.
    Input::scripted().PointerDown(Stick(0, 0));
    Frames(1);
    EXPECT_TRUE(joystick().held());
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);

    struct Case {
        Vector2 at;  // in radii from the centre
        float horizontal, vertical;
    };
    // The dead zone works on the distance from the centre, not on each axis alone. In the last
    // case the length is 1, so the strength is (1 - 0.1) / 0.9 = 1 and the direction stays 0.6,
    // 0.8; axis by axis, 0.6 would have shrunk to about 0.56, outside the tolerance.
    const Case cases[] = {
        {{1, 0}, 1, 0},          // right edge
        {{3, 0}, 1, 0},          // past the edge: held at the edge
        {{-1, 0}, -1, 0},        // left
        {{0, 1}, 0, 1},          // up
        {{0, -0.55f}, 0, -0.5f}, // half way down, beyond the dead zone: (0.55 - 0.1) / 0.9
        {{0.05f, 0}, 0, 0},      // inside the dead zone
        {{0.6f, 0.8f}, 0.6f, 0.8f},
    };
    for (const Case& c : cases) {
        // Three radii is 225 pixels, which takes the finger outside the stick's own area in the
        // left half of the screen. The stick keeps following the finger that pressed it.
        Input::scripted().PointerMove(Stick(c.at.x, c.at.y));
        Frames(1);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.horizontal, 0.02f) << c.at.x << ", " << c.at.y;
        EXPECT_NEAR(Input::GetAxis("Vertical"), c.vertical, 0.02f) << c.at.x << ", " << c.at.y;
    }
    // The knob sits under the finger, clamped to the base's rim.
    Input::scripted().PointerMove(Stick(2, 0));
    Frames(1);
    EXPECT_NEAR(ScreenRect("Controls/Stick/Base/Knob").center().x, centre_.x + radius_, 1.0f);

    // The finger lifts two radii out, so the zero axes and the centred knob come from the release
    // and not from the finger's position.
    Input::scripted().PointerUp(Stick(2, 0));
    Frames(1);
    EXPECT_FALSE(joystick().held());
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_NEAR(ScreenRect("Controls/Stick/Base/Knob").center().x, centre_.x, 0.5f);
}

TEST_F(OnScreenControlsTest, AFloatingStickCentresWhereTheFingerLands) {
    joystick().floating = true;
    // Sixty pixels is 0.8 of the 75-pixel radius, so a stick that stayed put would read well away
    // from zero here. A floating one takes the landing point as its centre and reads 0.
    const Vector2 landing = centre_ + Vector2{60, 40};
    Input::scripted().PointerDown(landing);
    Frames(2);
    EXPECT_NEAR(ScreenRect("Controls/Stick/Base").center().x, landing.x, 1.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    // One radius from the landing point, not from the resting centre, is now full deflection.
    Input::scripted().PointerMove(landing + Vector2{radius_, 0});
    Frames(1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.0f, 0.02f);
    Input::scripted().PointerUp(landing);
    // After the release the base returns to its resting place, ready for the next landing.
    Frames(2);
    EXPECT_NEAR(ScreenRect("Controls/Stick/Base").center().x, centre_.x, 1.0f);
}

TEST_F(OnScreenControlsTest, GearButtonsGoDownInExactlyOneFrame) {
    const Vector2 up = ScreenRect("Controls/GearUp").center();
    const Vector2 down = ScreenRect("Controls/GearDown").center();
    // A tap: down in one frame, up in the next.
    Input::scripted().Tap(up);
    // Counting over more frames than the tap needs shows both that each edge is seen and that it
    // isn't repeated.
    int framesDown = 0, framesUp = 0;
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        framesDown += Input::GetButtonDown("GearUp") ? 1 : 0;
        framesUp += Input::GetButtonUp("GearUp") ? 1 : 0;
        // The other button must stay quiet in every frame, so a tap reaches only the button under
        // it.
        EXPECT_FALSE(Input::GetButtonDown("GearDown"));
    }
    EXPECT_EQ(framesDown, 1);
    EXPECT_EQ(framesUp, 1);

    // Held for a while: still one went-down, and held meanwhile.
    Input::scripted().PointerDown(down, 101);
    framesDown = 0;
    int framesHeld = 0;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        framesDown += Input::GetButtonDown("GearDown") ? 1 : 0;
        framesHeld += Input::GetButton("GearDown") ? 1 : 0;
    }
    EXPECT_EQ(framesDown, 1);
    // Two of the ten frames are left as slack for the press to arrive; the count of went-down
    // frames above allows none.
    EXPECT_GE(framesHeld, 8);
    Input::scripted().PointerUp(down, 101);
    Frames(2);
    EXPECT_FALSE(Input::GetButton("GearDown"));
}

TEST_F(OnScreenControlsTest, TheStickAndAGearButtonWorkWithTwoFingers) {
    Input::scripted().PointerDown(Stick(0, 0), 100);
    Frames(1);
    Input::scripted().PointerMove(Stick(1, 0), 100);
    // The second finger has its own id, so its tap neither moves nor releases the stick held by
    // finger 100.
    Input::scripted().Tap(ScreenRect("Controls/GearUp").center(), 101);
    bool geared = false;
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        // The press shows in a single frame, so the loop remembers it, while the axis has to stay
        // at full deflection in every one.
        geared = geared || Input::GetButtonDown("GearUp");
        EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.0f, 0.02f);
    }
    EXPECT_TRUE(geared);
}
