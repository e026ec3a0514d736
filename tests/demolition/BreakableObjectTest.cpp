/*
 * Checks a prop that swaps its intact model for a broken one when it is hit. PropScene builds both
 * models under one parent and lets the prop find them. The tests then call OnTriggerStay or
 * OnBreak directly, without a physical contact, and read which model is active.
 */
#include <gtest/gtest.h>

#include "demolition/BreakableObject.h"
#include "demolition/HazardsFixture.h"
#include "engine/core/Layers.h"

using namespace demolition_test;

namespace {

struct PropScene : HazardWorld {
    BreakableObject* prop = nullptr;
    engine::GameObject* solid = nullptr;
    engine::GameObject* broken = nullptr;

    PropScene() {
        // Visitor looks layers up by name, so the name must be registered first and spelt the same
        // in both places.
        engine::Layers::SetLayerName(8, "Destructable");
        engine::GameObject& group = world.CreateObject("Breakable");
        solid = &world.CreateObject("Mailbox", &group.transform());
        solid->AddComponent<engine::BoxCollider>().SetTrigger(true);
        prop = &solid->AddComponent<BreakableObject>();
        broken = &world.CreateObject("Mailbox_root", &group.transform());
        broken->SetActive(false);
        // Called once both models exist under the group. The broken one is already inactive by
        // then, so the search has to find inactive objects too.
        prop->FindRelevantObject();
        Step();
    }
    engine::Collider& Visitor(const std::string& tag, const std::string& layer) {
        engine::GameObject& object = Thing("Visitor", {10, 0, 0}, tag, false);
        object.layer = engine::Layers::NameToLayer(layer);
        return *object.GetComponent<engine::Collider>();
    }
};

TEST(BreakableObjectTest, SetUpFindsTheIntactAndTheBrokenModels) {
    PropScene scene;
    EXPECT_EQ(scene.prop->_Solid.get(), scene.solid);
    EXPECT_EQ(scene.prop->_Broken.get(), scene.broken);
}

TEST(BreakableObjectTest, BreaksForListedTagsOrTheBuildingsLayer) {
    struct Case {
        const char* tag;
        const char* layer;
        bool breaks;
    };
    // The tag "Destructible" and the layer "Destructable" differ by one letter and are told apart:
    // the tag alone on the Default layer breaks nothing, while an untagged visitor on the layer
    // does.
    for (const Case& c : {Case{"Player", "Default", true}, Case{"Interactable", "Default", true},
                          Case{"Destructible", "Destructable", true}, Case{"Untagged", "Destructable", true},
                          Case{"Untagged", "Default", false}, Case{"Destructible", "Default", false}}) {
        PropScene scene;
        scene.prop->OnTriggerStay(scene.Visitor(c.tag, c.layer));
        EXPECT_EQ(scene.prop->_isBroken, c.breaks) << c.tag << " on " << c.layer;
        EXPECT_EQ(scene.broken->activeSelf(), c.breaks) << c.tag << " on " << c.layer;
        EXPECT_EQ(scene.solid->activeSelf(), !c.breaks) << c.tag << " on " << c.layer;
    }
}

TEST(BreakableObjectTest, BreaksOnceAndAtOnceWhenAnExplosionAsks) {
    PropScene scene;
    scene.prop->OnBreak();
    EXPECT_TRUE(scene.prop->_isBroken);
    EXPECT_TRUE(scene.broken->activeSelf());
    // Hidden by hand so that a second break would give itself away by switching the model on
    // again.
    scene.broken->SetActive(false);  // a second visit changes nothing
    scene.prop->OnTriggerStay(scene.Visitor("Player", "Default"));
    EXPECT_FALSE(scene.broken->activeSelf());
}

}  // namespace
