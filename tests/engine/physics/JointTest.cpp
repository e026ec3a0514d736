/*
 * Drives hinge, configurable and fixed joints through motors, limits, springs, drives and
 * breaking, and checks the motion that results. Most joints here have no connected body and so
 * hold their object to the world, which lets a test read the joint's effect straight from the
 * object's pose. Settings are often changed midway in one scene, so later checks start from the
 * pose the earlier ones left. One step is 0.02 s, so 50 steps make a second. BreakLog sits beside
 * a joint and records the break call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsScene.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"

namespace physics_test {
namespace {

// Counts the joint-broke calls of its object.
class BreakLog : public Behaviour {
public:
    int breaks = 0;
    float force = 0;
    void OnJointBreak(float breakForce) override {
        ++breaks;
        // Keeps the force of the latest call only.
        force = breakForce;
    }
};

TEST(Joints, HingeMotorTurnsAWheelAboutItsAxis) {
    PhysicsScene scene;
    GameObject& wheel = scene.Ball("Wheel", {0, 2, 0}, 0.5f, 5);
    HingeJoint& hinge = wheel.AddComponent<HingeJoint>();
    hinge.SetAxis({1, 0, 0});
    // In order: target velocity in degrees per second, greatest force, free spin. 25 steps are 0.5
    // s, so 90 degrees per second gives 45 degrees.
    hinge.SetMotor({90, 100, false});  // a quarter turn a second
    hinge.SetUseMotor(true);
    scene.Step(25);
    Rigidbody& body = *wheel.GetComponent<Rigidbody>();
    // Bodies report radians per second, while the hinge's own velocity and angle are in degrees.
    EXPECT_NEAR(body.angularVelocity().x, 90 * Mathf::Deg2Rad, 0.02f);
    EXPECT_NEAR(body.angularVelocity().y, 0, 1e-3f);
    EXPECT_NEAR(hinge.velocity(), 90, 1);
    EXPECT_NEAR(hinge.angle(), 45, 3);  // half a second at 90 degrees per second
    EXPECT_NEAR(wheel.transform().position().y, 2, 1e-3f);  // the hinge holds it up
    EXPECT_NEAR(wheel.transform().eulerAngles().x, 45, 3);  // and it turns the way the angle says

    // A weak motor barely turns a heavy load.
    hinge.SetMotor({90, 0.01f, false});
    body.SetAngularVelocity({});
    scene.Step(10);
    EXPECT_LT(std::fabs(body.angularVelocity().x), 0.1f);
}

TEST(Joints, HingeLimitsStopTheTurnAndASpringPullsBack) {
    PhysicsScene scene;
    GameObject& door = scene.Box("Door", {0, 2, 0}, {0.1f, 2, 1});
    door.GetComponent<Rigidbody>()->SetUseGravity(false);
    HingeJoint& hinge = door.AddComponent<HingeJoint>();
    hinge.SetAxis({0, 1, 0});
    // Half the door's depth of 1, so the hinge line runs along its edge and not through its
    // centre.
    hinge.SetAnchor({0, 0, -0.5f});
    hinge.SetLimits({-30, 30, 0, 0});
    hinge.SetUseLimits(true);
    scene.Step();
    door.GetComponent<Rigidbody>()->AddTorque({0, 5, 0}, ForceMode::VelocityChange);
    scene.Step(50);
    // The sign is left open here, since only reaching a limit matters. Which way the angle counts
    // is checked further down.
    EXPECT_NEAR(std::fabs(hinge.angle()), 30, 2);
    hinge.SetUseLimits(false);
    hinge.SetSpring({50, 5, 0});
    hinge.SetUseSpring(true);
    scene.Step(250);
    EXPECT_NEAR(hinge.angle(), 0, 2);
    // Uneven limits and targets show which way round they are measured.
    hinge.SetSpring({50, 5, 40});
    scene.Step(250);
    EXPECT_NEAR(hinge.angle(), 40, 2);
    EXPECT_NEAR(door.transform().eulerAngles().y, 40, 2);
    hinge.SetUseSpring(false);
    // The range includes the present 40 degrees, so switching the limits on does not itself move
    // the door. The push then takes it down to 10, where a mirrored range of -50 to -10 would not
    // hold it.
    hinge.SetLimits({10, 50, 0, 0});
    hinge.SetUseLimits(true);
    door.GetComponent<Rigidbody>()->AddTorque({0, -5, 0}, ForceMode::VelocityChange);
    scene.Step(50);
    EXPECT_NEAR(hinge.angle(), 10, 2);
}

TEST(Joints, ConfigurableJointSlidesAlongOneAxisWithinItsLimits) {
    PhysicsScene scene;
    GameObject& carriage = scene.Box("Carriage", {0, 2, 0});
    Rigidbody& body = *carriage.GetComponent<Rigidbody>();
    ConfigurableJoint& slider = carriage.AddComponent<ConfigurableJoint>();
    // The joint's x axis now lies along world z, so the X settings and currentPosition().x below
    // are about movement in z.
    slider.SetAxis({0, 0, 1});
    for (int axis = 0; axis < 6; ++axis) slider.SetMotion(axis, ConfigurableJointMotion::Locked);
    // Has to come after the loop, which locks this axis along with the other five.
    slider.SetXMotion(ConfigurableJointMotion::Limited);
    slider.SetLinearLimit({1, 0, 0});
    scene.Step();
    body.AddForce({3, 0, 2}, ForceMode::VelocityChange);  // sideways and along the slide
    // 60 steps at 2 units a second would cover 2.4 units, so the stop at 1 is the limit's doing.
    // The sideways 3 must be swallowed by the locked axes.
    scene.Step(60);
    EXPECT_NEAR(carriage.transform().position().z, 1, 0.02f);
    EXPECT_NEAR(carriage.transform().position().x, 0, 0.01f);
    EXPECT_NEAR(carriage.transform().position().y, 2, 0.01f);  // gravity is held too
    EXPECT_NEAR(slider.currentPosition().x, 1, 0.02f);
    body.AddForce({0, 0, -6}, ForceMode::VelocityChange);
    scene.Step(60);
    EXPECT_NEAR(carriage.transform().position().z, -1, 0.02f);

    // A damper drive moves it at the target velocity.
    slider.SetXMotion(ConfigurableJointMotion::Free);
    // In order: spring, damper, greatest force. With no spring there is no pull to a position, and
    // the damper works towards the target velocity alone.
    slider.SetXDrive({0, 1000, 1000});
    slider.SetTargetVelocity({0.5f, 0, 0});
    scene.Step(50);
    EXPECT_NEAR(body.velocity().z, 0.5f, 0.02f);
    // A rigid spring holds a position.
    slider.SetXDrive({Mathf::Infinity, 100, 1000});
    slider.SetTargetPosition({0.25f, 0, 0});
    scene.Step(100);
    EXPECT_NEAR(carriage.transform().position().z, 0.25f, 0.02f);
}

TEST(Joints, BreaksPastItsBreakForceAndTellsItsObject) {
    struct Case {
        float breakForce;
        bool breaks;
    };
    for (Case c : {Case{50, true}, Case{500, false}}) {
        PhysicsScene scene;
        GameObject& weight = scene.Box("Weight", {0, 5, 0}, {1, 1, 1}, 10);  // 98 N hanging
        FixedJoint& joint = weight.AddComponent<FixedJoint>();
        joint.SetBreakForce(c.breakForce);
        BreakLog& log = weight.AddComponent<BreakLog>();
        scene.Step(30);
        EXPECT_EQ(log.breaks, c.breaks ? 1 : 0) << c.breakForce;
        // A broken joint is removed from its object, so the joint reference may be used only in
        // the branch where it held.
        EXPECT_EQ(weight.GetComponent<FixedJoint>() == nullptr, c.breaks) << c.breakForce;
        if (c.breaks) {
            EXPECT_GT(log.force, 50);
            // Free fall over the 30 steps (0.6 s) is about 1.8 units, so a weight that was let go
            // is well below 4.5.
            EXPECT_LT(weight.transform().position().y, 4.5f);
        } else {
            EXPECT_NEAR(weight.transform().position().y, 5, 0.01f);
            EXPECT_NEAR(joint.currentForce().y, 98.1f, 1);
        }
    }
}

TEST(Joints, ZeroBreakForceBreaksAtTheNextStep) {
    PhysicsScene scene;
    GameObject& hook = scene.Box("Hook", {0, 5, 0});
    FixedJoint& joint = hook.AddComponent<FixedJoint>();
    BreakLog& log = hook.AddComponent<BreakLog>();
    scene.Step(100);  // asleep, hanging
    // Zero is a real threshold and does not mean unbreakable. The hook hangs still, so the new
    // value must also reach a body that is asleep.
    joint.SetBreakForce(0);
    scene.Step();
    EXPECT_EQ(log.breaks, 1);
}

TEST(Joints, FixedJointCarriesAConnectedBody) {
    PhysicsScene scene;
    scene.Ground();
    GameObject& cart = scene.Box("Cart", {0, 0.5f, 0}, {2, 1, 2}, 10);
    GameObject& load = scene.Box("Load", {0, 1.5f, 0});
    FixedJoint& joint = load.AddComponent<FixedJoint>();
    joint.SetConnectedBody(cart.GetComponent<Rigidbody>());
    scene.Step(20);
    cart.GetComponent<Rigidbody>()->SetVelocity({0, 6, 0});
    // 0.2 s at about 5 to 6 units a second, less 0.2 for gravity, lifts the cart by roughly 0.9
    // from its 0.5, hence the check for more than 1 below.
    scene.Step(10);
    Vector3 offset = load.transform().position() - cart.transform().position();
    EXPECT_NEAR(offset.y, 1, 0.02f);
    EXPECT_NEAR(offset.x, 0, 0.02f);
    EXPECT_GT(cart.transform().position().y, 1);
}

TEST(Joints, AJointWhoseConnectedBodyIsDestroyedHoldsToTheWorldWhereItIs) {
    PhysicsScene scene;
    GameObject& anchor = scene.Box("Anchor", {0, 5, 0});
    anchor.GetComponent<Rigidbody>()->SetKinematic(true);
    GameObject& lamp = scene.Box("Lamp", {0, 3, 0});
    lamp.AddComponent<FixedJoint>().SetConnectedBody(anchor.GetComponent<Rigidbody>());
    scene.Step(10);
    // Moving the kinematic anchor by 4 makes the lamp's present place differ from the one it was
    // joined at. Without this the last checks could not tell the two apart.
    anchor.transform().SetPosition({4, 5, 0});  // carry the lamp along
    scene.Step(30);
    EXPECT_NEAR(lamp.transform().position().x, 4, 0.05f);
    scene.world.Destroy(anchor);
    scene.Step(30);
    EXPECT_NEAR(lamp.transform().position().x, 4, 0.05f);  // not pulled back to where the frame once was
    EXPECT_NEAR(lamp.transform().position().y, 3, 0.05f);
}

}  // namespace
}  // namespace physics_test
