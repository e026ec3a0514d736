/*
 * Pins down the order in which the world calls its behaviours and when objects come and go.
 * Recorder appends each call to one shared list, and the tests compare that list with the exact
 * sequence expected after creating, switching, destroying or running frames. Most state changes
 * act at once, but destruction waits for the end of a frame, so tests look both before and after
 * calling Frame. The later tests cover exceptions, the physics clock, messages by name and scene
 * unloading.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Shared by all recorders so that calls on different objects fall into one order. Being global, it
// is cleared before each fixture test.
std::vector<std::string> calls;

// Records every life-cycle call with its object's name.
class Recorder : public Behaviour {
public:
    explicit Recorder(std::string name) : label(std::move(name)) {}
    std::string label;
    void Awake() override { calls.push_back(label + ".Awake"); }
    void OnEnable() override { calls.push_back(label + ".OnEnable"); }
    void Start() override { calls.push_back(label + ".Start"); }
    void FixedUpdate() override { calls.push_back(label + ".FixedUpdate"); }
    void Update() override { calls.push_back(label + ".Update"); }
    void LateUpdate() override { calls.push_back(label + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
};

// The label goes through the constructor because on an active object Awake and OnEnable run before
// AddComponent returns; set afterwards, it would be missing from those two entries.
Recorder& AddRecorder(GameObject& object, std::string label) { return object.AddComponent<Recorder>(std::move(label)); }

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    World world;
};

TEST_F(LifecycleTest, CreationRunsAwakeAndEnableAtOnceThenStartBeforeTheFirstFrameCalls) {
    GameObject& object = world.CreateObject("a");
    AddRecorder(object, "a");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    calls.clear();
    world.Frame(0.02);
    // A frame of 0.02 s holds exactly one physics step, hence the single FixedUpdate.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivatedAndDisabledComponentSkipsEnableAndStart) {
    GameObject& object = world.CreateObject("a");
    object.SetActive(false);
    Recorder& recorder = AddRecorder(object, "a");
    // Disabled while its object is still inactive, so not even Awake has run at this point.
    recorder.SetEnabled(false);
    world.Frame(0.02);
    EXPECT_TRUE(calls.empty());
    object.SetActive(true);
    // Awake depends on the object being active, not on the component being enabled; OnEnable and
    // Start wait for both.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake"}));
    world.Frame(0.02);
    EXPECT_EQ(calls.size(), 1u);
    recorder.SetEnabled(true);
    world.Frame(0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update",
                                               "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheWholeSubtreeAndReactivatingEnablesIt) {
    GameObject& parent = world.CreateObject("p");
    GameObject& child = world.CreateObject("c", &parent.transform());
    AddRecorder(parent, "p");
    AddRecorder(child, "c");
    world.Frame(0.02);
    calls.clear();
    parent.SetActive(false);
    // The parent is told before its child, both here and when they are enabled again.
    EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag is untouched by its parent, which is what lets it come back when the
    // parent does.
    EXPECT_TRUE(child.activeSelf());
    calls.clear();
    parent.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.OnEnable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrameAndHandlesReadEmptyAfter) {
    GameObject& object = world.CreateObject("a");
    Recorder& recorder = AddRecorder(object, "a");
    Ref<GameObject> objectRef(object);
    Ref<Recorder> recorderRef(recorder);
    world.Frame(0.02);
    calls.clear();
    world.Destroy(object);
    EXPECT_TRUE(objectRef);  // still there until the frame ends
    EXPECT_TRUE(calls.empty());
    world.Frame(0.02);
    // An object marked for destruction still takes part in the whole frame; OnDisable and then
    // OnDestroy follow after LateUpdate.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable",
                                               "a.OnDestroy"}));
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(recorderRef);
    // Using an emptied handle throws instead of reaching into a destroyed object.
    EXPECT_THROW(recorderRef->label, MissingReferenceError);
}

// On its first Update it creates a recorded object and marks itself for destruction, so both
// happen while the world is in the middle of a phase.
class Spawner : public Behaviour {
public:
    int frames = 0;
    void Update() override {
        if (++frames == 1) {
            GameObject& spawned = World::Current().CreateObject("s");
            AddRecorder(spawned, "s");
            World::Current().Destroy(gameObject());
        }
    }
};

TEST_F(LifecycleTest, ObjectsMadeAndDestroyedDuringAFrame) {
    GameObject& spawner = world.CreateObject("spawner");
    spawner.AddComponent<Spawner>();
    world.Frame(0.02);
    // The new object wakes at once and starts before the next phase it takes part in; the spawner goes at the end.
    EXPECT_EQ(calls, (std::vector<std::string>{"s.Awake", "s.OnEnable", "s.Start", "s.LateUpdate"}));
    EXPECT_EQ(world.Find("spawner"), nullptr);
    calls.clear();
    world.Frame(0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"s.FixedUpdate", "s.Update", "s.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingAParentDestroysChildrenAndATimedDestroyWaitsGameTime) {
    GameObject& parent = world.CreateObject("p");
    GameObject& child = world.CreateObject("c", &parent.transform());
    Ref<GameObject> childRef(child);
    world.Destroy(parent, 0.1f);
    // Four frames make 0.08 s, short of the 0.1 s delay; the fifth reaches it, and the child goes
    // along with its parent.
    for (int i = 0; i < 4; ++i) world.Frame(0.02);
    EXPECT_TRUE(childRef);
    world.Frame(0.02);
    EXPECT_FALSE(childRef);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    GameObject& object = world.CreateObject("a");
    Recorder& recorder = AddRecorder(object, "a");
    world.Destroy(recorder);
    // The lookup already skips the component, though OnDestroy does not run until the frame ends.
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    world.Frame(0.02);
    EXPECT_EQ(calls.back(), "a.OnDestroy");
    EXPECT_TRUE(object.components().size() == 1);
}

class Thrower : public Behaviour {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, AnExceptionInOneBehaviourIsLoggedAndTheFrameGoesOn) {
    world.CreateObject("bad").AddComponent<Thrower>();
    AddRecorder(world.CreateObject("good"), "good");
    std::vector<std::string> errors;
    // The sink writes into a local vector, so it must not stay installed beyond this test.
    auto previous = Log::SetSink([&](LogLevel, std::string_view line) { errors.emplace_back(line); });
    world.Frame(0.02);
    // Restored before the ASSERT below, which returns from the test on failure and would otherwise
    // leave the log pointing at a dead vector.
    Log::SetSink(previous);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "good.Update"), calls.end());
    // An exception from a behaviour is reported, yet it does not count as fatal to the world.
    EXPECT_FALSE(world.fatalError());
}

TEST_F(LifecycleTest, PhysicsStepsFollowTheAccumulatorAndTimeScale) {
    world.Frame(0.02);
    EXPECT_EQ(world.clock().physicsSteps, 1);
    world.Frame(0.05);  // 0.07 in all: three steps so far, 0.01 carried
    EXPECT_EQ(world.clock().physicsSteps, 3);
    // At scale 0 a frame adds nothing to game time, so the accumulator stays at its 0.01 remainder
    // and no step is due.
    Time::SetTimeScale(0);
    world.Frame(0.02);
    EXPECT_EQ(world.clock().physicsSteps, 3);
    // Real time counts all three frames, 0.02 + 0.05 + 0.02, while game time leaves out the last.
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.09f);
    EXPECT_FLOAT_EQ(Time::time(), 0.07f);
}

}  // namespace

namespace {

class Electrocutable : public Behaviour {
public:
    int shocks = 0;
    using Behaviour::HandleMessage;
    // The result tells the sender whether the message was handled. Declaring this override alone
    // would hide other base overloads of the same name, which the using-declaration keeps visible.
    bool HandleMessage(std::string_view message) override {
        if (message != "OnElectrocuted") return false;
        ++shocks;
        return true;
    }
};

TEST(WorldTest, MessagesByNameReachTheBehavioursThatHandleThem) {
    World world;
    GameObject& object = world.CreateObject("person");
    auto& person = object.AddComponent<Electrocutable>();
    EXPECT_TRUE(object.SendMessage("OnElectrocuted"));
    // With no behaviour taking the message the send reports false, and the shock count stays at 1.
    EXPECT_FALSE(object.SendMessage("OnTickled"));
    EXPECT_EQ(person.shocks, 1);
}

TEST(WorldTest, PersistentObjectsSurviveASingleSceneLoadAndOthersGo) {
    World world;
    GameObject& keeper = world.CreateObject("keeper");
    GameObject& other = world.CreateObject("other");
    Ref<GameObject> keeperRef(keeper), otherRef(other);
    world.DontDestroyOnLoad(keeper);
    Scene fresh = world.scenes().CreateScene("Fresh");
    // The new scene is made active before the old one is unloaded, so the world is not left
    // without an active scene.
    world.scenes().SetActiveScene(fresh);
    world.scenes().UnloadSceneAsync(Scene{other.sceneId()});
    // The unload is asynchronous, so its effect is checked after a frame has run.
    world.Frame(0.02);
    EXPECT_TRUE(keeperRef);
    EXPECT_FALSE(otherRef);
    // The same address shows that the object itself was kept, not replaced by a copy of the same
    // name.
    EXPECT_EQ(world.Find("keeper"), &keeper);
}

}  // namespace
