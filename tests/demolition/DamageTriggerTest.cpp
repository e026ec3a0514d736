/*
 * Checks a structure that falls over when the vehicle sets off its trigger. The trigger event
 * starts a short wait, then the body is released and the listed objects are switched, and late in
 * the fall the structure breaks. ChimneyScene wires up the body, trigger and rig, and the tests
 * raise the event or call Damage by hand, then step the world to points on either side of each
 * stage.
 */
#include <gtest/gtest.h>

#include "demolition/DamageTrigger.h"
#include "demolition/DemolitionFixture.h"
#include "engine/fracture/WreckRigid.h"
#include "engine/physics/Rigidbody.h"
#include "frame/Shared/TriggerObject.h"

using namespace demolition_test;

namespace {

// A chimney that falls over when the vehicle comes near, with its trigger volume and its rig, as a level has it.
struct ChimneyScene : DemolitionWorld {
    engine::GameObject* chimney = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::WreckRigid* wreck = nullptr;
    engine::GameObject* triggerObject = nullptr;
    TriggerObject* trigger = nullptr;
    DamageTrigger* rig = nullptr;
    engine::GameObject* lamp = nullptr;
    engine::GameObject* sign = nullptr;
    engine::BoxCollider* player = nullptr;
    engine::BoxCollider* bystander = nullptr;

    ChimneyScene() {
        chimney = &world.CreateObject("Chimney");
        body = &chimney->AddComponent<engine::Rigidbody>();
        // The body starts out held, kinematic and with a high drag, so the tests can recognise its
        // release by both values changing.
        body->SetKinematic(true);
        body->SetDrag(999);
        auto& box = chimney->AddComponent<engine::BoxCollider>();
        box.SetSize({1.5f, 12, 1.5f});
        box.SetCenter({0, 6, 0});
        wreck = &chimney->AddComponent<engine::WreckRigid>();
        wreck->simulationType = engine::WreckSimulation::Inactive;  // held still until the fall frees it
        // The pose is a child of the chimney, 12 up, which is the top of a box 12 high centred at
        // 6. It is tilted by 80 degrees and serves as the rig's damage point.
        engine::GameObject& pose = world.CreateObject("FallPose", &chimney->transform());
        pose.transform().SetLocalPosition({0, 12, 0});
        pose.transform().SetLocalEulerAngles({80, 0, 0});
        triggerObject = &world.CreateObject("Trigger");
        triggerObject->AddComponent<engine::BoxCollider>().SetTrigger(true);
        trigger = &triggerObject->AddComponent<TriggerObject>();
        lamp = &world.CreateObject("Lamp");
        // The lamp starts off and the sign on, the opposite of what the rig's two lists ask for,
        // so each switch can be seen.
        lamp->SetActive(false);
        sign = &world.CreateObject("Sign");
        engine::GameObject& rigObject = world.CreateObject("Rig");
        rig = &rigObject.AddComponent<DamageTrigger>();
        rig->m_rigidbody = body;
        rig->m_wreckRigid = wreck;
        rig->m_triggerObject = trigger;
        rig->m_damagePoint = &pose.transform();
        rig->m_objectsToEnable = {lamp};
        rig->m_objectsToDisable = {sign};
        rig->m_animateIdle = false;
        engine::GameObject& vehicle = world.CreateObject("Vehicle");
        vehicle.tag = "Player";
        // Vehicle and walker stand 30 away on opposite sides, clear of the trigger, so that only
        // the tests' own calls set it off.
        vehicle.transform().SetPosition({30, 0, 0});
        player = &vehicle.AddComponent<engine::BoxCollider>();
        engine::GameObject& walker = world.CreateObject("Walker");
        walker.transform().SetPosition({-30, 0, 0});
        bystander = &walker.AddComponent<engine::BoxCollider>();
        Step();
    }
};

TEST(DamageTriggerTest, ThePlayerSetsOffTheFallThenTheBlowLateInTheFall) {
    ChimneyScene scene;
    // The event is raised directly with the vehicle's collider. What sets it apart from the
    // bystander is its "Player" tag.
    scene.trigger->_OnTriggerEnter.Invoke(scene.player);
    EXPECT_FALSE(scene.triggerObject->activeSelf());  // the trigger is spent at once
    EXPECT_TRUE(scene.body->isKinematic());
    scene.Step(4);  // 0.08 s: still waiting
    EXPECT_TRUE(scene.body->isKinematic());
    EXPECT_TRUE(scene.sign->activeSelf());
    scene.Step(2);  // past 0.1 s: the fall is set up, the listed objects switch, the rig goes quiet
    EXPECT_FALSE(scene.body->isKinematic());
    EXPECT_FLOAT_EQ(scene.body->drag(), 0);
    EXPECT_TRUE(scene.lamp->activeSelf());
    EXPECT_FALSE(scene.sign->activeSelf());
    // The rig switches itself off here, although the blow is still to come. The rest of the
    // sequence must therefore not depend on the rig being active.
    EXPECT_FALSE(scene.rig->gameObject().activeSelf());
    // 1.6 s into the 2 s fall the structure takes the blow and breaks.
    scene.Seconds(1.5);
    // 0.12 s and 1.5 s make 1.62 s since the trigger, about 1.52 s into the fall and just short of
    // the blow. The next 0.2 s carries the fall to about 1.72 s, past it.
    EXPECT_FALSE(scene.wreck->demolished());
    scene.Seconds(0.2);
    EXPECT_TRUE(scene.wreck->demolished());
}

TEST(DamageTriggerTest, OtherBodiesInTheTriggerDoNothing) {
    ChimneyScene scene;
    scene.trigger->_OnTriggerEnter.Invoke(scene.bystander);
    // Longer than the whole sequence of a 0.1 s wait and 1.6 s of falling, so a fall that started
    // late would show as well.
    scene.Seconds(3);
    EXPECT_TRUE(scene.triggerObject->activeSelf());
    EXPECT_TRUE(scene.rig->gameObject().activeSelf());
    EXPECT_TRUE(scene.body->isKinematic());
    EXPECT_FALSE(scene.wreck->demolished());
}

TEST(DamageTriggerTest, AskedToTakeItsDamageItCollapsesWhoeverIsNear) {
    ChimneyScene scene;
    // Skips the trigger, so no collider and no tag play a part. The 2 s that follow leave room for
    // the wait and the fall up to the blow.
    scene.rig->Damage();
    scene.Seconds(2);
    EXPECT_TRUE(scene.wreck->demolished());
}

}  // namespace
