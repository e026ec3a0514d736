/*
 * Follows contacts and electric shocks from the machine to their results: damage on a wall, global
 * events, a throw and camera shake. Some tests drive into real walls; others hand a made-up
 * Collision to the blade's relay and to the interaction component, which fixes exactly how often
 * and in which step a contact is reported. The events are shared by the whole program, so a scoped
 * listener counts them and signs off at the end of its test. Power levels and tuning are set
 * before the vehicle is created.
 */
#include <gtest/gtest.h>

#include <vector>

#include "VehicleScene.h"
#include "data/PowerUpDatabase.h"
#include "engine/physics/Collision.h"
#include "engine/vcam/CameraNoise.h"
#include "engine/vcam/VirtualCamera.h"
#include "frame/Events/EventManager.h"
#include "frame/Events/Handler.h"
#include "frame/Events/Interaction.h"
#include "support/LogCapture.h"
#include "vehicle/VantageShake.h"

namespace vehicle_test {
namespace {

using Keel::Events::EventManager;
using Keel::Events::Handler;

struct ImpactCounter {
    int impacts = 0;
    int shocks = 0;
    void OnImpact() { ++impacts; }
    // The comparison adds 1 for an electric shock and 0 for other kinds.
    void OnInteraction(const Enums::Interaction& kind) { shocks += kind == Enums::Interaction::Electricity; }
};

// Subscribes for one scope. The events outlive the test, so without the destructor they would go
// on calling a counter that is gone. The handlers hold the counter's address, so an instance must
// stay where it was built.
class Listening {
public:
    Listening() {
        EventManager::OnVehicleImpact += Handler(&counter, &ImpactCounter::OnImpact);
        Interaction::OnInteraction += Handler(&counter, &ImpactCounter::OnInteraction);
    }
    ~Listening() {
        EventManager::OnVehicleImpact -= Handler(&counter, &ImpactCounter::OnImpact);
        Interaction::OnInteraction -= Handler(&counter, &ImpactCounter::OnInteraction);
    }
    ImpactCounter counter;
};

// The blade's relay as the physics layer calls it.
Behaviour& Relay(const VehicleParts& parts) { return *parts.relay; }

// A contact of the blade with a wall as the physics layer reports it to the blade and to the body.
struct BladeContact {
    ContactPoint point;
    Collision collision;
    BladeContact(const VehicleParts& parts, WreckRigid& wall) {
        point.point = wall.transform().position() + Vector3{0, 1, 0};
        point.thisCollider = parts.blade->GetComponent<Collider>();
        point.otherCollider = wall.GetComponent<Collider>();
        collision.collider = point.otherCollider;
        collision.rigidbody = wall.GetComponent<Rigidbody>();
        collision.gameObject = &wall.gameObject();
        collision.transform = &wall.transform();
        // The span looks at this object's own point, so the contact is valid only while this
        // object lives, and a copy would still refer to the original's point.
        collision.contacts = std::span<const ContactPoint>(&point, 1);
    }
};

TEST(VehicleInteraction, ImpactDamageGrowsWithThePowerLevelUpToTheCap) {
    struct Case {
        int powerLevel;
        float expected;
    };
    // With a multiplier of 1 each level adds 1: 25 + 3 = 28, while 25 + 2000 = 2025 is cut to the
    // cap of 1300.
    for (Case c : {Case{0, 25}, Case{3, 28}, Case{2000, 1300}}) {
        VehicleScene scene;
        scene.state.crushwell.UpgradePowerMultiplier = 1;
        scene.tuningB.VehicleDamageAmount = 25;
        scene.tuningB.VehicleMaxTotalDamage = 1300;
        PowerUpDatabase::SetPowerLevel(c.powerLevel);
        VehicleParts parts = scene.Vehicle();
        EXPECT_FLOAT_EQ(parts.interaction->damage(), c.expected) << c.powerLevel;
    }
}

TEST(VehicleInteraction, ABladeContactHeardThroughTheRelayAndTheBodyIsTakenOncePerStep) {
    VehicleScene scene;
    PowerUpDatabase::SetPowerLevel(3);
    VehicleParts parts = scene.Vehicle();
    WreckRigid& wall = scene.Wall({0, 0, 20});
    scene.Step();
    Listening listening;
    BladeContact contact(parts, wall);
    // The relay's event, then the body's own call, for the same contact in the same step.
    Relay(parts).OnCollisionEnter(contact.collision);
    // Taken a second time, this report would bring the damage to 56 and the impacts to 2.
    parts.interaction->OnCollisionEnter(contact.collision);
    EXPECT_FLOAT_EQ(wall.damage(), 28);
    EXPECT_EQ(listening.counter.impacts, 1);
    // No exit is reported in between; the new step alone lets the same contact count again, for 28
    // + 28 = 56.
    scene.Step();
    Relay(parts).OnCollisionEnter(contact.collision);  // a new impact in a later step counts again
    EXPECT_FLOAT_EQ(wall.damage(), 56);
    EXPECT_EQ(listening.counter.impacts, 2);
}

TEST(VehicleInteraction, PushingForTwoAndAHalfSecondsHitsTwiceAtFullThrottleAndNeverAtATenth) {
    struct Case {
        float throttle;
        float stayDamage;
    };
    for (Case c : {Case{1, 24}, Case{0.1f, 0}}) {
        VehicleScene scene;
        VehicleParts parts = scene.Vehicle(false);  // stays where it is: the contacts are told by the test
        WreckRigid& wall = scene.Wall({0, 0, 20});
        scene.Stick(0, c.throttle);
        scene.Step();
        BladeContact contact(parts, wall);
        // 125 steps of 0.02 s make 2.5 s, and two push hits of 12 make 24. Both paths report every
        // step, so the pushing time must also advance once per step: counted twice it would reach
        // 5 s and give more hits. No enter is reported, so impact damage plays no part.
        for (int step = 0; step < 125; ++step) {
            scene.Step();
            Relay(parts).OnCollisionStay(contact.collision);
            parts.interaction->OnCollisionStay(contact.collision);
        }
        EXPECT_FLOAT_EQ(wall.damage(), c.stayDamage) << c.throttle;
    }
}

TEST(VehicleInteraction, DrivingIntoABreakableWallDamagesItByImpactAndWhilePushing) {
    VehicleScene scene;
    scene.Vehicle();
    WreckRigid& wall = scene.Wall({0, 0, 8});
    Listening listening;
    scene.Stick(0, 1);
    scene.Seconds(4);
    ASSERT_GE(listening.counter.impacts, 1);
    // How often the machine bounces off and hits again is left open, so the impact share is worked
    // out from the counted events. With 2 impacts and 3 pushes the wall has 50 + 36 = 86, and (86
    // - 50) / 12 = 3 is whole; any other source of damage would probably leave a fraction.
    const float fromImpacts = 25.0f * static_cast<float>(listening.counter.impacts);
    EXPECT_GE(wall.damage(), fromImpacts + 12);  // and at least one push hit
    const float pushes = (wall.damage() - fromImpacts) / 12.0f;
    EXPECT_FLOAT_EQ(pushes, std::round(pushes));
}

TEST(VehicleInteraction, HittingSomethingUnbreakableRaisesNoImpact) {
    VehicleScene scene;
    const VehicleParts parts = scene.Vehicle();
    scene.PlainWall({0, 0, 8});
    Listening listening;
    scene.Stick(0, 1);
    scene.Seconds(3);
    EXPECT_LT(parts.root->transform().position().z, 6.0f);  // it did reach the wall
    EXPECT_EQ(listening.counter.impacts, 0);
    // Pressing against an unbreakable wall must not build up pushing time either, or it could be
    // carried over to the next breakable one.
    EXPECT_EQ(parts.interaction->stayDamageTime(), 0.0f);
}

TEST(VehicleInteraction, AnElectricShockThrowsTheMachineAsideOnceAtATimeAndShakesTheCamera) {
    VehicleScene scene;
    GameObject& camera = scene.world.CreateObject("Chase");
    camera.AddComponent<VirtualCamera>();
    auto& noise = camera.AddComponent<CameraNoise>();
    noise.amplitudeGain = 0;
    // Added after the noise, because the shake looks for it as soon as it is added.
    camera.AddComponent<VantageShake>();
    VehicleParts parts = scene.Vehicle(false);
    // Without gravity the throw is the only thing that moves the machine.
    parts.body->SetUseGravity(false);
    scene.Step();
    Listening listening;
    parts.interaction->OnElectrocuted({3, 0, 4});  // 5 m along the flat direction
    EXPECT_TRUE(parts.interaction->throwing());
    EXPECT_FLOAT_EQ(noise.amplitudeGain, 5);
    // If this were obeyed, the machine would end up towards -x and a second shock would be
    // counted.
    parts.interaction->OnElectrocuted({-4, 0, 0});  // ignored while thrown
    scene.Seconds(0.7);
    EXPECT_FALSE(parts.interaction->throwing());
    EXPECT_NEAR(parts.root->transform().position().x, 3, 0.05f);
    EXPECT_NEAR(parts.root->transform().position().z, 4, 0.05f);
    EXPECT_EQ(listening.counter.shocks, 1);
    EXPECT_NEAR(noise.amplitudeGain, 0, 1e-4f);  // the shake has faded out
}

TEST(VehicleInteraction, AShockSentByNameToAPartReachesTheMachine) {
    VehicleScene scene;
    VehicleParts parts = scene.Vehicle(false);
    parts.body->SetUseGravity(false);
    scene.Step();
    // A name that nobody up the hierarchy handles returns false and changes nothing.
    EXPECT_FALSE(parts.blade->SendMessageUpwards("OnTickled", {1, 0, 0}));
    EXPECT_FALSE(parts.interaction->throwing());
    // Only the direction of the offset matters: {3, 0, 0} has length 3, yet the throw covers 5.
    EXPECT_TRUE(parts.blade->SendMessageUpwards("OnElectrocuted", {3, 0, 0}));
    EXPECT_TRUE(parts.interaction->throwing());
    scene.Seconds(0.7);
    EXPECT_NEAR(parts.root->transform().position().x, 5, 0.05f);  // thrown 5 m along the offset
}

TEST(VantageShake, AShakeFadesLinearlyToStillAndImpactsShakeMedium) {
    VehicleScene scene;
    GameObject& camera = scene.world.CreateObject("Chase");
    camera.AddComponent<VirtualCamera>();
    auto& noise = camera.AddComponent<CameraNoise>();
    noise.amplitudeGain = 0;
    auto& shake = camera.AddComponent<VantageShake>();
    ASSERT_EQ(VantageShake::Instance, &shake);
    shake.ShakeCamera(2, 1);
    scene.Seconds(0.5);
    // Half of the one second has passed, so 2 * (1 - 0.5) = 1 is left. One step changes the value
    // by 0.04, which the tolerance covers.
    EXPECT_NEAR(noise.amplitudeGain, 1, 0.05f);
    scene.Seconds(0.6);
    // At 1.1 s the shake is past its end and must stay at 0 instead of running on below it.
    EXPECT_NEAR(noise.amplitudeGain, 0, 1e-4f);
    EventManager::DoFireVehicleImpactEvent();
    // No step runs after the event, so the full starting strength and time are still there to
    // read.
    EXPECT_FLOAT_EQ(noise.amplitudeGain, 1);
    EXPECT_FLOAT_EQ(shake.shakeTimer(), 0.35f);
}

TEST(VantageShake, WithoutNoiseItSaysSoAndListensToNothing) {
    VehicleScene scene;
    GameObject& camera = scene.world.CreateObject("Chase");
    camera.AddComponent<VirtualCamera>();
    // The capture has to exist before the component is added, since the message is logged during
    // that call.
    testsupport::LogCapture log;
    VantageShake& shake = camera.AddComponent<VantageShake>();
    EXPECT_TRUE(log.Contains("noise component was not found"));
    EventManager::DoFireVehicleImpactEvent();
    EXPECT_EQ(shake.shakeTimer(), 0.0f);
}

}  // namespace
}  // namespace vehicle_test
