/*
 * Checks that templates and assets whose required fields end up empty are refused, with an error
 * that gives the path inside the JSON and the problem, and that optional fields may stay empty.
 * The test types are registered by reflection, and JSON written to a temporary directory names the
 * component types and fields. The fixture points the resource root at that directory and clears
 * the cache before and after each test, since the tests share both.
 */
#include <gtest/gtest.h>

#include "engine/core/ContentError.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "support/BadTemplateCase.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

class Wired : public Behaviour {
public:
    Ref<Transform> target;
    Ref<Transform> spare;
};

class WiredMore : public Wired {
public:
    Ref<GameObject> extra;
};

class WiredAsset : public Asset {
public:
    // Written in JSON as the template's path. Null is the unset state that the required check has
    // to notice.
    Template* shape = nullptr;
};

}  // namespace

// Required() marks the field named just before it, so target must be set and spare stays optional.
REFLECT_COMPONENT(Wired, "TestWired") { type.Field("target", &Wired::target).Required().Field("spare", &Wired::spare); }
// Base<Wired>() brings in target together with its required mark, so JSON for this type must set
// both target and extra.
REFLECT_COMPONENT(WiredMore, "TestWiredMore") { type.Base<Wired>().Field("extra", &WiredMore::extra).Required(); }
REFLECT_ASSET(WiredAsset, "TestWiredAsset") { type.Field("shape", &WiredAsset::shape).Required(); }

namespace {

class RequiredFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(assets.str());
        Resources::ClearCache();
        // Part loads without help, so it can serve as the template that other files copy and as
        // the value of a reference.
        assets.Write("Part.json", R"({ "name": "Part", "components": [ {"type": "TestWired", "target": ""} ] })");
    }
    void TearDown() override {
        Resources::ClearCache();
        // Tests that run later in the same process find the usual assets again.
        Resources::SetRoot(CRUSHWELL_ASSET_DIR);
    }
    testsupport::TempDir assets;
};

TEST_F(RequiredFieldTest, ATemplateThatLeavesARequiredReferenceEmptyOrPointingAtNothingDoesNotLoad) {
    // Each case gives the JSON, the expected path and a piece of the message. A reference that
    // names something missing is reported as such, not as an unset field, though the path is the
    // same.
    const testsupport::BadTemplateCase cases[] = {
        {R"({ "name": "Crane", "components": [ {"type": "TestWired"} ] })", "components[0].target",
         "TestWired on 'Crane' needs 'target' set"},
        {R"({ "components": [ {"type": "TestWired", "target": null, "spare": ""} ] })", "components[0].target",
         "needs 'target' set"},
        {R"({ "children": [ {"name": "Arm", "components": [ {"type": "TestWired", "spare": ""} ]} ] })",
         "children[0].components[0].target", "TestWired on 'Arm' needs 'target' set"},
        {R"({ "components": [ {"type": "TestWired", "target": "Hook"} ] })", "components[0].target",
         "no object at 'Hook'"},
        {R"({ "components": [ {"type": "TestWired", "target": {"template": "NoSuchPart"}} ] })",
         "components[0].target", "no template at 'NoSuchPart'"},
        // Inherited from the base type, and required by the derived type itself.
        {R"({ "name": "Jib", "components": [ {"type": "TestWiredMore", "extra": ""} ] })", "components[0].target",
         "TestWiredMore on 'Jib' needs 'target' set"},
        {R"({ "components": [ {"type": "TestWiredMore", "target": ""} ] })", "components[0].extra",
         "needs 'extra' set"},
        // A copy of a template that empties the reference its template sets.
        {R"({ "children": [ {"template": "Part", "components": [ {"type": "TestWired", "target": null} ]} ] })",
         "children[0].components[0].target", "TestWired on 'Part' needs 'target' set"},
    };
    for (const auto& bad : cases) testsupport::ExpectTemplateError(assets, bad);
}

TEST_F(RequiredFieldTest, ARequiredReferenceThatIsSetLoadsAndOptionalOnesMayStayEmpty) {
    // The two references are resolved differently: Hook is a child within this file, while extra
    // pulls in Part from its own file.
    assets.Write("Good.json", R"({ "name": "Good", "components": [ {"type": "TestWiredMore", "target": "Hook",
        "extra": {"template": "Part"}} ], "children": [ {"name": "Hook"}, {"template": "Part"} ] })");
    Template* loaded = Resources::LoadTemplate("Good");
    ASSERT_NE(loaded, nullptr);
    const auto* wired = loaded->root().GetComponent<WiredMore>();
    ASSERT_NE(wired, nullptr);
    EXPECT_EQ(wired->target->gameObject().name, "Hook");
    // The JSON never mentions spare, and the load still succeeded.
    EXPECT_FALSE(wired->spare);
}

TEST_F(RequiredFieldTest, AnAssetThatLeavesARequiredFieldEmptyDoesNotLoad) {
    const std::string file = assets.Write("Assets/Wiring.json", R"({ "shape": null })");
    try {
        // The JSON does not say which type it describes, so the caller passes it.
        Resources::LoadAsset("Assets/Wiring", typeid(WiredAsset));
        // Reached only when the load did not throw.
        ADD_FAILURE() << "no error for an asset without its shape";
    } catch (const ContentError& error) {
        EXPECT_EQ(error.file(), file);
        // The field sits at the top level of the file, so the path is its bare name, with no
        // component index before it.
        EXPECT_EQ(error.where(), "shape");
        EXPECT_NE(error.problem().find("TestWiredAsset needs 'shape' set"), std::string::npos) << error.what();
    }
    assets.Write("Assets/Wired.json", R"({ "shape": "Part" })");
    EXPECT_NE(Resources::LoadAsset("Assets/Wired", typeid(WiredAsset)), nullptr);
}

}  // namespace
