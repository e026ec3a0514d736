/*
 * Checks that object trees written as JSON load as templates, that copies of them refer to their
 * own objects, and that scenes can be added or replaced. The reflected test types below give the
 * JSON references, lists, an enum, a nested struct, a colour and a string to fill. Tests write
 * files under a temporary resource root, load them by path without the extension and follow the
 * references in the resulting objects. Loading a scene takes effect over world frames, so those
 * tests step the world before they look.
 */
#include <gtest/gtest.h>

#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "support/BadTemplateCase.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Angry is 3 although it comes second, so reading it by position instead of by value would give a
// wrong result.
enum class Mood { Calm = 0, Angry = 3 };

struct Tuning {
    float speed = 1;
    std::vector<int> steps;
};

class Pointer : public Behaviour {
public:
    Ref<Transform> target;
    // The JSON may give an object and a component type, as in the tower, or just a path such as
    // "Right". Either way the reference ends at a Pointer component.
    Ref<Pointer> partner;
    std::vector<Ref<GameObject>> others;
    Mood mood = Mood::Calm;
    Tuning tuning;
    Color tint = Color::white();
    std::string label;
};

// Without fields, it still needs the empty registration below to be known by name in JSON.
class Marker : public Behaviour {};

}  // namespace

// The error for an unknown name lists the enumerators in the order given here.
REFLECT_ENUM(Mood, "TestMood") { type.Enumerator("Calm", Mood::Calm).Enumerator("Angry", Mood::Angry); }
REFLECT_STRUCT(Tuning, "TestTuning") { type.Field("speed", &Tuning::speed).Field("steps", &Tuning::steps); }
REFLECT_COMPONENT(Marker, "TestMarker") {}
// Only names registered here may appear in the JSON. Any other, such as 'speed' directly on the
// component, is an error.
REFLECT_COMPONENT(Pointer, "TestPointer") {
    type.Field("target", &Pointer::target)
        .Field("partner", &Pointer::partner)
        .Field("others", &Pointer::others)
        .Field("mood", &Pointer::mood)
        .Field("tuning", &Pointer::tuning)
        .Field("tint", &Pointer::tint)
        .Field("label", &Pointer::label);
}

namespace {

// The path "Top/Flag" starts below the object that holds the component, so it leaves out "Tower".
const char* kTower = R"({
  "name": "Tower",
  "components": [ { "type": "TestPointer", "target": "Top/Flag", "partner": {"ref": "Top", "component": "TestPointer"},
                    "others": ["Top", ""], "mood": "Angry", "tuning": {"speed": 2.5, "steps": [1, 2]},
                    "tint": "#FF8000", "label": "root" } ],
  "children": [
    { "name": "Top", "transform": { "position": [0, 10, 0], "rotation": [0, 90, 0] },
      "components": [ { "type": "TestPointer", "target": "", "label": "top" } ],
      "children": [ { "name": "Flag", "active": false, "components": [ { "type": "TestMarker" } ] } ] } ] })";

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override { Resources::SetRoot(assets.str()); }
    void TearDown() override { Resources::SetRoot(CRUSHWELL_ASSET_DIR); }
    testsupport::TempDir assets;
    World world;
};

TEST_F(TemplateTest, InstantiatingCopiesTheHierarchyAndRewiresInternalReferences) {
    assets.Write("Buildings/Tower.json", kTower);
    Template* tower = Resources::LoadTemplate("Buildings/Tower");
    ASSERT_NE(tower, nullptr);
    GameObject& first = world.Instantiate(tower->root());
    // Both copies come from the same template root, so a reference shared between them or left
    // pointing into the template would show up below.
    GameObject& second = world.Instantiate(tower->root(), Vector3{5, 0, 0}, Quaternion::identity());

    auto* pointer = first.GetComponent<Pointer>();
    ASSERT_NE(pointer, nullptr);
    Transform* top = first.transform().Find("Top");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(pointer->target.get(), first.transform().Find("Top/Flag"));
    EXPECT_EQ(pointer->partner.get(), top->GetComponent<Pointer>());
    ASSERT_EQ(pointer->others.size(), 2u);
    EXPECT_EQ(pointer->others[0].get(), &top->gameObject());
    // The second entry resolves to the very object that holds the component.
    EXPECT_EQ(pointer->others[1].get(), &first);
    EXPECT_EQ(pointer->mood, Mood::Angry);
    EXPECT_FLOAT_EQ(pointer->tuning.speed, 2.5f);
    EXPECT_EQ(pointer->tuning.steps, (std::vector<int>{1, 2}));
    // The green byte of #FF8000 is 0x80, which is 128 of 255, or about 0.502.
    EXPECT_NEAR(pointer->tint.g, 128.0f / 255.0f, 1e-6);
    // Find reaches Flag even though it is inactive.
    EXPECT_FALSE(first.transform().Find("Top/Flag")->gameObject().activeSelf());

    // The second copy refers to its own objects, placed where it was asked.
    auto* secondPointer = second.GetComponent<Pointer>();
    EXPECT_EQ(secondPointer->target.get(), second.transform().Find("Top/Flag"));
    EXPECT_NE(secondPointer->target.get(), pointer->target.get());
    // The copy stands at (5, 0, 0) unrotated, and Top's local (0, 10, 0) adds to that.
    EXPECT_EQ(second.transform().Find("Top")->position(), (Vector3{5, 10, 0}));
    EXPECT_EQ(top->forward(), Vector3::right());
}

TEST_F(TemplateTest, ANodeCanCopyAnotherTemplateAndOverrideItsFields) {
    assets.Write("Buildings/Tower.json", kTower);
    // Left changes only the label and the partner of the component it copies. "Right" is a sibling
    // and not a child, so the lookup has to reach beyond the object that holds the component.
    assets.Write("Environments/Street.json", R"({ "name": "Street", "children": [
        { "template": "Buildings/Tower", "name": "Left", "transform": {"position": [-4, 0, 0]},
          "components": [ { "type": "TestPointer", "label": "left", "partner": "Right" } ] },
        { "template": "Buildings/Tower", "name": "Right", "transform": {"position": [4, 0, 0]} } ] })");
    GameObject& street = world.Instantiate(Resources::LoadTemplate("Environments/Street")->root());
    Transform* left = street.transform().Find("Left");
    ASSERT_NE(left, nullptr);
    auto* pointer = left->GetComponent<Pointer>();
    EXPECT_EQ(pointer->label, "left");
    // The override replaces the partner from the tower's own file, which was the Pointer on Top.
    EXPECT_EQ(pointer->partner.get(), street.transform().Find("Right")->GetComponent<Pointer>());
    EXPECT_EQ(pointer->target.get(), left->Find("Top/Flag"));  // the copied template's own reference
    // Naming a component type that the copied template already has changes that component and does
    // not add a second one.
    EXPECT_EQ(left->gameObject().GetComponents<Pointer>().size(), 1u);
}

TEST_F(TemplateTest, ContentErrorsNameTheFileTheJsonPathAndTheProblem) {
    // Each case gives the JSON, the expected place and the message. JSON that cannot be parsed has
    // no path to report, so the place is a line and column: the second comma of the last case is
    // its 14th character.
    const testsupport::BadTemplateCase cases[] = {
        {R"({"name": "X", "components": [ {"type": "TestPointer", "speed": 3} ]})", "components[0].speed",
         "unknown field 'speed' of TestPointer"},
        {R"({"children": [ {"components": [ {"type": "Nope"} ]} ]})", "children[0].components[0]",
         "unknown component type 'Nope'"},
        {R"({"components": [ {"type": "TestPointer", "mood": "Sad"} ]})", "components[0].mood",
         "'Sad' is not a TestMood (one of: Calm, Angry)"},
        {R"({"components": [ {"type": "TestPointer", "tuning": {"speed": "fast"}} ]})",
         "components[0].tuning.speed", "expected a number, found a string"},
        {R"({"components": [ {"type": "TestPointer", "target": "Missing/Child"} ]})", "components[0].target",
         "no object at 'Missing/Child'"},
        {R"({"transform": {"position": [1, 2]}})", "transform.position", "expected an array of 3 numbers, found 2 items"},
        {R"({"layer": "NoSuchLayer"})", "layer", "unknown layer \"NoSuchLayer\""},
        {R"({"name": "X",, })", "line 1, column 14", "malformed JSON"},
    };
    for (const auto& bad : cases) testsupport::ExpectTemplateError(assets, bad);
}

TEST_F(TemplateTest, AMissingResourceGivesNothingAndAScenesRootsSeeEachOther) {
    // A missing file gives null here, while a missing object named inside a file is an error.
    EXPECT_EQ(Resources::LoadTemplate("Nowhere"), nullptr);
    // Mayor's path begins at Hall, another root of the scene, so references can only be resolved
    // once the roots are known together.
    assets.Write("Scenes/Town.json", R"({ "objects": [
        { "name": "Mayor", "components": [ { "type": "TestPointer", "target": "Hall/Door" } ] },
        { "name": "Hall", "children": [ { "name": "Door" } ] } ] })");
    int loadedEvents = 0;
    world.scenes().sceneLoaded.Add([&](Scene scene, LoadSceneMode) {
        ++loadedEvents;
        EXPECT_EQ(scene.name(), "Town");
    });
    // The name leaves out the Scenes folder that the file lies in.
    world.scenes().LoadScene("Town", LoadSceneMode::Additive);
    world.Frame(0.02);
    EXPECT_EQ(loadedEvents, 1);
    GameObject* mayor = world.Find("Mayor");
    ASSERT_NE(mayor, nullptr);
    EXPECT_EQ(mayor->GetComponent<Pointer>()->target.get(), &world.Find("Door")->transform());
    // Additive mode keeps the scene the world already had, so Town makes two.
    EXPECT_EQ(world.scenes().sceneCount(), 2);
}

TEST_F(TemplateTest, AsyncLoadWaitsAtNinetyPercentUntilActivationIsAllowedAndSingleModeReplaces) {
    assets.Write("Scenes/Next.json", R"({ "objects": [ { "name": "Thing" } ] })");
    GameObject& old = world.CreateObject("Old");
    // The Ref turns false once the object is destroyed, so it can still be asked at the end, when
    // the plain reference no longer may be used.
    Ref<GameObject> oldRef(old);
    auto operation = world.scenes().LoadSceneAsync("Next");
    // Set before any frame runs, or the scene would be free to activate during the two frames
    // below.
    operation->allowSceneActivation = false;
    world.Frame(0.02);
    world.Frame(0.02);
    // Progress holds at 0.9 while activation is refused, and nothing from the scene is in the
    // world yet.
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    EXPECT_EQ(world.Find("Thing"), nullptr);
    operation->allowSceneActivation = true;
    world.Frame(0.02);
    EXPECT_TRUE(operation->isDone());
    EXPECT_NE(world.Find("Thing"), nullptr);
    // No mode was passed to the load, and the default replaces what was there, Old included.
    EXPECT_FALSE(oldRef);
    EXPECT_EQ(world.scenes().GetActiveScene().name(), "Next");
}

}  // namespace
