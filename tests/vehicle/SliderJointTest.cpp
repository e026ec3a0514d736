/*
 * Checks a slider joint built on top of a configurable joint: its value ranges, the conversion of
 * its limits to the joint's own form, and the motion that results. The rig holds one 10 kg block
 * that starts at (0, 5, 0), and positions are counted from there along the axis. The first tests
 * read settings back right after the setters; the later ones step the physics and compare the
 * slider's position with the block's place in the world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../engine/physics/PhysicsScene.h"
#include "engine/physics/ConfigurableJoint.h"
#include "vehicle/SliderJoint/EqualityHelper.h"
#include "vehicle/SliderJoint/SliderJoint.h"

namespace {

using namespace physics_test;
using Assets::SliderJoint::Scripts::EqualityHelper;
using Assets::SliderJoint::Scripts::JointLimits;
using Assets::SliderJoint::Scripts::JointMotor;
using Assets::SliderJoint::Scripts::JointSpring;
using Assets::SliderJoint::Scripts::SliderJoint;

// A floating block on a slider along world x (no gravity, so only the joint moves it).
struct SliderRig {
    PhysicsScene scene;
    GameObject& block = scene.Box("Block", {0, 5, 0}, {1, 1, 1}, 10);
    SliderJoint* slider = nullptr;

    // The axis is set before the step, so the joint starts along it. The tests then change limits,
    // motor and spring on a joint that is already running.
    explicit SliderRig(bool gravity = false, Vector3 axis = {1, 0, 0}) {
        block.GetComponent<Rigidbody>()->SetUseGravity(gravity);
        slider = &block.AddComponent<SliderJoint>();
        slider->SetAxis(axis);
        scene.Step();
    }
};

TEST(SliderJoint, SettersKeepEveryValueInItsRange) {
    // Both ends fall back to 0 here: a lower limit of 1 and an upper one of -1 lie on the wrong
    // sides of the starting point.
    EXPECT_EQ(SliderJoint::Validated(JointLimits{1, -1, 0, 0}).Lower, 0);
    EXPECT_EQ(SliderJoint::Validated(JointLimits{1, -1, 0, 0}).Upper, 0);
    EXPECT_EQ(SliderJoint::Validated(JointLimits{-2, 3, 1.5f, -1}).Bounciness, 1);
    EXPECT_EQ(SliderJoint::Validated(JointLimits{-2, 3, -0.5f, -1}).Bounciness, 0);
    EXPECT_EQ(SliderJoint::Validated(JointLimits{-2, 3, 0, -1}).ContactDistance, 0);
    EXPECT_EQ(SliderJoint::Validated(JointMotor{-3, -10}).Force, 0);
    // The sign of the speed is kept, since it gives the direction; a negative force becomes 0.
    EXPECT_EQ(SliderJoint::Validated(JointMotor{-3, -10}).TargetVelocity, -3);
    EXPECT_EQ(SliderJoint::Validated(JointSpring{-1, -2, -4}).Spring, 0);
    EXPECT_EQ(SliderJoint::Validated(JointSpring{-1, -2, -4}).Damper, 0);
    EXPECT_EQ(SliderJoint::Validated(JointSpring{-1, -2, -4}).TargetPosition, -4);

    SliderRig rig;
    rig.slider->SetBreakForce(500);
    EXPECT_EQ(rig.slider->BreakForce(), 500);
    // Read from the underlying joint as well, to show that the setter passes the value on.
    EXPECT_EQ(rig.slider->configurableJoint()->breakForce(), 500);
    rig.slider->SetBreakForce(0);
    // Zero is raised to the smallest allowed value and not stored as it is.
    EXPECT_FLOAT_EQ(rig.slider->BreakForce(), SliderJoint::MinimumBreakValue);
    rig.slider->SetBreakTorque(-5);
    EXPECT_FLOAT_EQ(rig.slider->BreakTorque(), SliderJoint::MinimumBreakValue);
    rig.slider->SetMassScale(0);
    EXPECT_FLOAT_EQ(rig.slider->MassScale(), SliderJoint::MinimumMassScaleValue);
    rig.slider->SetLimits(JointLimits{1, -1, 0, 0});
    EXPECT_EQ(rig.slider->Limits().Lower, 0);
    EXPECT_EQ(rig.slider->Limits().Upper, 0);
}

TEST(SliderJoint, EqualityIsWithinAHundredthPerComponent) {
    EXPECT_TRUE(EqualityHelper::Equals(1.0f, 1.009f));
    EXPECT_FALSE(EqualityHelper::Equals(1.0f, 1.011f));
    EXPECT_TRUE(EqualityHelper::Equals(Vector3(1, 2, 3), Vector3(1.005f, 2, 2.995f)));
    // One component that is 0.02 off is enough to fail, even though the other two match exactly.
    EXPECT_FALSE(EqualityHelper::Equals(Vector3(1, 2, 3), Vector3(1, 2.02f, 3)));
}

TEST(SliderJoint, LimitsCentreTheJointAndSpringTargetsCountFromTheMidpoint) {
    SliderRig rig;
    // The inner joint has one symmetric limit, so -1 to 3 becomes a half-width of (3 - -1) / 2 = 2
    // around a midpoint of (-1 + 3) / 2 = 1. The connected anchor moves there, from x = 0 to x =
    // 1.
    rig.slider->SetLimits(JointLimits{-1, 3, 0, 0});
    rig.slider->SetUseLimits(true);
    rig.slider->SetSpring(JointSpring{100, 10, 0});
    rig.slider->SetUseSpring(true);
    EXPECT_FLOAT_EQ(rig.slider->linearLimitRecord().limit, 2);
    EXPECT_EQ(rig.slider->configurableJoint()->xMotion(), ConfigurableJointMotion::Limited);
    const Vector3 midpoint = rig.slider->configurableJoint()->connectedAnchor();
    EXPECT_NEAR(midpoint.x, 1, 1e-4f);  // +1 along the axis from where the anchor started
    EXPECT_NEAR(midpoint.y, 5, 1e-4f);
    // The spring's target of 0 is the starting point, which lies 1 below the midpoint.
    EXPECT_FLOAT_EQ(rig.slider->TargetPositionRecord().x, -1);
    EXPECT_NEAR(rig.slider->LowerLimitWorldPosition().x, -1, 1e-4f);
    EXPECT_NEAR(rig.slider->UpperLimitWorldPosition().x, 3, 1e-4f);
    // The other motions are locked whatever happens.
    for (int axis = 1; axis < 6; ++axis) {
        // Index 0 is the sliding axis; the other five are the two remaining linear motions and the
        // three angular ones.
        EXPECT_EQ(rig.slider->configurableJoint()->Describe().axes[axis].motion, ConfigurableJointMotion::Locked);
    }
}

TEST(SliderJoint, AMotorDrivesAlongTheAxisUntilTheLimitStopsIt) {
    SliderRig rig;
    rig.slider->SetLimits(JointLimits{-1, 2, 0, 0});
    rig.slider->SetUseLimits(true);
    // A force of 1000 on 10 kg gives 100 m/s², so 1.5 m/s is reached in 0.015 s, within one 0.02 s
    // step. That is why the distance below is close to 0.5 s * 1.5 = 0.75.
    rig.slider->SetMotor(JointMotor{1.5f, 1000});
    rig.slider->SetUseMotor(true);
    rig.scene.Step(25);  // half a second at 1.5 m/s
    EXPECT_NEAR(rig.slider->CurrentPosition(), 0.75f, 0.1f);
    EXPECT_NEAR(rig.block.GetComponent<Rigidbody>()->velocity().x, 1.5f, 0.1f);
    EXPECT_NEAR(rig.block.transform().position().y, 5, 1e-3f);  // locked across the axis
    // The remaining 1.25 m needs under a second and this is three, so the motor spends the rest
    // pushing against the limit.
    rig.scene.Step(150);
    EXPECT_NEAR(rig.slider->CurrentPosition(), 2, 0.05f);  // held at the upper limit
    EXPECT_NEAR(rig.block.GetComponent<Rigidbody>()->velocity().x, 0, 0.05f);

    rig.slider->SetMotor(JointMotor{-1.5f, 1000});  // and back down to the lower one
    // From 2 to -1 is 3 m, two seconds at this speed; 200 steps give four.
    rig.scene.Step(200);
    EXPECT_NEAR(rig.slider->CurrentPosition(), -1, 0.05f);
}

TEST(SliderJoint, ASpringPullsToItsTargetAlongTheAxis) {
    SliderRig rig(false, {0, 0, 1});
    rig.slider->SetLimits(JointLimits{-1, 3, 0, 0});
    rig.slider->SetUseLimits(true);
    // Critical damping for 10 kg is 2 * sqrt(2000 * 10), about 283, so a damper of 300 lets the
    // block settle without swinging past the target.
    rig.slider->SetSpring(JointSpring{2000, 300, 2});  // counted from where the anchor started, not the midpoint
    rig.slider->SetUseSpring(true);
    rig.scene.Step(200);
    EXPECT_NEAR(rig.slider->CurrentPosition(), 2, 0.02f);
    EXPECT_NEAR(rig.block.transform().position().z, 2, 0.02f);
}

TEST(SliderJoint, ALimitStopsAFallingSlider) {
    SliderRig rig(true, {0, 1, 0});
    rig.slider->SetLimits(JointLimits{-1, 0, 0, 0});
    rig.slider->SetUseLimits(true);
    rig.scene.Step(100);
    EXPECT_NEAR(rig.slider->CurrentPosition(), -1, 0.05f);
    // The block starts at height 5 and the lower limit lets it drop 1. Falling that far takes
    // about 0.45 s of the 2 s stepped, so it is at rest on the limit by now.
    EXPECT_NEAR(rig.block.transform().position().y, 4, 0.05f);
}

}  // namespace
