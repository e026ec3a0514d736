/*
 * Checks the gear lever from input to result: taps, drags, buttons and keys go in through the
 * scripted input, and the tests read the current gear, the visible picture and the gear-change
 * events. The UI is built from a JSON string, and a log subscribed to the static event records
 * each announced gear. The fixture leaves every test in Drive with an empty log, so whatever the
 * log holds came from the test itself. The last test covers the slide-in of the panel, which needs
 * the tween system.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiFixture.h"
#include "frame/Events/CrushwellEventManager.h"
#include "frame/Events/Handler.h"
#include "vehicle/GearInput.h"
#include "vehicle/GearViewController.h"
#include "vehicle/VehicleControls.h"

using namespace engine;
using Keel::Events::Handler;

namespace {

// The lever with its three pictures, the two gear buttons, and the gear's owner.
const char* const kGearUi = R"({ "name": "Gears", "components": [ { "type": "Canvas" },
    { "type": "GearViewController", "_handleDriveObj": "Panel/Lever/Drive", "_handleNeutralObj": "Panel/Lever/Neutral",
      "_handleReverseObj": "Panel/Lever/Reverse", "_gearInput": { "ref": "Panel/Lever", "component": "GearInput" } } ],
  "children": [
    { "name": "Panel", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                                          "pivot": [0, 0], "anchoredPosition": [0, 90], "sizeDelta": [230, 720] } ],
      "children": [
        { "name": "Lever", "components": [ { "type": "RectTransform", "sizeDelta": [150, 330] },
            { "type": "Image" }, { "type": "GearInput" } ],
          "children": [
            { "name": "Drive", "components": [ { "type": "RectTransform", "sizeDelta": [120, 100] } ] },
            { "name": "Neutral", "active": false },
            { "name": "Reverse", "active": false } ] },
        { "name": "Up", "components": [ { "type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
            "anchoredPosition": [0, -110], "sizeDelta": [150, 150] }, { "type": "Image" },
            { "type": "InputButton", "buttonName": "GearUp" } ] } ] } ] })";

// A plain receiver for the event. Handler pairs the object with the method, so the log must stay
// at one address from subscribing to unsubscribing.
struct GearLog {
    std::vector<GearState> changes;
    void OnGearChange(const GearState& gear) { changes.push_back(gear); }
};

class GearTest : public UiFixture {
protected:
    // The order matters: the tween system exists before the UI is built, a frame runs before
    // Initialize, and the log subscribes before LoadGame. LoadGame announces Drive, and the clear
    // after it removes that entry.
    void SetUp() override {
        UiFixture::SetUp();
        world.AddSubsystem<TweenSystem>(world);
        Build(kGearUi);
        Frames(1);
        gears().Initialize();
        CrushwellEventManager::OnGearChange += Handler(&log, &GearLog::OnGearChange);
        gears().LoadGame();
        log.changes.clear();
        lever_ = ScreenRect("Gears/Panel/Lever").center();
    }
    // The event and the scripted input are static and outlive the fixture. Without the removal, a
    // later gear change would call into a destroyed log.
    void TearDown() override {
        CrushwellEventManager::OnGearChange -= Handler(&log, &GearLog::OnGearChange);
        Input::scripted().Clear();
        UiFixture::TearDown();
    }
    GearViewController& gears() { return *Find("Gears").GetComponent<GearViewController>(); }
    bool Shown(const char* picture) { return Find(std::string("Gears/Panel/Lever/") + picture).activeSelf(); }
    void TapLever(int framesAfter = 3) {
        Input::scripted().Tap(lever_);
        Frames(framesAfter);
    }

    GearLog log;
    Vector2 lever_;
};

TEST_F(GearTest, EveryLevelStartsInDriveWithTheDrivePictureAndAnnouncesIt) {
    // SetUp already left the gear in Drive, so it is moved away first to give LoadGame a gear and
    // a picture to reset.
    gears().ShiftGear(GearState::Reverse);
    log.changes.clear();
    gears().LoadGame();
    EXPECT_EQ(gears().GetCurrentGear(), GearState::Drive);
    EXPECT_EQ(log.changes, std::vector<GearState>{GearState::Drive});
    EXPECT_TRUE(Shown("Drive"));
    EXPECT_FALSE(Shown("Reverse"));
    EXPECT_FALSE(Shown("Neutral"));
}

TEST_F(GearTest, TappingTheLeverTwiceGoesToReverseAndBack) {
    TapLever();
    EXPECT_EQ(gears().GetCurrentGear(), GearState::Reverse);
    EXPECT_TRUE(Shown("Reverse"));
    EXPECT_FALSE(Shown("Drive"));
    TapLever();
    EXPECT_EQ(gears().GetCurrentGear(), GearState::Drive);
    EXPECT_EQ(log.changes, (std::vector<GearState>{GearState::Reverse, GearState::Drive}));
}

TEST_F(GearTest, AskingForTheGearInPlaceChangesNothing) {
    Input::scripted().TapButton("GearUp");
    Frames(3);
    const Vector2 up = ScreenRect("Gears/Panel/Up").center();
    Input::scripted().Tap(up);  // the on-screen button
    Frames(3);
    EXPECT_EQ(gears().GetCurrentGear(), GearState::Drive);
    EXPECT_TRUE(log.changes.empty());
    // The test UI has no on-screen button for this one, so it is pressed by name.
    Input::scripted().TapButton("GearDown");
    Frames(3);
    EXPECT_EQ(log.changes, std::vector<GearState>{GearState::Reverse});
    Input::scripted().Tap(up);
    Frames(3);
    EXPECT_EQ(log.changes, (std::vector<GearState>{GearState::Reverse, GearState::Drive}));
}

TEST_F(GearTest, ZAndCInTheSameFrameEndInReverseWithAnEventPerRealChange) {
    struct Case {
        GearState from;
        std::vector<GearState> events;
    };
    // The Drive request is handled before the Reverse one. From Drive the first changes nothing
    // and the second gives one event; from Reverse both are real changes, so two events follow
    // though the gear ends where it began.
    for (const Case& c : {Case{GearState::Drive, {GearState::Reverse}},
                          Case{GearState::Reverse, {GearState::Drive, GearState::Reverse}}}) {
        gears().ShiftGear(c.from);
        // ShiftGear may itself announce the starting gear, which is not part of the expected
        // events.
        log.changes.clear();
        Input::scripted().TapKey(KeyCode::Z);
        Input::scripted().TapKey(KeyCode::C);
        Frames(3);
        EXPECT_EQ(gears().GetCurrentGear(), GearState::Reverse);
        EXPECT_EQ(log.changes, c.events);
    }
}

TEST_F(GearTest, ADragAcrossTheLeverNeverShiftsNorDoesATapRightAfterIt) {
    struct Case {
        int framesBeforeTap;  // after the drag's release; the tap's click comes two frames later
        bool toggles;
    };
    for (Case c : {Case{3, false}, Case{8, true}}) {
        gears().LoadGame();
        log.changes.clear();
        Input::scripted().Drag(lever_ + Vector2{0, -60}, lever_ + Vector2{0, 60}, 6);
        Frames(8);  // down, six moves, up
        EXPECT_EQ(gears().GetCurrentGear(), GearState::Drive);
        // One less, because the tap is pressed in the frame after these: with 3, two frames pass
        // here and the press falls in the third after the release.
        Frames(c.framesBeforeTap - 1);
        TapLever(2);
        EXPECT_EQ(log.changes.size(), c.toggles ? 1u : 0u) << c.framesBeforeTap;
        // Lets the effect of this drag and tap run out before the next case starts.
        Frames(15);
    }
}

TEST_F(GearTest, ShowingTheControlsSlidesTheGearPanelInFromTheLeft) {
    Ref<RectTransform> panel = &RectAt("Gears/Panel");
    Ref<GameObject> container = &Find("Gears/Panel");
    VehicleControls controls(container, panel);
    controls.Hide();
    EXPECT_FALSE(Find("Gears/Panel").activeSelf());
    controls.Show();
    EXPECT_TRUE(Find("Gears/Panel").activeSelf());
    // Read before any frame has run. The panel is 230 wide with its pivot at the left, so at -300
    // it spans -300 to -70, wholly outside the left edge.
    EXPECT_FLOAT_EQ(RectAt("Gears/Panel").anchoredPosition().x, -300);
    Frames(9);  // 0.18 s of 0.35
    const float halfway = RectAt("Gears/Panel").anchoredPosition().x;
    // 0.18 / 0.35 is 0.514 of the time, and 1 - (1 - 0.514)^2 is about 0.76 of the way, which puts
    // x near -71.
    EXPECT_GT(halfway, -150);  // out-quad: more than half the way in half the time
    EXPECT_LT(halfway, 0);
    // 21 frames in all make 0.42 s, past the 0.35 s of the slide. The height of 90 must come
    // through unchanged.
    Frames(12);
    EXPECT_FLOAT_EQ(RectAt("Gears/Panel").anchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(RectAt("Gears/Panel").anchoredPosition().y, 90);
}

}  // namespace
