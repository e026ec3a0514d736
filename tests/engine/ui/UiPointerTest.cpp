/*
 * Sends taps, drags and raw pointer events through whole frames and checks which object under the
 * pointer reacts, in what order, and whether buttons fire. The fixture builds one screen with
 * overlapping elements before each test; probes on those elements log handler calls as words, so a
 * test compares word lists. Two separate traces matter: an element's own probe logs the pointer
 * handlers, while the root's probe logs the calls that buttons make through content. Input is
 * queued first and takes effect in the frames that follow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/ContentError.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/ActionRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandlers.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Records what reaches it; content may call Clicked and Other by name.
class PointerProbe : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    std::vector<std::string> events;
    Vector2 dragged;
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    // Consecutive drags become one entry, so the expected lists do not depend on how many frames a
    // drag takes; the deltas are still summed in full.
    void OnDrag(PointerEventData& e) override {
        if (events.empty() || events.back() != "drag") events.push_back("drag");
        dragged += e.delta;
    }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
    // Logs a word other than click, which tells a button's content call from the pointer handler.
    void Clicked() { events.push_back("called"); }
    // Takes calls by bare name: the Off button's onClick names Poke without a component. False
    // reports that the message was not handled.
    bool HandleMessage(std::string_view message) override {
        if (message != "Poke") return false;
        events.push_back("poked");
        return true;
    }
};

// Only drags: a scrolling area behind buttons.
class DragArea : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    int drags = 0;
    bool ended = false;
    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData&) override { ++drags; }
    void OnEndDrag(PointerEventData&) override { ended = true; }
};

}  // namespace

REFLECT_COMPONENT(PointerProbe, "PointerProbe") {}
// Makes Clicked callable by name from onClick in content; a call that names this component and a
// method not registered here is refused at load.
REFLECT_ACTIONS(PointerProbe, "PointerProbe") { actions.Method("Clicked", &PointerProbe::Clicked); }
REFLECT_COMPONENT(DragArea, "DragArea") {}

namespace {

// Two overlapping buttons (Front drawn over Back), a panel hidden over the lower one, a faded pass-through
// group and a button that is switched off; the buttons' clicks call the probe on the screen's root.
const char* const kScreen = R"({ "name": "Screen",
  "components": [ { "type": "Canvas" }, { "type": "PointerProbe" } ],
  "children": [
    { "name": "Back", "components": [ { "type": "RectTransform", "anchoredPosition": [0, 400], "sizeDelta": [400, 200] },
        { "type": "Image" }, { "type": "Button", "onClick": [ { "target": "", "component": "PointerProbe", "method": "Clicked" } ] },
        { "type": "PointerProbe" } ] },
    { "name": "Front", "components": [ { "type": "RectTransform", "anchoredPosition": [100, 400], "sizeDelta": [400, 200] },
        { "type": "Image" }, { "type": "PointerProbe" } ] },
    { "name": "Lower", "components": [ { "type": "RectTransform", "anchoredPosition": [0, -400], "sizeDelta": [400, 200] },
        { "type": "Image" }, { "type": "PointerProbe" } ] },
    { "name": "Hidden", "active": false, "components": [ { "type": "RectTransform", "anchoredPosition": [0, -400], "sizeDelta": [600, 300] } ],
      "children": [ { "name": "Cover", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
          { "type": "Image" }, { "type": "PointerProbe" } ] } ] },
    { "name": "Faded", "components": [ { "type": "RectTransform", "anchoredPosition": [0, -400], "sizeDelta": [600, 300] },
        { "type": "CanvasGroup", "alpha": 0, "blocksRaycasts": false } ],
      "children": [ { "name": "Ghost", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
          { "type": "Image" }, { "type": "Button" }, { "type": "PointerProbe" } ] } ] },
    { "name": "Off", "components": [ { "type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [400, 200] },
        { "type": "Image" }, { "type": "Button", "interactable": false, "onClick": [ { "target": "", "method": "Poke" } ] } ] },
    { "name": "Under", "components": [ { "type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [100, 100] },
        { "type": "Image" }, { "type": "PointerProbe" } ] } ] })";

class UiPointerTest : public UiFixture {
protected:
    // The base sets the screen size and clears old input, so it has to run before the screen is
    // built.
    void SetUp() override {
        UiFixture::SetUp();
        Build(kScreen);
        Frames(1);
    }
    PointerProbe& Probe(const std::string& path) { return *Find(path).GetComponent<PointerProbe>(); }
    // Screen pixels of a reference point (540 x 960 is half the reference).
    static Vector2 At(float x, float y) { return {(540 + x) * 0.5f, (960 + y) * 0.5f}; }
    // Queues the tap and then runs three frames, enough for press, release and click to arrive
    // before the caller reads the events.
    void Tap(Vector2 point) {
        Input::scripted().Tap(point);
        Frames(3);
    }
    using Events = std::vector<std::string>;
};

}  // namespace

TEST_F(UiPointerTest, AClickReachesOnlyTheTopmostTarget) {
    // Where Back and Front overlap, Front (the later sibling) is on top.
    Tap(At(150, 400));
    // In reference units Back covers x -200..200 and Front -100..300 at the same height, so 150
    // lies in both and -150 in Back alone.
    EXPECT_EQ(Probe("Screen/Front").events, (Events{"down", "up", "click"}));
    EXPECT_TRUE(Probe("Screen/Back").events.empty());
    // Back's own part takes its click, which runs the call wired in content on the root.
    Tap(At(-150, 400));
    EXPECT_EQ(Probe("Screen/Back").events, (Events{"down", "up", "click"}));
    // One entry: the tap on Front made no call, and Back's click is not also passed up to the
    // root's own handler.
    EXPECT_EQ(Probe("Screen").events, (Events{"called"}));
}

TEST_F(UiPointerTest, HiddenAndPassThroughLayersLetTheClickThrough) {
    // An inactive panel and a faded group that lets pointers through both lie over Lower.
    Tap(At(0, -400));
    // Both layers are later siblings and larger than Lower, centred on the same point, so either
    // would win if it took the pointer.
    EXPECT_EQ(Probe("Screen/Lower").events, (Events{"down", "up", "click"}));
    EXPECT_TRUE(Probe("Screen/Hidden/Cover").events.empty());
    EXPECT_TRUE(Probe("Screen/Faded/Ghost").events.empty());
}

TEST_F(UiPointerTest, AButtonThatIsNotInteractableTakesNoClickAndShieldsWhatIsBehindIt) {
    Tap(At(150, 0));
    EXPECT_TRUE(Probe("Screen/Under").events.empty());
    EXPECT_TRUE(Probe("Screen").events.empty());  // its call did not run
    Find("Screen/Off").GetComponent<Button>()->interactable = true;
    Tap(At(150, 0));
    EXPECT_EQ(Probe("Screen").events, (Events{"poked"}));
}

TEST_F(UiPointerTest, ACanvasGroupThatIsNotInteractableSwitchesItsButtonsOff) {
    // Faded now has two groups: this one, and the one from content that front() returns. Switching
    // off one of them is enough to disable the button.
    auto& group = Find("Screen/Faded").AddComponent<CanvasGroup>();
    group.interactable = false;
    Find("Screen/Faded").GetComponents<CanvasGroup>().front()->blocksRaycasts = true;
    Find("Screen/Faded").GetComponents<CanvasGroup>().front()->alpha = 1;
    EXPECT_FALSE(Find("Screen/Faded/Ghost").GetComponent<Button>()->IsInteractable());
    Tap(At(0, -400));
    // Ghost catches the pointer (its group blocks again) but, as a button, does nothing.
    EXPECT_TRUE(Probe("Screen/Lower").events.empty());
    // The probe is a handler beside the Button, so it logs the click even though the button
    // ignores it.
    EXPECT_EQ(Probe("Screen/Faded/Ghost").events, (Events{"down", "up", "click"}));
}

TEST_F(UiPointerTest, APressReleasedElsewhereIsNoClick) {
    Input::scripted().PointerDown(At(-150, 400));
    Frames(1);
    // The release lies on empty screen, below Lower and Faded, and far enough from the press to
    // start a drag.
    Input::scripted().PointerUp(At(-150, -700));
    Frames(2);
    // The jump arrives with the release, so the drag begins and moves first, then up, then end;
    // there is no click between them.
    EXPECT_EQ(Probe("Screen/Back").events, (Events{"down", "begin", "drag", "up", "end"}));
    EXPECT_TRUE(Probe("Screen").events.empty());
}

TEST_F(UiPointerTest, APressAndReleaseWithinOneFrameStillClicks) {
    RawInputEvent down;
    down.kind = RawInputEvent::Kind::PointerDown;
    down.pointerId = 0;
    down.position = At(150, 400);
    RawInputEvent up = down;
    up.kind = RawInputEvent::Kind::PointerUp;
    RawInput::Push(down);
    RawInput::Push(up);
    Frames(1);
    EXPECT_EQ(Probe("Screen/Front").events, (Events{"down", "up", "click"}));
}

TEST_F(UiPointerTest, DragsStartPastTheThresholdAndStillClickOnTheSameObject) {
    Input::scripted().Drag(At(150, 380), At(250, 440), 5);
    Frames(8);
    // Both ends of the drag lie on Front, so the release still counts as a click, which comes
    // before the end of the drag.
    EXPECT_EQ(Probe("Screen/Front").events, (Events{"down", "begin", "drag", "up", "click", "end"}));
    EXPECT_NEAR(Probe("Screen/Front").dragged.x, 50, 0.01f);  // 100 reference units at half size
    EXPECT_NEAR(Probe("Screen/Front").dragged.y, 30, 0.01f);

    // A small wobble is not a drag.
    Probe("Screen/Front").events.clear();
    // 4 by 2 reference units are 2 by 1 pixels, under the drag threshold.
    Input::scripted().Drag(At(150, 380), At(154, 382), 2);
    Frames(5);
    EXPECT_EQ(Probe("Screen/Front").events, (Events{"down", "up", "click"}));
}

TEST_F(UiPointerTest, DraggingTheAreaBehindAButtonTakesThePressBack) {
    // Sorting order 1 puts this full-screen canvas over the fixture's screen, so Item and Pad take
    // the pointer.
    Build(R"({ "name": "Area", "components": [ { "type": "Canvas", "sortingOrder": 1 } ],
        "children": [ { "name": "Pad", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
            { "type": "Image" }, { "type": "DragArea" } ],
          "children": [ { "name": "Item", "components": [ { "type": "RectTransform", "sizeDelta": [300, 300] },
              { "type": "Image" }, { "type": "Button" } ] } ] } ] })");
    Frames(1);
    int clicks = 0;
    Find("Area/Pad/Item").GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // Item has no drag handler, so the drag goes to its parent Pad. It also ends outside Item,
    // which reaches 150 units from the centre.
    Input::scripted().Drag(At(0, 0), At(0, 200), 4);
    Frames(7);
    DragArea& pad = *Find("Area/Pad").GetComponent<DragArea>();
    EXPECT_GT(pad.drags, 0);
    EXPECT_TRUE(pad.ended);
    EXPECT_EQ(clicks, 0);
    Tap(At(0, 0));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerTest, RemovingAllListenersKeepsTheCallsWiredInContent) {
    Button& back = *Find("Screen/Back").GetComponent<Button>();
    int codeClicks = 0;
    back.onClick.AddListener([&] { ++codeClicks; });
    Tap(At(-150, 400));
    EXPECT_EQ(codeClicks, 1);
    back.onClick.RemoveAllListeners();
    // Adding 10 tells the listeners apart: the total is 1 + 10 = 11, where a surviving first
    // listener would make it 12.
    back.onClick.AddListener([&] { codeClicks += 10; });
    Tap(At(-150, 400));
    EXPECT_EQ(codeClicks, 11);
    EXPECT_EQ(Probe("Screen").events, (Events{"called", "called"}));
}

TEST_F(UiPointerTest, AContentCallToAnUnknownMethodStopsTheLoadWithItsPlace) {
    try {
        Build(R"({ "name": "Bad", "components": [ { "type": "PointerProbe" },
                   { "type": "Button", "onClick": [ { "target": "", "component": "PointerProbe", "method": "Clickd" } ] } ] })");
        FAIL() << "no error";
    } catch (const ContentError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("onClick[0]"), std::string::npos) << message;
        EXPECT_NE(message.find("no method 'Clickd'"), std::string::npos) << message;
        // Clickd does not contain Clicked, so this match shows that the message also offers the
        // name that does exist.
        EXPECT_NE(message.find("Clicked"), std::string::npos) << message;
    }
}

TEST_F(UiPointerTest, AnExceptionInAClickHandlerIsReportedAndTheFrameGoesOn) {
    testsupport::LogCapture log;
    Find("Screen/Back").GetComponent<Button>()->onClick.AddListener([] { throw std::runtime_error("boom"); });
    // An exception leaving Frames would end the test here, so reaching the next line shows that it
    // was caught inside the frame.
    Tap(At(-150, 400));
    EXPECT_TRUE(log.Contains("boom"));
    Tap(At(150, 400));
    EXPECT_EQ(Probe("Screen/Front").events, (Events{"down", "up", "click"}));
}

TEST_F(UiPointerTest, WorldSpaceButtonsAreSeenThroughTheirCamera) {
    AddMainCamera({0, 10, -20}, {0, 0, 0});
    Build(R"({ "name": "Plot", "transform": { "position": [0, 2, 0] },
        "components": [ { "type": "Canvas", "renderMode": "WorldSpace" },
                        { "type": "RectTransform", "sizeDelta": [4, 2] } ],
        "children": [ { "name": "Place", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
            { "type": "Image" }, { "type": "Button" }, { "type": "PointerProbe" } ] } ] })");
    Frames(1);
    const Vector3 projected = Camera::main()->WorldToScreenPoint({0, 2, 0});
    const Rect onScreen = ScreenRect("Plot/Place");
    EXPECT_NEAR(onScreen.center().x, projected.x, 1.0f);
    // The canvas is upright and the camera looks down at it, so its upper edge is nearer and
    // perspective moves the rectangle's middle off the projected centre; the wider tolerance
    // leaves room for that.
    EXPECT_NEAR(onScreen.center().y, projected.y, 2.0f);
    Tap({projected.x, projected.y});
    EXPECT_EQ(Probe("Plot/Place").events, (Events{"down", "up", "click"}));
    // Screen canvases lie over world-space ones.
    const auto pressable = ui().PressableButtons();
    bool listed = false;
    // Searched by name because the buttons of the fixture's screen can be in the list too.
    for (const auto& b : pressable) listed = listed || b.name == "Place";
    EXPECT_TRUE(listed);
}
