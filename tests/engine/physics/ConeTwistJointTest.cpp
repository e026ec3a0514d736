#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsScene.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"

namespace physics_test {
namespace {

// A rod hanging from a fixed block by a ball joint whose twist axis runs down the rod.
struct HangingRod {
    PhysicsScene scene;
    GameObject& anchor = scene.Box("Anchor", {0, 3, 0}, {0.2f, 0.2f, 0.2f});
    GameObject& rod = scene.Box("Rod", {0, 3, 0}, {0.1f, 1, 0.1f});
    ConeTwistJoint& joint = rod.AddComponent<ConeTwistJoint>();
    HangingRod() {
        anchor.GetComponent<Rigidbody>()->SetKinematic(true);
        rod.GetComponent<BoxCollider>()->SetCenter({0, -0.5f, 0});
        joint.SetAxis({0, -1, 0});
        joint.SetSecondaryAxis({1, 0, 0});
        joint.SetConnectedBody(anchor.GetComponent<Rigidbody>());
        scene.Step();
    }
    // How far the rod swings from hanging straight down, in degrees.
    float Swing() const { return Vector3::Angle(rod.transform().rotation() * Vector3::down(), Vector3::down()); }
};

TEST(ConeTwistJoint, TheSwingStaysWithinItsLimitAndTheAnchorHolds) {
    const struct {
        float swing1, swing2;
        Vector3 kick;  // angular velocity change, world axes
        float expected;
    } cases[] = {
        {30, 30, {0, 0, 8}, 30},  // sideways
        {30, 30, {8, 0, 0}, 30},  // forwards
        {60, 15, {8, 0, 0}, 60},  // the first swing is about the secondary axis (x)
        {60, 15, {0, 0, 8}, 15},
    };
    for (const auto& c : cases) {
        HangingRod rig;
        rig.joint.SetSwingLimits(c.swing1, c.swing2);
        rig.rod.GetComponent<Rigidbody>()->SetUseGravity(false);
        rig.rod.GetComponent<Rigidbody>()->AddTorque(c.kick, ForceMode::VelocityChange);
        float widest = 0;
        for (int i = 0; i < 50; ++i) {
            rig.scene.Step();
            widest = std::max(widest, rig.Swing());
        }
        EXPECT_NEAR(widest, c.expected, 4) << c.swing1 << "/" << c.swing2;
        EXPECT_LT(Vector3::Distance(rig.rod.transform().position(), {0, 3, 0}), 0.02f);
    }
}

TEST(ConeTwistJoint, TheTwistIsLimitedToItsRange) {
    HangingRod rig;
    rig.joint.SetTwistLimits(-10, 25);
    rig.rod.GetComponent<Rigidbody>()->AddTorque({0, -6, 0}, ForceMode::VelocityChange);  // about the rod
    rig.scene.Step(40);
    const float twist = rig.joint.angles().x;
    EXPECT_NEAR(std::fabs(twist), twist > 0 ? 25 : 10, 3);
    EXPECT_LT(rig.Swing(), 3);
}

TEST(Joints, ARestRotationMovesWhereTheLimitsAreMeasuredFrom) {
    // Made while the rod hangs straight, but at rest when bent 40 degrees forwards: a hinge limited to +-5
    // degrees bends it there.
    PhysicsScene scene;
    GameObject& anchor = scene.Box("Anchor", {0, 3, 0}, {0.2f, 0.2f, 0.2f});
    anchor.GetComponent<Rigidbody>()->SetKinematic(true);
    GameObject& rod = scene.Box("Rod", {0, 3, 0}, {0.1f, 1, 0.1f});
    rod.GetComponent<BoxCollider>()->SetCenter({0, -0.5f, 0});
    rod.GetComponent<Rigidbody>()->SetUseGravity(false);
    HingeJoint& hinge = rod.AddComponent<HingeJoint>();
    hinge.SetAxis({1, 0, 0});
    hinge.SetLimits({-5, 5, 0, 0});
    hinge.SetUseLimits(true);
    hinge.SetConnectedBody(anchor.GetComponent<Rigidbody>());
    hinge.SetRestRotation(Quaternion::Euler({40, 0, 0}));
    scene.Step(60);
    EXPECT_NEAR(rod.transform().eulerAngles().x, 40, 6);
    EXPECT_NEAR(hinge.angle(), 0, 6);
}

}  // namespace
}  // namespace physics_test
