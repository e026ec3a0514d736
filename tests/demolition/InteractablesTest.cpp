/*
 * Tests three scene components: a relay that passes trigger enters and exits on as events, a
 * listener that answers an electricity interaction with effects and a sound, and a renderer that
 * lays a line through a list of transforms. Each test builds its objects by hand and then advances
 * the simulated world, because the results come from physics steps, timers or per-frame updates.
 * The interaction reaches its listener through a static event, with no direct call between the
 * two.
 */
#include <gtest/gtest.h>

#include "demolition/ElectricityInteraction.h"
#include "demolition/HazardsFixture.h"
#include "demolition/WireRenderer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "frame/Events/Interaction.h"
#include "frame/Shared/TriggerObject.h"

using namespace demolition_test;

namespace {

TEST(TriggerObjectTest, EntersAndExitsAreRelayedButNeverStays) {
    HazardWorld scene;
    engine::GameObject& volume = scene.world.CreateObject("Volume");
    volume.transform().SetPosition({0, 2, 0});
    auto& box = volume.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    // The volume reaches 2 units each way from its centre, and the visitor is created at that same
    // centre, so the two overlap from the first step.
    box.SetSize({4, 4, 4});
    auto& relay = volume.AddComponent<TriggerObject>();
    struct Counts : engine::Object {
        int enters = 0, exits = 0, stays = 0;
        void Enter(engine::Collider*) { ++enters; }
        void Exit(engine::Collider*) { ++exits; }
        void Stay(engine::Collider*) { ++stays; }
    } counts;
    relay._OnTriggerEnter += Keel::Events::Handler(&counts, &Counts::Enter);
    relay._OnTriggerExit += Keel::Events::Handler(&counts, &Counts::Exit);
    relay._OnTriggerStay += Keel::Events::Handler(&counts, &Counts::Stay);
    // A body that sits inside the volume, awake, for a second.
    engine::GameObject& visitor = scene.world.CreateObject("Visitor");
    visitor.transform().SetPosition({0, 2, 0});
    auto& body = visitor.AddComponent<engine::Rigidbody>();
    // Under ordinary gravity the visitor would fall about 4.9 units in the second, out of the
    // volume, and the test would no longer cover a body that stays inside.
    body.SetUseGravity(false);
    visitor.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    scene.Seconds(1);
    EXPECT_EQ(counts.enters, 1);
    visitor.transform().SetPosition({30, 2, 0});
    // Moving the transform raises nothing by itself; the exit is found by the physics steps that
    // follow.
    scene.Seconds(0.2);
    EXPECT_EQ(counts.exits, 1);
    EXPECT_EQ(counts.stays, 0);
    // counts is declared after scene and is therefore destroyed before it, so its handlers come
    // off while the relay and the counters both still exist.
    relay._OnTriggerEnter -= Keel::Events::Handler(&counts, &Counts::Enter);
    relay._OnTriggerExit -= Keel::Events::Handler(&counts, &Counts::Exit);
    relay._OnTriggerStay -= Keel::Events::Handler(&counts, &Counts::Stay);
}

struct ShockEffects : HazardWorld {
    ElectricityInteraction* interaction = nullptr;
    engine::GameObject* parent = nullptr;
    engine::ParticleSystem* sparks = nullptr;

    ShockEffects() {
        engine::GameObject& vehicle = world.CreateObject("Vehicle");
        parent = &world.CreateObject("Shock", &vehicle.transform());
        sparks = &world.CreateObject("Sparks", &parent->transform()).AddComponent<engine::ParticleSystem>();
        // With this off, sparks that are playing can only have been started by the interaction.
        sparks->playOnAwake = false;
        sparks->bursts = {{0, 10}};
        // Only the effects' parent starts hidden. The listener sits on the vehicle above it, which
        // stays active and can hear the event.
        parent->SetActive(false);
        interaction = &vehicle.AddComponent<ElectricityInteraction>();
        interaction->InteractionType = Enums::Interaction::Electricity;
        interaction->EffectsParent = parent;
        interaction->Effects = {sparks};
        interaction->Clip = engine::Resources::Load<engine::AudioClip>("Audio/Shock");
        Step();
    }
    // The sound's source is added to the listener's own object, so counting the sources there
    // shows when it comes and when it goes.
    int Sources() const { return static_cast<int>(interaction->gameObject().GetComponents<engine::AudioSource>().size()); }
};

TEST(ElectricityInteractionTest, AShockPlaysTheEffectsAndAZapOnASourceThatGoesAfterThreeSeconds) {
    ShockEffects scene;
    ASSERT_NE(scene.interaction->Clip, nullptr);
    Interaction::DoFireInteractionEvent(Enums::Interaction::Electricity);
    EXPECT_TRUE(scene.parent->activeSelf());
    EXPECT_TRUE(scene.sparks->isPlaying());
    EXPECT_EQ(scene.Sources(), 1);
    // Just past the three seconds that the source is kept.
    scene.Seconds(3.2);
    EXPECT_EQ(scene.Sources(), 0);
    EXPECT_TRUE(scene.parent->activeSelf());  // left as it is
}

TEST(ElectricityInteractionTest, OtherKindsAndADisabledListenerDoNothing) {
    ShockEffects scene;
    Interaction::DoFireInteractionEvent(Enums::Interaction::None);
    EXPECT_FALSE(scene.parent->activeSelf());
    // The effects are still hidden from the check above, so a disabled listener that reacted to
    // the matching kind would show here.
    scene.interaction->SetEnabled(false);
    Interaction::DoFireInteractionEvent(Enums::Interaction::Electricity);
    EXPECT_FALSE(scene.parent->activeSelf());
    EXPECT_EQ(scene.Sources(), 0);
}

TEST(WireRendererTest, LaysItsLineThroughThePointsEachFrame) {
    HazardWorld scene;
    engine::GameObject& wire = scene.world.CreateObject("Wire");
    wire.transform().SetPosition({0, 1, 0});
    auto& line = scene.world.CreateObject("Line", &wire.transform()).AddComponent<engine::LineRenderer>();
    auto& renderer = wire.AddComponent<WireRenderer>();
    engine::GameObject& a = scene.world.CreateObject("A", &wire.transform());
    a.transform().SetLocalPosition({1, 0, 0});
    engine::GameObject& b = scene.world.CreateObject("B", &wire.transform());
    b.transform().SetLocalPosition({0, 0, 4});
    // The empty entry keeps its slot: three entries give three positions, and the second real
    // point stays at index 2.
    renderer.m_points = {&a.transform(), nullptr, &b.transform()};
    scene.Step();  // finds the line in its children
    EXPECT_EQ(renderer.m_lineRenderer.get(), &line);
    scene.Step();
    ASSERT_EQ(line.positionCount(), 3);
    // The wire stands at height 1, so the local point (1, 0, 0) comes out at (1, 1, 0) in the
    // world.
    EXPECT_EQ(line.GetPosition(0), (engine::Vector3{1, 1, 0}));
    EXPECT_EQ(line.GetPosition(1), engine::Vector3::zero());  // a missing point stays at the origin
    b.transform().SetLocalPosition({0, -1, 4});                 // a pole knocked over drags its wire
    // From here the line takes local positions. The moved end is (0, -1, 4) locally but (0, 0, 4)
    // in the world, so the check below tells the two apart.
    renderer.m_useWorlspace = false;
    scene.Step();
    EXPECT_EQ(line.GetPosition(2), (engine::Vector3{0, -1, 4}));
    EXPECT_FALSE(line.useWorldSpace);
}

}  // namespace
