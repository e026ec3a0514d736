/*
 * Checks which contact callbacks the physics world delivers, to which objects, how often and with
 * what data. Each test builds a small scene, runs it with Step(), and then counts the calls that
 * ContactLog components recorded by kind, such as "CollisionEnter" or "TriggerExit". Most
 * expectations are about pairing: both sides of a contact hear of it, once per phase. The later
 * tests change the scene during a contact, by deactivating, destroying or switching objects, the
 * last of them from inside a callback.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsScene.h"

namespace physics_test {
namespace {

// A ball dropped from a height onto the ground, with a log on each.
struct DropScene : PhysicsScene {
    // The PhysicsScene base is built before these members, so their initialisers may call Ground()
    // and Ball(). Each log uses the reference declared just above it, so the order must stay.
    GameObject& ground = Ground();
    ContactLog& groundLog = ground.AddComponent<ContactLog>();
    GameObject& ball = Ball("Ball", {0, 5.5f, 0});
    ContactLog& ballLog = ball.AddComponent<ContactLog>();
};

TEST(Contacts, CollisionEnterReachesBothSidesOnceWithTheImpactSpeedAndPoint) {
    DropScene scene;
    scene.Step(100);
    ASSERT_EQ(scene.ballLog.Count("CollisionEnter"), 1);
    ASSERT_EQ(scene.groundLog.Count("CollisionEnter"), 1);
    const auto& ball = *scene.ballLog.First("CollisionEnter");
    const auto& ground = *scene.groundLog.First("CollisionEnter");
    EXPECT_EQ(ball.other, "Ground");
    EXPECT_EQ(ground.other, "Ball");
    EXPECT_EQ(ball.step, ground.step);
    // Five metres of fall: about sqrt(2 g h) = 9.9 m/s when they meet.
    EXPECT_NEAR(ball.relativeVelocity.magnitude(), std::sqrt(2 * 9.81f * 5), 0.3f);
    EXPECT_GT(ball.relativeVelocity.y, 0);  // seen from the ball, the ground comes up
    EXPECT_EQ(ground.relativeVelocity, -ball.relativeVelocity);
    ASSERT_FALSE(ball.contacts.empty());
    const ContactPoint& point = ball.contacts.front();
    EXPECT_NEAR(point.point.y, 0, 0.1f);
    EXPECT_NEAR(point.point.x, 0, 0.05f);
    EXPECT_NEAR(point.normal.y, 1, 1e-3f);  // from the ground towards the ball
    EXPECT_NEAR(ground.contacts.front().normal.y, -1, 1e-3f);
    EXPECT_EQ(ground.contacts.front().otherCollider, scene.ball.GetComponent<Collider>());
}

TEST(Contacts, StayFollowsEachStepUntilTheBodySleepsAndExitComesOnceWhenItLeaves) {
    DropScene scene;
    // Falling 5 m takes sqrt(2 * 5 / 9.81), about 1 s. 20 steps end before the landing, and the 40
    // after them take in the landing and some resting contact.
    scene.Step(20);
    ASSERT_EQ(scene.ballLog.Count("CollisionEnter"), 0);
    scene.Step(40);
    ASSERT_EQ(scene.ballLog.Count("CollisionEnter"), 1);
    int stays = scene.ballLog.Count("CollisionStay");
    EXPECT_GT(stays, 0);
    EXPECT_EQ(scene.groundLog.Count("CollisionStay"), stays);
    scene.Step(200);
    // The unchanged Stay count below means something only if the body really is asleep, so the
    // test stops here otherwise.
    ASSERT_TRUE(scene.ball.GetComponent<Rigidbody>()->IsSleeping());
    int asleep = scene.ballLog.Count("CollisionStay");
    scene.Step(20);
    EXPECT_EQ(scene.ballLog.Count("CollisionStay"), asleep);  // no calls for a sleeping pair
    EXPECT_EQ(scene.ballLog.Count("CollisionExit"), 0);

    // Thrown up at 8 m/s, the ball rises 8 * 8 / (2 * 9.81), about 3.3 m. 10 steps are enough to
    // break the contact, and the next 100 bring it down again.
    scene.ball.GetComponent<Rigidbody>()->SetVelocity({0, 8, 0});
    scene.Step(10);
    EXPECT_EQ(scene.ballLog.Count("CollisionExit"), 1);
    EXPECT_EQ(scene.groundLog.Count("CollisionExit"), 1);
    scene.Step(100);
    EXPECT_EQ(scene.ballLog.Count("CollisionEnter"), 2);  // a second landing is a second contact phase
    EXPECT_EQ(scene.ballLog.Count("CollisionExit"), 1);
}

TEST(Contacts, TriggersReportEnterStayExitToBothSidesAndDoNotCollide) {
    PhysicsScene scene;
    GameObject& zone = scene.world.CreateObject("Zone");
    zone.transform().SetPosition({0, 2, 0});
    // Centred at y = 2 and 1 high, the zone spans 1.5 to 2.5. With no ground in this scene the
    // ball passes right through, so enter and exit both happen.
    zone.AddComponent<BoxCollider>().SetSize({4, 1, 4});
    zone.GetComponent<BoxCollider>()->SetTrigger(true);
    ContactLog& zoneLog = zone.AddComponent<ContactLog>();
    GameObject& ball = scene.Ball("Ball", {0, 5, 0}, 0.25f);
    ContactLog& ballLog = ball.AddComponent<ContactLog>();
    scene.Step(100);  // falls through the zone (a trigger stops nothing)
    EXPECT_LT(ball.transform().position().y, -5);
    EXPECT_EQ(zoneLog.Count("TriggerEnter"), 1);
    EXPECT_EQ(ballLog.Count("TriggerEnter"), 1);
    EXPECT_EQ(zoneLog.Count("TriggerExit"), 1);
    EXPECT_EQ(ballLog.Count("TriggerExit"), 1);
    EXPECT_GT(zoneLog.Count("TriggerStay"), 0);
    EXPECT_EQ(zoneLog.First("TriggerEnter")->other, "Ball");
    EXPECT_EQ(ballLog.First("TriggerEnter")->other, "Zone");
    EXPECT_EQ(zoneLog.Count("CollisionEnter") + ballLog.Count("CollisionEnter"), 0);
}

TEST(Contacts, StaticTriggersIgnoreStaticColliders) {
    PhysicsScene scene;
    scene.Ground();
    GameObject& zone = scene.world.CreateObject("Zone");
    zone.AddComponent<BoxCollider>().SetTrigger(true);
    ContactLog& log = zone.AddComponent<ContactLog>();
    scene.Step(5);
    // An empty log rules out calls of every kind, collision as well as trigger.
    EXPECT_TRUE(log.calls.empty());
}

TEST(Contacts, ChildColliderCallsReachTheChildAndTheBodysObject) {
    PhysicsScene scene;
    scene.Ground();
    GameObject& vehicle = scene.world.CreateObject("Vehicle");
    vehicle.transform().SetPosition({0, 3, 0});
    vehicle.AddComponent<Rigidbody>();
    ContactLog& vehicleLog = vehicle.AddComponent<ContactLog>();
    GameObject& blade = scene.world.CreateObject("Blade", &vehicle.transform());
    // The blade has a collider but no body of its own, so its shape belongs to the vehicle's
    // Rigidbody. One hit is therefore reported to both objects.
    blade.AddComponent<BoxCollider>();
    ContactLog& bladeLog = blade.AddComponent<ContactLog>();
    scene.Step(100);
    EXPECT_EQ(vehicleLog.Count("CollisionEnter"), 1);
    EXPECT_EQ(bladeLog.Count("CollisionEnter"), 1);
}

TEST(Contacts, DisabledColliderEndsItsContactsWithOneExitForTheOtherSide) {
    DropScene scene;
    scene.Step(100);
    ASSERT_EQ(scene.groundLog.Count("CollisionEnter"), 1);
    scene.ball.SetActive(false);
    scene.Step(3);
    EXPECT_EQ(scene.groundLog.Count("CollisionExit"), 1);
    // Exit must also be the last call: a Stay after it would mean the pair had outlived the ball.
    EXPECT_EQ(scene.groundLog.calls.back().kind, "CollisionExit");
    EXPECT_EQ(scene.ballLog.Count("CollisionExit"), 0);  // the inactive side hears nothing
}

TEST(Contacts, BodyRestingOnARemovedColliderWakesAndFalls) {
    PhysicsScene scene;
    scene.Ground();
    GameObject& shelf = scene.world.CreateObject("Shelf");
    shelf.transform().SetPosition({0, 2, 0});
    shelf.AddComponent<BoxCollider>().SetSize({2, 0.2f, 2});
    GameObject& box = scene.Box("Box", {0, 2.7f, 0});
    scene.Step(150);
    // A body that was still awake would fall without being woken, so sleep has to be certain
    // before the shelf goes.
    ASSERT_TRUE(box.GetComponent<Rigidbody>()->IsSleeping());
    scene.world.Destroy(shelf);
    scene.Step(100);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.05f);
}

// A callback that switches its own body to kinematic and turns off another object, as pick-ups do.
class PickUp : public Behaviour {
public:
    GameObject* hide = nullptr;
    int triggers = 0;
    void OnTriggerEnter(Collider&) override {
        ++triggers;
        // Runs while calls are still being delivered, so the switch to kinematic hits a body whose
        // contact is being reported.
        if (auto* body = GetComponent<Rigidbody>()) body->SetKinematic(true);
        if (hide) hide->SetActive(false);
    }
};

TEST(Contacts, CallbacksMayChangeTheSceneWhileCallsAreDelivered) {
    PhysicsScene scene;
    GameObject& coin = scene.world.CreateObject("Coin");
    coin.transform().SetPosition({0, 1, 0});
    coin.AddComponent<SphereCollider>().SetTrigger(true);
    Rigidbody& coinBody = coin.AddComponent<Rigidbody>();
    coinBody.SetUseGravity(false);
    PickUp& pickUp = coin.AddComponent<PickUp>();
    GameObject& ball = scene.Ball("Ball", {0, 3, 0});
    ContactLog& ballLog = ball.AddComponent<ContactLog>();
    pickUp.hide = &ball;
    scene.Step(60);
    EXPECT_EQ(pickUp.triggers, 1);
    EXPECT_TRUE(coinBody.isKinematic());
    EXPECT_FALSE(ball.activeSelf());
    // Either side may be called first. If the coin's callback hides the ball before the ball's own
    // call, the ball may hear nothing, so 0 and 1 both pass.
    EXPECT_LE(ballLog.Count("TriggerEnter"), 1);
}

}  // namespace
}  // namespace physics_test
