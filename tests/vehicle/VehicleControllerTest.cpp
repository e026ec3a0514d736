#include <gtest/gtest.h>

#include <cmath>

#include "VehicleScene.h"
#include "data/PowerUpDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "frame/Events/CrushwellEventManager.h"
#include "support/LogCapture.h"
#include "vehicle/VehicleAudio.h"

namespace vehicle_test {
namespace {

// Heading about the vertical, in degrees (0 along +z, positive towards +x).
float Heading(const GameObject& object) {
    const Vector3 forward = object.transform().forward();
    return std::atan2(forward.x, forward.z) * Mathf::Rad2Deg;
}

// The body keeps this velocity at the start of every physics step (what the stick would otherwise change).
void HoldVelocity(VehicleScene& scene, VehicleParts& parts, Vector3 velocity, int frames) {
    for (int i = 0; i < frames; ++i) {
        parts.body->SetVelocity(velocity);
        scene.Step();
    }
}

TEST(VehicleController, StandingStillSteeringIsNotMirrored) {
    VehicleScene scene;
    VehicleParts parts = scene.Vehicle();
    scene.Stick(0.5f, 0);
    scene.Step(3);
    EXPECT_EQ(parts.controller->DirectionSign(), 1.0f);  // the dot product with a still body is 0
    EXPECT_FALSE(parts.controller->IsInReverse());
    EXPECT_FLOAT_EQ(parts.controller->SteerAmount(), 0.5f);
}

TEST(VehicleController, RollingBackwardsInDriveTheStickTurnsTheOtherWay) {
    struct Case {
        float speedAlongForward;
        float headingSign;  // which way a stick pushed right turns the machine
    };
    for (Case c : {Case{5, 1}, Case{-5, -1}}) {
        VehicleScene scene;
        VehicleParts parts = scene.Vehicle();
        scene.Stick(1, 0);
        HoldVelocity(scene, parts, {0, 0, c.speedAlongForward}, 15);
        EXPECT_EQ(parts.controller->CurrentGear(), GearState::Drive);
        EXPECT_FLOAT_EQ(parts.controller->SteerAmount(), c.headingSign) << c.speedAlongForward;
        EXPECT_GT(Heading(*parts.root) * c.headingSign, 5.0f) << c.speedAlongForward;
    }
}

TEST(VehicleController, TopSpeedIsCappedByTheSharedTotalNotTheVehiclesCopy) {
    struct Case {
        int speedLevel;
        float sharedCap;
        float expected;
    };
    // 25 of its own plus 10 levels of 1 is 35, above the shared 30.
    for (Case c : {Case{10, 30, 30}, Case{10, 40, 35}, Case{3, 30, 28}, Case{0, 30, 25}}) {
        VehicleScene scene;
        scene.state.shared.VehicleMaxTotalSpeed = c.sharedCap;
        scene.tuningB.VehicleMaxTotalSpeed = 1000;  // the copy's own cap is not the one read
        scene.crushwellB.UpgradeSpeedMultiplier = 1;
        PowerUpDatabase::SetSpeedLevel(c.speedLevel);
        VehicleParts parts = scene.Vehicle();
        EXPECT_FLOAT_EQ(parts.controller->MaxSpeed(), c.expected) << c.speedLevel << " / " << c.sharedCap;
    }
}

TEST(VehicleController, VelocityChangeModelAddsNothingWithoutThrottleButStillClamps) {
    VehicleScene scene;  // group 1
    VehicleParts parts = scene.Vehicle();
    scene.Step(5);
    scene.Stick(0, 0);
    scene.Step(20);
    EXPECT_LT(parts.body->velocity().magnitude(), 0.05f);

    // Far too fast sideways and forwards: both are held to the top speed in the first grounded step.
    parts.body->SetVelocity({40, 0, -60});
    scene.Step();
    const Vector3 local = parts.root->transform().InverseTransformDirection(parts.body->velocity());
    EXPECT_LE(std::abs(local.x), 25.0f);
    EXPECT_LE(std::abs(local.z), 25.0f);
    EXPECT_GT(std::abs(local.z), 20.0f);
}

TEST(VehicleController, VelocityChangeModelAcceleratesByTheTopSpeedEachSecond) {
    VehicleScene scene;
    scene.tuningB.VehicleMaxSpeed = 10;
    VehicleParts parts = scene.Vehicle();
    scene.Step(5);
    scene.Stick(0, 1);
    scene.Seconds(0.5);
    const float early = parts.body->velocity().z;
    EXPECT_GT(early, 2.0f);   // 10 m/s a second less the ground's friction
    EXPECT_LT(early, 5.01f);
    scene.Seconds(4);
    EXPECT_NEAR(parts.body->velocity().magnitude(), 10, 0.6f);
}

TEST(VehicleController, ForceModelStopsPushingAtTopSpeedButStillTurns) {
    // The gain in one step over a step without throttle, at a held speed below and above the top speed.
    auto gain = [](float held) {
        VehicleScene scene(0);
        scene.tuningA.VehicleMaxSpeed = 25;
        scene.tuningA.VehiclePower = 2000;
        VehicleParts parts = scene.Vehicle();
        scene.Step(5);
        scene.Stick(0, 1);
        HoldVelocity(scene, parts, {0, 0, held}, 30);  // the smoothed force builds up
        parts.body->SetVelocity({0, 0, held});
        scene.Step();
        return parts.body->velocity().z - held;
    };
    EXPECT_GT(gain(20), 0.3f);
    EXPECT_LT(gain(26), 0.0f);  // friction only

    VehicleScene scene(0);
    scene.tuningA.VehicleMaxSpeed = 25;
    VehicleParts parts = scene.Vehicle();
    EXPECT_EQ(parts.controller->abTestId(), 0);
    scene.Stick(1, 1);
    HoldVelocity(scene, parts, {0, 0, 26}, 10);
    EXPECT_GT(Heading(*parts.root), 5.0f);
}

TEST(VehicleController, NoTurningAtTheTurningSpeedOrBelow) {
    struct Case {
        float speed;
        bool turns;
    };
    for (Case c : {Case{0.95f, false}, Case{3, true}}) {
        VehicleScene scene;
        VehicleParts parts = scene.Vehicle();
        scene.Stick(1, 0);
        HoldVelocity(scene, parts, {0, 0, c.speed}, 25);
        EXPECT_EQ(std::abs(Heading(*parts.root)) > 1.0f, c.turns) << c.speed;
    }
}

TEST(VehicleController, WithoutGroundContactsItNeverDrivesOrTurns) {
    VehicleScene scene;
    VehicleParts parts = scene.Vehicle(false);
    scene.Stick(1, 1);
    scene.Seconds(1);
    EXPECT_FALSE(parts.controller->IsGrounded());
    EXPECT_LT(parts.body->velocity().magnitude(), 0.2f);
    EXPECT_NEAR(Heading(*parts.root), 0, 0.01f);
}

// A wheel touching something is not enough: a machine lying on its back with rubble against a track (here: the
// track's contact kept) must not drive itself along, nor, on its end, up into the sky.
TEST(VehicleController, TippedOverItNeverDrivesWhateverItsWheelsTouch) {
    struct Case {
        float rollDegrees;
        bool drives;
    };
    for (Case c : {Case{0, true}, Case{180, false}}) {
        VehicleScene scene;
        VehicleParts parts = scene.Vehicle();
        parts.root->transform().SetPositionAndRotation({0, 1.5f, 0}, Quaternion::Euler(0, 0, c.rollDegrees));
        scene.Seconds(1);  // settles on its tracks or its back
        scene.Stick(0, 1);
        for (int i = 0; i < 50; ++i) {
            for (const char* track : {"TrackL", "TrackR"}) {
                parts.root->transform().Find(track)->gameObject().GetComponent<AVP::WheelController>()->m_IsGrounded = true;
            }
            scene.Step();
        }
        EXPECT_EQ(parts.controller->IsTippedOver(), !c.drives) << c.rollDegrees;
        EXPECT_EQ(parts.body->velocity().magnitude() > 2.0f, c.drives) << c.rollDegrees;
    }
}

// What it stood on is destroyed (a shard breaking up under a track): that contact ends without an exit, and the
// machine in the air must not count as grounded, or it would drive on through the air (nose up, into the sky).
TEST(VehicleController, AMachineWhoseGroundIsDestroyedUnderItIsNotGroundedInTheAir) {
    VehicleScene scene;
    GameObject& slab = scene.world.CreateObject("Slab");
    slab.transform().SetPosition({0, 8, 0});
    slab.AddComponent<BoxCollider>().SetSize({10, 1, 10});
    VehicleParts parts = scene.Vehicle();
    parts.root->transform().SetPosition({0, 8.6f, 0});
    scene.Seconds(1);
    ASSERT_TRUE(parts.controller->IsGrounded());
    scene.world.Destroy(slab);
    scene.Seconds(0.3);
    EXPECT_GT(parts.root->transform().position().y, 4);  // still falling
    EXPECT_FALSE(parts.controller->IsGrounded());
    scene.Seconds(2);
    EXPECT_TRUE(parts.controller->IsGrounded());  // down on the street
}

// Off its tracks and held still (no wheel touches anything here), it cannot drive itself free: with the stick
// pushed for the limit it goes back to its start; left alone it stays where it lies.
TEST(VehicleController, AMachineStuckOffItsTracksGoesBackToItsStartOnlyWhileThePlayerTries) {
    for (bool trying : {true, false}) {
        VehicleScene scene;
        VehicleParts parts = scene.Vehicle(false);
        parts.root->transform().SetPosition({6, 0, 9});
        if (trying) scene.Stick(0, 1);
        scene.Seconds(VehicleController::kOffTracksSeconds - 0.5f);
        EXPECT_GT(parts.root->transform().position().x, 5) << trying;
        scene.Seconds(1);
        EXPECT_EQ(parts.root->transform().position().x < 0.01f, trying) << trying;
    }
}

TEST(VehicleController, ResetBringsTheMachineBackToTheOriginAtRestInDrive) {
    VehicleScene scene;
    VehicleParts parts = scene.Vehicle();
    scene.Stick(1, 1);
    scene.Seconds(2);
    CrushwellEventManager::DoFireGearChangeEvent(GearState::Reverse);  // not registered: ignored
    EXPECT_EQ(parts.controller->CurrentGear(), GearState::Drive);
    parts.controller->LoadGame();
    CrushwellEventManager::DoFireGearChangeEvent(GearState::Reverse);
    EXPECT_EQ(parts.controller->CurrentGear(), GearState::Reverse);
    parts.root->transform().SetPositionAndRotation({12, 0, 30}, Quaternion::Euler(0, 90, 0));
    parts.controller->Reset();
    EXPECT_EQ(parts.root->transform().position(), Vector3::zero());
    EXPECT_NEAR(Heading(*parts.root), 0, 1e-4f);
    EXPECT_EQ(parts.body->velocity(), Vector3::zero());
    EXPECT_EQ(parts.controller->CurrentGear(), GearState::Drive);
    parts.controller->UnloadGame();
}

TEST(VehicleController, AMachineThatFallsOffTheTownIsPutBackAtItsStart) {
    VehicleScene scene;
    VehicleParts parts = scene.Vehicle();
    testsupport::LogCapture log;
    // Just above the limit it falls on; past it (over the edge of the town, or thrown through the ground) it
    // is back at the start at once.
    parts.root->transform().SetPosition({150, VehicleController::kFallLimit + 5, 40});
    scene.Step();
    EXPECT_LT(parts.root->transform().position().y, VehicleController::kFallLimit + 5);
    EXPECT_FALSE(log.Contains("the machine fell off the town"));
    parts.root->transform().SetPosition({150, VehicleController::kFallLimit - 1, 40});
    parts.body->SetVelocity({0, -30, 0});
    scene.Step();
    EXPECT_EQ(parts.root->transform().position(), Vector3::zero());
    EXPECT_EQ(parts.body->velocity(), Vector3::zero());
    EXPECT_TRUE(log.Contains("the machine fell off the town"));
}

TEST(VehicleController, EngineSoundStartsOnTheMoveStaysBetweenAQuarterAndAHalfAndStopsForGood) {
    VehicleScene scene;
    scene.world.AddSubsystem<AudioSystem>(AudioSystem::Backend::Null);
    std::unique_ptr<AudioClip> start = AudioClip::Synthesize("EngineStart");
    std::unique_ptr<AudioClip> loop = AudioClip::Synthesize("EngineLoop");
    scene.state.shared.VehicleStartClip = start.get();
    scene.state.shared.VehicleRunningClip = loop.get();
    VehicleParts parts = scene.Vehicle();
    auto& source = parts.root->AddComponent<AudioSource>();
    source.playOnAwake = false;
    source.volume = 0.5f;
    auto& audio = parts.root->AddComponent<VehicleAudio>();
    audio._audioSource = &source;
    parts.controller->_vehicleAudioController = &audio;
    parts.controller->LoadGame();
    EXPECT_TRUE(audio.IsPlaying());  // the start sound
    parts.controller->StartGame();
    scene.Seconds(3);
    EXPECT_FALSE(audio.IsPlaying());  // standing: no drive sound
    EXPECT_NEAR(audio.Volume(), 0.25f, 0.01f);

    scene.Stick(0, 1);
    scene.Seconds(3);
    EXPECT_TRUE(audio.IsPlaying());
    EXPECT_TRUE(source.loop);
    EXPECT_LE(audio.Volume(), 0.5f);
    EXPECT_GE(audio.Volume(), 0.25f);

    CrushwellEventManager::DoFireAllBuildingsDestroyedEvent();
    scene.Seconds(1);
    EXPECT_FALSE(audio.IsPlaying());  // the level is over: it stays off while the machine still rolls
    parts.controller->UnloadGame();
}

TEST(VehicleAudio, WithoutASourceEveryCallDoesNothing) {
    VehicleScene scene;
    VehicleAudio& audio = scene.world.CreateObject("Audio").AddComponent<VehicleAudio>();
    audio.PlayStartSound();
    audio.PlayDriveSound();
    audio.SetVolume(0.4f);
    audio.Stop();
    EXPECT_FALSE(audio.IsPlaying());
    EXPECT_EQ(audio.Volume(), 0.0f);
}

}  // namespace
}  // namespace vehicle_test
