/*
 * Covers the two ways JSON reaches physics: the project settings file and the component fields of
 * templates. Settings tests load a text into the shared defaults and layer table, then read them
 * back through Physics, Layers or the defaults themselves. Template tests parse a text, build a
 * prototype, make a copy in a world and compare the copy's components with the text. In both
 * halves bad content must end in a ContentError and not be passed over. The fixture restores the
 * shared state around each test, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "PhysicsScene.h"
#include "engine/core/ContentError.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Value.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"

namespace physics_test {
namespace {

// Settings and layer names are process-wide: every test starts and ends with the built-in ones.
class PhysicsSettingsTest : public ::testing::Test {
protected:
    // Restoring on both sides also covers state left by tests outside this fixture, and keeps this
    // one's values from reaching them.
    void SetUp() override { Restore(); }
    void TearDown() override { Restore(); }
    static void Restore() {
        PhysicsSettings::Defaults() = PhysicsSettings();
        Layers::Reset();
    }
    // The name goes to the parser and to the loader, so an error from either names the same file,
    // which the bad content test relies on.
    static void Load(const std::string& json) { LoadPhysicsSettings(Value::Parse(json, "Physics.json"), "Physics.json"); }
};

TEST_F(PhysicsSettingsTest, FillsLayersTagsAndTheCollisionMatrix) {
    Load(R"({"gravity": [0, -5, 0], "layers": {"Destructable": 8, "Collectible": 9},
             "tags": ["Destructible", "Container"], "ignoreLayerCollisions": [["Collectible", "*"], ["Default", "Destructable"]],
             "queriesHitTriggers": false, "solverIterations": 20})");
    // Destructable is the layer and Destructible the tag. The spellings differ and belong to
    // separate tables, so they must not be merged.
    EXPECT_EQ(Layers::NameToLayer("Destructable"), 8);
    EXPECT_EQ(Layers::LayerToName(9), "Collectible");
    EXPECT_TRUE(Layers::IsKnownTag("Container"));
    // Built after loading, so the new world has to take its values from the defaults. The next
    // test loads in the opposite order.
    PhysicsScene scene;
    // The star pairs Collectible with all layers, its own included, hence 9 against 9 as well as 0
    // against 9.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 9));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 9));
    // The text lists Default first, and asking with 8 first shows that a pair counts both ways. 8
    // against 8 was not listed and still collides.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 0));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
    EXPECT_EQ(Physics::gravity(), (Vector3{0, -5, 0}));
    EXPECT_FALSE(Physics::queriesHitTriggers());
    EXPECT_EQ(Physics::solverIterations(), 20);
}

TEST_F(PhysicsSettingsTest, ReachesAWorldThatAlreadyHasPhysics) {
    PhysicsScene scene;
    // Loaded while the world is already running, so setting the defaults alone would not be
    // enough: the live physics must change too.
    Load(R"({"gravity": [0, -1, 0]})");
    EXPECT_EQ(Physics::gravity(), (Vector3{0, -1, 0}));
}

TEST_F(PhysicsSettingsTest, TheShippedFileLoads) {
    LoadPhysicsSettings();
    EXPECT_EQ(Layers::NameToLayer("Destructable"), 8);
    // The number itself is left free here, so the name is looked up again below. Destructable, by
    // contrast, is pinned to 8.
    EXPECT_GE(Layers::NameToLayer("Collectible"), 0);
    EXPECT_TRUE(Layers::IsKnownTag("Destructible"));
    EXPECT_TRUE(Layers::IsKnownTag("Interactable"));
    EXPECT_TRUE(PhysicsSettings::Defaults().LayersCollide(0, 8));
    EXPECT_FALSE(PhysicsSettings::Defaults().LayersCollide(Layers::NameToLayer("Collectible"), 0));
}

TEST_F(PhysicsSettingsTest, BadContentNamesTheFileThePlaceAndTheProblem) {
    struct Case {
        const char* json;
        // Path of the faulty value: keys are joined by dots and list places given in brackets from
        // 0, so ignoreLayerCollisions[0][0] is the first name of the first pair. A fault in the
        // whole document has an empty path.
        const char* where;
        // Only a fragment to look for in the message, so the wording around it may change without
        // breaking the test.
        const char* problem;
    };
    const Case cases[] = {
        {R"({"gravty": [0, -9.81, 0]})", "gravty", "unknown key"},
        {R"({"gravity": [0, -9.81]})", "gravity", "3 numbers"},
        {R"({"layers": {"Water2": 40}})", "layers.Water2", "0 to 31"},
        {R"({"layers": {"A": 8, "B": 8}})", "layers.B", "named twice"},
        {R"({"ignoreLayerCollisions": [["Nowhere", "Default"]]})", "ignoreLayerCollisions[0][0]", "unknown layer"},
        {R"({"ignoreLayerCollisions": [["Default"]]})", "ignoreLayerCollisions[0]", "pair"},
        {R"({"tags": [""]})", "tags[0]", "non-empty"},
        {R"({"sleepTime": -1})", "sleepTime", "at least"},
        {R"([1, 2])", "", "one JSON object"},
    };
    for (const Case& c : cases) {
        try {
            Load(c.json);
            // Reached only when Load did not throw. It records the failure and lets the loop carry
            // on with the remaining cases.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const ContentError& error) {
            EXPECT_EQ(error.file(), "Physics.json");
            EXPECT_EQ(error.where(), c.where) << c.json;
            EXPECT_NE(std::string(error.problem()).find(c.problem), std::string::npos) << error.what();
        }
    }
}

TEST_F(PhysicsSettingsTest, ComponentsReadTheirFieldsFromTemplates) {
    // A parent with two children that between them use every collider and joint type included
    // above, with nested objects (limits, motor, spring, drive), lists of names and references to
    // the crane's Rigidbody in two notations.
    const char* json = R"({
      "name": "Crane",
      "components": [
        {"type": "Rigidbody", "mass": 500, "drag": 2, "angularDrag": 0.5, "useGravity": false, "isKinematic": true,
         "constraints": ["FreezePositionY", "FreezeRotation"], "centerOfMass": [0, -0.7, 0.35]},
        {"type": "BoxCollider", "size": [6, 12, 6], "center": [0, 6, 0], "isTrigger": true, "friction": 0.2,
         "bounciness": 0.5}
      ],
      "children": [
        {"name": "Hook", "components": [
          {"type": "Rigidbody"},
          {"type": "SphereCollider", "radius": 0.3, "center": [0, -1, 0], "enabled": false},
          {"type": "HingeJoint", "connectedBody": "", "axis": [0, 0, 1], "anchor": [0, 1, 0], "breakForce": 900,
           "useLimits": true, "limits": {"min": -30, "max": 30}, "useMotor": true,
           "motor": {"targetVelocity": 500, "force": 500, "freeSpin": true}, "useSpring": false,
           "spring": {"spring": 10, "damper": 1, "targetPosition": 5}}]},
        {"name": "Arm", "components": [
          {"type": "CapsuleCollider", "radius": 0.2, "height": 3, "direction": 2},
          {"type": "MeshCollider", "convex": true, "vertices": [[0,0,0],[1,0,0],[0,1,0],[0,0,1]]},
          {"type": "ConfigurableJoint", "connectedBody": {"ref": "", "component": "Rigidbody"}, "xMotion": "Limited",
           "yMotion": "Locked", "angularXMotion": "Free", "linearLimit": {"limit": 2}, "secondaryAxis": [1, 0, 0],
           "xDrive": {"positionSpring": 0, "positionDamper": 100, "maximumForce": 1000},
           "targetVelocity": [1, 0, 0], "autoConfigureConnectedAnchor": false, "connectedAnchor": [0, 1, 0]}]}
      ]})";
    auto prototype = Template::FromValue(Value::Parse(json, "Crane.json"), "Crane.json", "Crane");
    PhysicsScene scene;
    // The checks read this copy and not the prototype, so they cover both the reading of the
    // fields and the copying of them.
    GameObject& crane = scene.world.Instantiate(prototype->root());
    Rigidbody& body = *crane.GetComponent<Rigidbody>();
    EXPECT_EQ(body.mass(), 500);
    EXPECT_EQ(body.drag(), 2);
    EXPECT_EQ(body.angularDrag(), 0.5f);
    EXPECT_FALSE(body.useGravity());
    EXPECT_TRUE(body.isKinematic());
    // The list of names in the text becomes one value with the flags joined by or.
    EXPECT_EQ(body.constraints(), RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(body.centerOfMass(), (Vector3{0, -0.7f, 0.35f}));
    BoxCollider& box = *crane.GetComponent<BoxCollider>();
    EXPECT_EQ(box.size(), (Vector3{6, 12, 6}));
    EXPECT_EQ(box.center(), (Vector3{0, 6, 0}));
    EXPECT_TRUE(box.isTrigger());
    EXPECT_EQ(box.friction(), 0.2f);
    EXPECT_EQ(box.bounciness(), 0.5f);

    // Children keep the order of the text: Hook is 0 and Arm is 1.
    GameObject& hook = crane.transform().GetChild(0)->gameObject();
    // Shows that the enabled key, which is not particular to spheres, is read too.
    EXPECT_FALSE(Require<SphereCollider>(hook).enabled());
    HingeJoint& hinge = *hook.GetComponent<HingeJoint>();
    EXPECT_EQ(hinge.connectedBody(), &body);  // rewired to the copy
    EXPECT_EQ(hinge.axis(), (Vector3{0, 0, 1}));
    EXPECT_EQ(hinge.breakForce(), 900);
    EXPECT_EQ(hinge.limits().min, -30);
    EXPECT_TRUE(hinge.motor().freeSpin);
    EXPECT_EQ(hinge.spring().targetPosition, 5);

    GameObject& arm = crane.transform().GetChild(1)->gameObject();
    EXPECT_EQ(Require<CapsuleCollider>(arm).direction(), 2);
    // ASSERT and not EXPECT, because the next line goes through the mesh pointer and would crash
    // on null.
    ASSERT_TRUE(Require<MeshCollider>(arm).mesh());
    EXPECT_EQ(Require<MeshCollider>(arm).mesh()->vertices.size(), 4u);
    ConfigurableJoint& slider = *arm.GetComponent<ConfigurableJoint>();
    EXPECT_EQ(slider.xMotion(), ConfigurableJointMotion::Limited);
    EXPECT_EQ(slider.angularXMotion(), ConfigurableJointMotion::Free);
    EXPECT_EQ(slider.linearLimit().limit, 2);
    EXPECT_EQ(slider.xDrive().positionDamper, 100);
    EXPECT_FALSE(slider.autoConfigureConnectedAnchor());
    EXPECT_EQ(slider.connectedAnchor(), (Vector3{0, 1, 0}));
    scene.Step(3);  // and the whole crane simulates
}

TEST_F(PhysicsSettingsTest, BadComponentFieldsAreContentErrors) {
    // In turn: an unknown flag name, a number where names belong, a misspelt key, an unknown key
    // inside a nested object, and an unknown motion name.
    const char* cases[] = {
        R"({"components": [{"type": "Rigidbody", "constraints": "FreezeEverything"}]})",
        R"({"components": [{"type": "Rigidbody", "constraints": 3}]})",
        R"({"components": [{"type": "BoxCollider", "sise": [1, 1, 1]}]})",
        R"({"components": [{"type": "HingeJoint", "limits": {"minimum": 1}}]})",
        R"({"components": [{"type": "ConfigurableJoint", "xMotion": "Sliding"}]})",
    };
    for (const char* json : cases) {
        // All the texts are valid JSON, so the error has to come from building the template. No
        // world is made, which shows that bad fields are caught before anything is instantiated.
        EXPECT_THROW(Template::FromValue(Value::Parse(json, "Bad.json"), "Bad.json", "Bad"), ContentError) << json;
    }
}

}  // namespace
}  // namespace physics_test
