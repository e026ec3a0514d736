/*
 * Steps a two-part shutter through its course and checks positions and callbacks along the way.
 * Show puts the halves 2000 units off screen, they close in 0.4 s, stay for 2 s and open in
 * another 0.4 s. The first callback comes when the closed time ends, the second when the halves
 * are away again, so the marks are 0.4, 2.4 and 2.8 s.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Template.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "screens/TransitionView.h"

namespace {

// A shutter whose halves close in the middle of the screen (the code defaults: 0.4 s each way, 2 s closed).
const char* const kShutter = R"({ "name": "T", "components": [ { "type": "Canvas" },
    { "type": "TransitionView", "_upperPart": "Upper", "_lowerPart": "Lower" } ],
  "children": [
    { "name": "Upper", "components": [ { "type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 1], "sizeDelta": [0, 0] } ] },
    { "name": "Lower", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.5], "sizeDelta": [0, 0] } ] } ] })";

class TransitionViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        shutter_ = engine::Template::FromValue(engine::Value::Parse(kShutter, "t.json"), "t.json", "T");
        root = &world.Instantiate(shutter_->root());
        view = root->GetComponent<TransitionView>();
        upper = root->transform().Find("Upper")->gameObject().GetComponent<engine::RectTransform>();
        lower = root->transform().Find("Lower")->gameObject().GetComponent<engine::RectTransform>();
    }
    void Seconds(double seconds) {
        // Rounds to whole frames, 0.46 s giving 23; plain truncation could lose one when the
        // division lands just under a whole number.
        for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) world.Frame(0.02);
    }

    engine::World world;
    // These point into objects that the world owns.
    engine::GameObject* root = nullptr;
    TransitionView* view = nullptr;
    engine::RectTransform* upper = nullptr;
    engine::RectTransform* lower = nullptr;

private:
    std::unique_ptr<engine::Template> shutter_;
};

}  // namespace

TEST_F(TransitionViewTest, TheHalvesCoverTheScreenStayAndOpenWithACallAtEachEnd) {
    std::vector<const char*> calls;
    view->Show([&] { calls.push_back("close"); }, [&] { calls.push_back("complete"); });
    // Holds before any frame has run: Show itself moves the halves out.
    EXPECT_FLOAT_EQ(upper->anchoredPosition().y, 2000);
    EXPECT_FLOAT_EQ(lower->anchoredPosition().y, -2000);
    Seconds(0.46);
    EXPECT_NEAR(upper->anchoredPosition().y, 0, 1e-3f);  // covered
    EXPECT_NEAR(lower->anchoredPosition().y, 0, 1e-3f);
    EXPECT_TRUE(calls.empty());
    Seconds(1.9);  // 2.36 s: still closed
    EXPECT_TRUE(calls.empty());
    EXPECT_NEAR(upper->anchoredPosition().y, 0, 1e-3f);
    Seconds(0.1);
    // At 2.46 s, just past the 2.4 s mark.
    EXPECT_EQ(calls, std::vector<const char*>{"close"});
    Seconds(0.44);
    // At 2.9 s, past the end at 2.8 s.
    EXPECT_EQ(calls, (std::vector<const char*>{"close", "complete"}));
    EXPECT_FLOAT_EQ(upper->anchoredPosition().y, 2000);
    EXPECT_FLOAT_EQ(lower->anchoredPosition().y, -2000);
}

TEST_F(TransitionViewTest, AShutterWithoutCallsRunsItsFullCourse) {
    view->Show();
    // One second lies within the closed time; two more pass the end.
    Seconds(1);
    EXPECT_TRUE(view->isRunning());
    Seconds(2);
    EXPECT_FALSE(view->isRunning());
    EXPECT_FLOAT_EQ(upper->anchoredPosition().y, 2000);
}

TEST_F(TransitionViewTest, ARunStartedDuringAnotherReplacesItsCalls) {
    int firstCalls = 0, secondCloses = 0;
    view->Show([&] { ++firstCalls; }, [&] { ++firstCalls; });
    Seconds(1);
    view->Show([&] { ++secondCloses; });
    EXPECT_FLOAT_EQ(upper->anchoredPosition().y, 2000);  // off screen again, closing anew
    // Long enough for the first run's old schedule as well, so its callbacks were dropped and not
    // merely late.
    Seconds(3);
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(secondCloses, 1);
}

TEST_F(TransitionViewTest, TheClosedPlacesAreWhereTheTemplatePutsTheHalves) {
    upper->SetAnchoredPosition({0, 25});
    // Has to follow the move, because it takes the halves' current positions as the closed ones.
    view->Initialize();
    view->Show();
    Seconds(0.46);
    EXPECT_NEAR(upper->anchoredPosition().y, 25, 1e-3f);
}
