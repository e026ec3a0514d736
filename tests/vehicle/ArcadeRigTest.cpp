/*
 * Checks that scripted input reaches the hinge joints of a wheeled rig. The first tests build a
 * small rig by hand, set an axis or key, step the physics and read back the motor or spring that
 * the controllers wrote to the joints. The last one loads a whole demo scene and judges the drive
 * by where the chassis ends up. Input has to be set before stepping, as the joints are read only
 * after the steps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../engine/physics/PhysicsScene.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/HingeJoint.h"
#include "support/GameRun.h"
#include "vehicle/AVP/VehicleController.h"
#include "vehicle/JointHook.h"
#include "vehicle/WheelController.h"

namespace {

using namespace physics_test;

// A chassis on two hinge-jointed wheels: one driven, one steering through its own sprung hinge.
struct ArcadeRig {
    // Declared first because the members below are initialised from it, in order of declaration.
    PhysicsScene scene;
    InputSystem& input = scene.world.AddSubsystem<InputSystem>();
    GameObject& ground = scene.Ground();
    GameObject& chassis = scene.Box("Chassis", {0, 1, 0}, {1.2f, 0.4f, 2.4f}, 200);
    GameObject& driven = scene.Ball("Driven", {0.9f, 0.45f, -1}, 0.45f, 20);
    GameObject& steered = scene.Ball("Steered", {0.9f, 0.45f, 1}, 0.45f, 20);
    AVP::WheelController* drive = nullptr;
    AVP::WheelController* steer = nullptr;
    AVP::VehicleController* rig = nullptr;

    ArcadeRig() {
        drive = &Wheel(driven, true, nullptr);
        HingeJoint& steerJoint = steered.AddComponent<HingeJoint>();  // stands in for a knuckle
        steerJoint.SetConnectedBody(chassis.GetComponent<Rigidbody>());
        steerJoint.SetAxis({0, 1, 0});
        steerJoint.SetUseSpring(true);
        steer = &Wheel(steered, false, &steerJoint);
        GameObject& com = scene.world.CreateObject("COM");
        com.transform().SetParent(&chassis.transform(), false);
        // Local to the chassis, so the mass centre sits 0.3 below its origin. The first test reads
        // the same -0.3 back from the rigidbody.
        com.transform().SetLocalPosition({0, -0.3f, 0});
        rig = &chassis.AddComponent<AVP::VehicleController>();
        rig->m_Wheels = {drive, steer};
        rig->m_rigidbody = chassis.GetComponent<Rigidbody>();
        rig->m_COM = &com.transform();
        // Stepped last, once all references are set, so the controllers do not run with null
        // wheels or a null body.
        scene.Step();
    }

    // The steerJoint pointer decides the kind of wheel. Null adds a new hinge tied to the chassis;
    // otherwise the given hinge, already connected by the caller, serves as both m_Joint and
    // m_SteerJoint.
    AVP::WheelController& Wheel(GameObject& wheel, bool driveWheel, HingeJoint* steerJoint) {
        HingeJoint& hinge = steerJoint ? *steerJoint : wheel.AddComponent<HingeJoint>();
        if (!steerJoint) hinge.SetConnectedBody(chassis.GetComponent<Rigidbody>());
        auto& controller = wheel.AddComponent<AVP::WheelController>();
        controller.m_Joint = &hinge;
        controller.m_Drive = driveWheel;
        controller.m_Steer = steerJoint != nullptr;
        controller.m_SteerJoint = steerJoint;
        return controller;
    }
};

TEST(ArcadeRig, ThrottleBrakeAndCoastReachTheWheelMotors) {
    ArcadeRig rig;
    rig.input.scripted().SetAxis("Vertical", 1);
    rig.scene.Step(2);
    const JointMotor full = rig.drive->m_Joint->motor();
    EXPECT_FLOAT_EQ(full.targetVelocity, 500);
    EXPECT_FLOAT_EQ(full.force, 500);
    EXPECT_FLOAT_EQ(rig.rig->V, 1);
    // Only drive wheels take the motor; the steering wheel's hinge keeps its own.
    EXPECT_FLOAT_EQ(rig.steer->m_SteerJoint->motor().force, 0);

    rig.input.scripted().PressKey(KeyCode::Space);
    rig.scene.Step(2);
    EXPECT_TRUE(rig.rig->m_applyBrakes);
    // The throttle axis is still 1 here, so this also shows that the brake wins. Braking asks for
    // zero speed with the full force of 500, while coasting below drops the force itself to 0.
    EXPECT_FLOAT_EQ(rig.drive->m_Joint->motor().targetVelocity, 0);
    EXPECT_FLOAT_EQ(rig.drive->m_Joint->motor().force, 500);

    rig.input.scripted().ReleaseKey(KeyCode::Space);
    rig.input.scripted().SetAxis("Vertical", 0);
    rig.scene.Step(2);
    EXPECT_FLOAT_EQ(rig.drive->m_Joint->motor().force, 0);  // the wheels roll freely
    EXPECT_NEAR(rig.chassis.GetComponent<Rigidbody>()->centerOfMass().y, -0.3f, 1e-4f);
}

TEST(ArcadeRig, SteeringTurnsTheSteerJointsSpring) {
    ArcadeRig rig;
    rig.input.scripted().SetAxis("Horizontal", -0.5f);
    rig.scene.Step(2);
    // The axis scales the maximum angle and keeps its sign: with a maximum of 30, -0.5 would give
    // -15.
    EXPECT_FLOAT_EQ(rig.steer->m_SteerJoint->spring().targetPosition, -0.5f * rig.steer->m_MaxSteerAngle);
}

// The joints demo, driven as a player would at full throttle: the rig rolls down the course over the sinking
// bumps and stays on its wheels.
TEST(ArcadeRig, TheJointsDemoDrivesDownItsCourse) {
    testsupport::GameRun run({"--scene", "JointsDemo"});
    GameObject* chassis = run.world().Find("Rig");
    ASSERT_NE(chassis, nullptr);
    const Vector3 start = chassis->transform().position();
    // GameRun has its own world, so the input comes from that world's subsystem.
    run.world().GetSubsystem<InputSystem>()->scripted().SetAxis("Vertical", 1);
    ASSERT_TRUE(run.Seconds(10));
    const Vector3 end = chassis->transform().position();
    // 20 m in 10 s is an average of 2 m/s, which a rig stuck on a bump would miss.
    EXPECT_GE(end.z - start.z, 20) << "from " << start.z << " to " << end.z;
    EXPECT_LT(std::fabs(end.x - start.x), 3);
    // The angle between the chassis's up and the world's: 0 when level, 90 when lying on its side.
    const float tilt = Vector3::Angle(chassis->transform().up(), Vector3::up());
    EXPECT_LT(tilt, 30);
    // On the way it passed under the hanging sign, which came down.
    GameObject* sign = run.world().Find("HangingSign");
    ASSERT_NE(sign, nullptr);
    EXPECT_FALSE(sign->GetComponent<JointHook>()->isHooked());
    EXPECT_LT(sign->transform().position().y, 1.5f);
}

}  // namespace
