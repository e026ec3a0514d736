/*
 * Checks the animator from content files to moving transforms. Each test writes its controller and
 * clip JSON under a temporary content root or builds a controller in code, and most then run the
 * world in frames of 0.02 s. SetTrigger, SetBool and the other setters only record a value, which
 * the transitions test when the animator next runs, whereas Play changes state at once. The
 * fixture redirects the shared Resources root in SetUp and puts it back in TearDown, and its world
 * is destroyed after that. The later tests cover what must be reported: unknown names as warnings,
 * bad controllers as ContentError.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;

namespace {

// A content root of its own, filled by each test.
class AnimatorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The root is shared by the whole program, so the old one is kept for TearDown to put
        // back.
        previousRoot_ = Resources::Root();
        root_ = std::filesystem::temp_directory_path() /
                ("crushwell-anim-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an interrupted run would mix its files with this test's.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        Resources::SetRoot(root_.string());
    }
    void TearDown() override {
        Resources::SetRoot(previousRoot_);
        std::filesystem::remove_all(root_);
    }
    void Write(const std::string& resourcePath, const std::string& json) {
        const auto file = root_ / (resourcePath + ".json");
        // Paths such as "Animations/Person/Cheer" name folders that do not exist yet, and ofstream
        // creates none.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Frame(0.02);
    }
    // The object stays inactive until the controller is assigned, so the animator starts with it
    // and is in the default state on return. The optional objectOut hands back the object for
    // tests that add children or switch it off.
    Animator& AnimatorWith(const std::string& controllerPath, GameObject** objectOut = nullptr) {
        GameObject& object = world.CreateObject("Animated");
        object.SetActive(false);
        auto& animator = object.AddComponent<Animator>();
        animator.controller = Resources::Load<AnimatorController>(controllerPath);
        object.SetActive(true);
        if (objectOut) *objectOut = &object;
        return animator;
    }

    World world;

private:
    std::string previousRoot_;
    std::filesystem::path root_;
};

// One state and one trigger per camera shot, any state to any state.
const char* kCameraController = R"({
  "type": "AnimatorController",
  "parameters": [ {"name": "Mainmenu", "type": "Trigger"}, {"name": "Gameplay", "type": "Trigger"},
                  {"name": "BirdsEyeView", "type": "Trigger"} ],
  "defaultState": "Mainmenu",
  "states": [ {"name": "Mainmenu"}, {"name": "Gameplay"}, {"name": "BirdsEyeView"} ],
  "anyStateTransitions": [
    {"to": "Mainmenu", "conditions": [{"parameter": "Mainmenu"}]},
    {"to": "Gameplay", "conditions": [{"parameter": "Gameplay"}]},
    {"to": "BirdsEyeView", "conditions": [{"parameter": "BirdsEyeView"}]} ]
})";

// A card that idles, wiggles on a trigger and returns when the wiggle is over.
const char* kWiggleClip = R"({
  "type": "AnimationClip", "name": "Wiggle",
  "tracks": [ {"path": "Face", "property": "Rotation", "z": [[0, 0], [0.25, 10], [0.5, 0]]},
              {"path": "Face", "property": "Scale", "x": [[0, 1], [0.5, 2]]} ]
})";
// Position y rises from 0 to 1 in half a second and falls back in the other half. The expected
// values below treat keys as joined by straight lines: 0.2 s gives 0.4.
const char* kSpinClip = R"({
  "type": "AnimationClip", "loop": true, "length": 1,
  "tracks": [ {"property": "Position", "y": [[0, 0], [0.5, 1], [1, 0]]} ]
})";
// No defaultState is given, so the card starts in its first state, Rest. Rest reaches Spin in two
// ways: Open together with Speed above 1, or Level equal to 3. Exit times are fractions of the
// clip, so Wiggle leaves after its full 0.5 s and Spin may leave at 0.5 of a loop, but only while
// Open is false.
const char* kCardController = R"({
  "type": "AnimatorController",
  "parameters": [ {"name": "Idle", "type": "Trigger"}, {"name": "Open", "type": "Bool", "default": false},
                  {"name": "Speed", "type": "Float", "default": 0.5}, {"name": "Level", "type": "Int"} ],
  "states": [
    {"name": "Rest", "transitions": [ {"to": "Wiggle", "conditions": [{"parameter": "Idle"}]},
                                      {"to": "Spin", "conditions": [{"parameter": "Open"},
                                                                    {"parameter": "Speed", "mode": "Greater", "threshold": 1}]},
                                      {"to": "Spin", "conditions": [{"parameter": "Level", "mode": "Equals", "threshold": 3}]} ]},
    {"name": "Wiggle", "clip": "Animations/Wiggle",
     "transitions": [ {"to": "Rest", "hasExitTime": true, "exitTime": 1} ]},
    {"name": "Spin", "clip": "Animations/Spin",
     "transitions": [ {"to": "Rest", "hasExitTime": true, "exitTime": 0.5, "conditions": [{"parameter": "Open", "mode": "IfNot"}]} ]} ]
})";

}  // namespace

TEST_F(AnimatorFixture, ATriggerMovesToItsStateAndListenersHearOfIt) {
    Write("Animators/Camera", kCameraController);
    Animator& camera = AnimatorWith("Animators/Camera");
    EXPECT_EQ(camera.GetCurrentStateName(0), "Mainmenu");
    std::vector<std::string> entered;
    camera.stateEntered().Add(
        [&](const AnimatorStateEvent& e) { entered.push_back(e.previousState + ">" + e.state); });

    camera.SetTrigger("Gameplay");
    EXPECT_EQ(camera.GetCurrentStateName(0), "Mainmenu");  // taken when the animator next runs
    Frames(1);
    EXPECT_TRUE(camera.IsInState("Gameplay"));
    camera.SetTrigger("BirdsEyeView");
    Frames(1);
    camera.SetTrigger("Gameplay");
    Frames(3);
    EXPECT_EQ(
        (std::vector<std::string>{"Mainmenu>Gameplay", "Gameplay>BirdsEyeView", "BirdsEyeView>Gameplay"}),
        entered);
    // Used up: no further change.
    Frames(3);
    EXPECT_EQ(entered.size(), 3u);
    EXPECT_EQ(camera.GetCurrentStateName(1), "");
    EXPECT_EQ(camera.layerCount(), 1);
}

TEST_F(AnimatorFixture, PlayByNameRestartsTheStateEvenWhenItIsTheCurrentOne) {
    Write("Animations/Wiggle", kWiggleClip);
    Write("Animations/Spin", kSpinClip);
    Write("Animators/Card", kCardController);
    Animator& card = AnimatorWith("Animators/Card");
    int entries = 0;
    card.stateEntered().Add([&](const AnimatorStateEvent& e) {
        if (e.state == "Spin") ++entries;
    });
    card.Play("Spin");
    Frames(20);
    EXPECT_NEAR(card.GetCurrentStateTime(), 0.4f, 1e-4);
    card.Play("Spin");
    // No frame has run since Play: the restart from 0.4 s to zero is immediate, and it counts as a
    // second entry for listeners.
    EXPECT_EQ(card.GetCurrentStateTime(), 0.0f);
    EXPECT_EQ(entries, 2);
    // The third argument is a fraction of the clip, so 0.5 starts Spin half a second into its
    // one-second length.
    card.Play("Spin", 0, 0.5f);
    EXPECT_NEAR(card.GetCurrentStateNormalizedTime(), 0.5f, 1e-6);
    EXPECT_NEAR(card.transform().localPosition().y, 1,
                1e-5);  // the pose shows at once: the top of the bounce
}

TEST_F(AnimatorFixture, ClipsMoveChildTransformsAndExitTimeReturnsToRest) {
    Write("Animations/Wiggle", kWiggleClip);
    Write("Animations/Spin", kSpinClip);
    Write("Animators/Card", kCardController);
    GameObject* object = nullptr;
    Animator& card = AnimatorWith("Animators/Card", &object);
    // Face is added after the animator started, and is still found by the clip's path "Face".
    GameObject& face = world.CreateObject("Face", &object->transform());
    face.transform().SetLocalPosition({3, 4, 5});

    card.SetTrigger("Idle");
    // This frame takes the trigger and enters Wiggle at time zero; the frames counted from here
    // are the wiggle's own.
    Frames(1);
    ASSERT_TRUE(card.IsInState("Wiggle"));
    Frames(12);  // 0.24 s into the wiggle
    // Rotation rises by 10 degrees in 0.25 s, so 0.24 s gives 9.6.
    EXPECT_NEAR(face.transform().localEulerAngles().z, 0.24f / 0.25f * 10, 0.05f);
    // Scale goes from 1 to 2 in 0.5 s: 1 + 0.24 / 0.5 = 1.48.
    EXPECT_NEAR(face.transform().localScale().x, 1.48f, 1e-3);
    EXPECT_EQ(face.transform().localScale().y, 1);  // an axis without a curve is left alone
    EXPECT_EQ(face.transform().localPosition(), Vector3(3, 4, 5));
    Frames(13);  // 0.5 s: the wiggle is over
    EXPECT_TRUE(card.IsInState("Rest"));
    EXPECT_NEAR(face.transform().localScale().x, 2, 1e-4);  // Rest has no clip: the last pose stays
}

TEST_F(AnimatorFixture, BoolFloatAndIntConditions) {
    Write("Animations/Wiggle", kWiggleClip);
    Write("Animations/Spin", kSpinClip);
    Write("Animators/Card", kCardController);
    Animator& card = AnimatorWith("Animators/Card");
    EXPECT_FLOAT_EQ(card.GetFloat("Speed"), 0.5f);
    // Both conditions of the transition must hold, and Speed starts at its default 0.5.
    card.SetBool("Open", true);
    Frames(2);
    EXPECT_TRUE(card.IsInState("Rest"));  // Speed is not above 1 yet
    card.SetFloat("Speed", 2);
    Frames(1);
    EXPECT_TRUE(card.IsInState("Spin"));
    Frames(40);  // the exit at half of each loop waits for Open to be false
    EXPECT_TRUE(card.IsInState("Spin"));
    card.SetBool("Open", false);
    // One full loop, so the half-way point is sure to come round again with Open now false; from
    // about 0.8 s it is met at 1.5 s.
    Frames(50);
    EXPECT_TRUE(card.IsInState("Rest"));
    // Open is false here, so only the Level transition can lead to Spin, and it needs exactly 3.
    card.SetInteger("Level", 2);
    Frames(1);
    EXPECT_TRUE(card.IsInState("Rest"));
    card.SetInteger("Level", 3);
    Frames(1);
    EXPECT_TRUE(card.IsInState("Spin"));
    EXPECT_EQ(card.GetInteger("Level"), 3);
}

TEST_F(AnimatorFixture, ALoopingClipWrapsAndTheUpdateModeDecidesTheClock) {
    Write("Animations/Wiggle", kWiggleClip);
    Write("Animations/Spin", kSpinClip);
    Write("Animators/Card", kCardController);
    // Both animators load the same controller, yet each keeps its own state, parameters and time.
    Animator& game = AnimatorWith("Animators/Card");
    Animator& unscaled = AnimatorWith("Animators/Card");
    unscaled.updateMode = AnimatorUpdateMode::UnscaledTime;
    for (Animator* animator : {&game, &unscaled}) {
        animator->SetBool("Open", true);  // keeps it spinning
        animator->Play("Spin");
    }
    Frames(60);  // 1.2 s: 0.2 into the second loop
    EXPECT_NEAR(game.transform().localPosition().y, 0.4f, 1e-4);
    // With the scale at zero, game time stops while frames go on; ten frames carry only the
    // unscaled animator from 1.2 s to 1.4 s, where Spin's y is 2 x 0.4 = 0.8.
    Time::SetTimeScale(0);
    Frames(10);
    EXPECT_NEAR(game.transform().localPosition().y, 0.4f, 1e-4);
    EXPECT_NEAR(unscaled.transform().localPosition().y, 0.8f, 1e-4);
}

TEST_F(AnimatorFixture, ATransitionWithADurationBlendsThePoses) {
    // Up holds y at 10 throughout and Down has no clip, so during the blend y can only show how
    // far the move from 0 to 10 has come.
    Write("Animations/Up", R"({"type": "AnimationClip", "loop": true, "length": 1,
                               "tracks": [{"property": "Position", "y": [[0, 10, 0, 0], [1, 10, 0, 0]]}]})");
    Write("Animators/Blend", R"({"type": "AnimatorController",
        "parameters": [{"name": "Go", "type": "Trigger"}],
        "states": [{"name": "Down", "transitions": [{"to": "Up", "duration": 0.2, "conditions": [{"parameter": "Go"}]}]},
                   {"name": "Up", "clip": "Animations/Up"}]})");
    Animator& animator = AnimatorWith("Animators/Blend");
    animator.SetTrigger("Go");
    Frames(1);
    EXPECT_TRUE(animator.IsInTransition());
    const float early = animator.transform().localPosition().y;
    // About half of the 0.2 s blend, so y lies strictly between the two poses.
    Frames(5);
    EXPECT_GT(animator.transform().localPosition().y, early);
    EXPECT_LT(animator.transform().localPosition().y, 10);
    Frames(5);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_FLOAT_EQ(animator.transform().localPosition().y, 10);
}

TEST_F(AnimatorFixture, EnablingAgainStartsAfreshUnlessTheStateIsKept) {
    Write("Animators/Camera", kCameraController);
    GameObject* object = nullptr;
    Animator& camera = AnimatorWith("Animators/Camera", &object);
    camera.SetTrigger("Gameplay");
    Frames(1);
    object->SetActive(false);
    Frames(1);
    object->SetActive(true);
    // No frame has run: activating the object puts the animator back in its default state at once.
    EXPECT_EQ(camera.GetCurrentStateName(), "Mainmenu");
    camera.keepStateOnDisable = true;
    camera.SetTrigger("Gameplay");
    Frames(1);
    // Here only the component is switched off and on; with keepStateOnDisable set, Gameplay
    // survives.
    camera.SetEnabled(false);
    camera.SetEnabled(true);
    EXPECT_EQ(camera.GetCurrentStateName(), "Gameplay");
    // A disabled animator does not run.
    camera.SetEnabled(false);
    camera.SetTrigger("Mainmenu");
    Frames(2);
    EXPECT_EQ(camera.GetCurrentStateName(), "Gameplay");
}

TEST_F(AnimatorFixture, CopiesFromATemplateRunOnTheirOwn) {
    Write("Animators/Camera", kCameraController);
    Write("Rigs/Camera",
          R"({"name": "Rig", "components": [{"type": "Animator", "controller": "Animators/Camera"}]})");
    Template* rig = Resources::Load<Template>("Rigs/Camera");
    ASSERT_NE(rig, nullptr);
    GameObject& a = world.Instantiate(rig->root());
    GameObject& b = world.Instantiate(rig->root());
    // Only the first copy gets the trigger; the second must not see it through the controller they
    // share.
    a.GetComponent<Animator>()->SetTrigger("Gameplay");
    Frames(1);
    EXPECT_EQ(a.GetComponent<Animator>()->GetCurrentStateName(), "Gameplay");
    EXPECT_EQ(b.GetComponent<Animator>()->GetCurrentStateName(), "Mainmenu");
    // The template's own animator is not counted, only the two copies in the world.
    EXPECT_EQ(world.GetSubsystem<AnimatorSystem>()->count(), 2u);
}

TEST_F(AnimatorFixture, AnAnimatorFirstEnabledByADelayedCallStartsRunning) {
    // The delayed call runs inside the tween system's update; enabling the world's first animator there adds
    // the animator system while the world walks its subsystems.
    Write("Animators/Camera", kCameraController);
    GameObject& screen = world.CreateObject("Screen");
    screen.SetActive(false);
    Animator& animator = screen.AddComponent<Animator>();
    animator.controller = Resources::Load<AnimatorController>("Animators/Camera");
    Tween::DelayedCall(0.1f, [&] {
        screen.SetActive(true);
        animator.SetTrigger("Gameplay");
    });
    // A subsystem behind the tween system means the walk still has one to visit after the list has
    // grown under it.
    struct Later : Subsystem {};
    world.AddSubsystem<Later>();  // walked after the tween system
    // The call is due at 0.1 s, around the fifth frame; the sixth gives the new animator a frame
    // in which to take its trigger.
    Frames(6);
    EXPECT_NE(world.GetSubsystem<AnimatorSystem>(), nullptr);
    EXPECT_EQ(animator.GetCurrentStateName(), "Gameplay");
}

TEST_F(AnimatorFixture, UnknownNamesAreWarnedAboutOnceAndDoNothing) {
    Write("Animators/Camera", kCameraController);
    Animator& camera = AnimatorWith("Animators/Camera");
    LogCapture warnings;
    // The misspelling is deliberate, and the repeat must not warn again: three lines are expected
    // from four bad calls.
    camera.SetTrigger("Gamplay");
    camera.SetTrigger("Gamplay");
    // Gameplay exists but as a trigger, so the call is refused and must not change the state.
    camera.SetBool("Gameplay", true);
    camera.Play("Nowhere");
    Frames(1);
    EXPECT_EQ(camera.GetCurrentStateName(), "Mainmenu");
    ASSERT_EQ(warnings.lines.size(), 3u);
    EXPECT_TRUE(warnings.Contains("Animator on 'Animated': no parameter 'Gamplay'"));
    EXPECT_TRUE(warnings.Contains("is a Trigger, not a Bool"));
    EXPECT_TRUE(warnings.Contains("no state 'Nowhere'"));

    // Without a controller nothing runs and nothing breaks.
    GameObject& bare = world.CreateObject("Bare");
    Animator& none = bare.AddComponent<Animator>();
    none.SetTrigger("Go");
    none.Play("Idle");
    Frames(1);
    EXPECT_EQ(none.GetCurrentStateName(), "");
}

TEST_F(AnimatorFixture, AClipIsKnownByItsNameOrItsFileName) {
    Write("Animations/Person/Cheer", R"({"type": "AnimationClip"})");
    Write("Animations/Person/Angry", R"({"type": "AnimationClip", "name": "Shout"})");
    // Without a "name" the last part of the path is used; with one, as in Angry, the file name no
    // longer matters.
    EXPECT_EQ(Resources::Load<AnimationClip>("Animations/Person/Cheer")->Name(), "Cheer");
    EXPECT_EQ(Resources::Load<AnimationClip>("Animations/Person/Angry")->Name(), "Shout");
}

TEST_F(AnimatorFixture, BadControllersNameTheirFileThePlaceAndTheProblem) {
    struct Case {
        const char* json;
        const char* where;
        const char* problem;
    };
    // Each row breaks one rule and gives the place within the controller and a piece of the
    // message. Places count from zero, so states[1].name is the second of the two states called A.
    const Case cases[] = {
        {R"({"states": [{"name": "A", "transitions": [{"to": "B", "hasExitTime": true}]}]})",
         "states[0].transitions[0].to", "no state 'B'"},
        {R"({"defaultState": "Idle", "states": [{"name": "A"}]})", "defaultState", "no state 'Idle'"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "states[1].name", "a second state 'A'"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "A"}]}]})", "states[0].transitions[0]",
         "needs conditions or an exit time"},
        {R"({"states": [{"name": "A"}], "anyStateTransitions": [{"to": "A", "conditions": [{"parameter": "Go"}]}]})",
         "anyStateTransitions[0].conditions[0].parameter", "no parameter 'Go'"},
        {R"({"parameters": [{"name": "Speed", "type": "Float"}],
             "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "Speed"}]}]}]})",
         "conditions[0].mode", "'If' cannot test parameter 'Speed'"},
        {R"({"parameters": [{"name": "Go", "type": "Trigger"}, {"name": "Go", "type": "Bool"}]})",
         "parameters[1].name", "a second parameter 'Go'"},
        {R"({"layers": [{"name": "Base", "states": [{"name": "A"}]}], "states": [{"name": "B"}]})", "states",
         "not both"},
        {R"({"layers": [{"name": "Base", "states": [{"name": "A", "transitions": [{"to": "C", "hasExitTime": true}]}]}]})",
         "layers[0].states[0].transitions[0].to", "no state 'C'"},
        {R"({"parameters": [{"name": "Go", "type": "Trigger", "default": true}]})", "parameters[0].default",
         "no default"},
        {R"({"parameters": [{"name": "Open", "type": "Bool", "default": 1}]})", "parameters[0].default",
         "expected true or false"},
        {R"({"states": [{"name": "A", "clip": "Animations/Missing"}]})", "states[0].clip", "no resource"},
    };
    LogCapture quiet;  // the missing clip is also logged
    int index = 0;
    for (const Case& c : cases) {
        // A path of its own for each row keeps an earlier result in Resources from being returned
        // for a later one.
        const std::string path = "Animators/Bad" + std::to_string(index++);
        std::string json = c.json;
        // Index 1 is just after the opening brace, so {"states": ...} becomes {"type":
        // "AnimatorController", "states": ...}, and the rows can leave the type out.
        json.insert(1, "\"type\": \"AnimatorController\", ");
        Write(path, json);
        // Loaded as an animator's field, as templates load it.
        Write("Rigs/" + path,
              std::string(R"({"name": "Rig", "components": [{"type": "Animator", "controller": ")") + path +
                  "\"}]}");
        // Stays empty if the template loads, and then each search below fails.
        std::string error;
        try {
            Resources::Load<Template>("Rigs/" + path);
        } catch (const ContentError& e) {
            error = e.what();
        }
        EXPECT_NE(error.find(path + ".json"), std::string::npos) << c.json << "\n" << error;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.json << "\n" << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << c.json << "\n" << error;
    }
}

TEST_F(AnimatorFixture, AControllerMadeInCodeIsCheckedWhenItFirstRuns) {
    AnimatorController controller;
    controller.states.push_back({"Idle", nullptr, 1, {}});
    controller.states.back().transitions.push_back({});
    controller.states.back().transitions.back().to = "Gone";
    // The exit time makes the transition valid in itself, leaving the missing state Gone as the
    // only problem.
    controller.states.back().transitions.back().hasExitTime = true;
    GameObject& object = world.CreateObject("Coded");
    Animator& animator = object.AddComponent<Animator>();
    animator.controller = &controller;
    // Assigning the controller did not check it; the first use does.
    EXPECT_THROW(animator.Play("Idle"), ContentError);

    AnimatorController good;
    good.parameters.push_back({"Go", AnimatorParameterType::Trigger});
    good.states.push_back({"A", nullptr, 1, {}});
    good.states.push_back({"B", nullptr, 1, {}});
    good.states.front().transitions.push_back({"B", {{"Go"}}});
    animator.controller = &good;  // a new controller starts afresh
    EXPECT_EQ(animator.GetCurrentStateName(), "A");
    animator.SetTrigger("Go");
    animator.Advance(0.02f);
    EXPECT_EQ(animator.GetCurrentStateName(), "B");
    // Both controllers are locals, but the animator lives in the fixture's world and outlasts
    // them, so its pointer is cleared.
    animator.controller = nullptr;
}
