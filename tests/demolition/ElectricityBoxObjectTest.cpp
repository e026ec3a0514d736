/*
 * Checks an electricity box that shocks what is around it when a listed body enters. Without a
 * delay the shock happens inside the call and reaches listed tags only; with one it comes later
 * and reaches untagged objects too. BoxScene places four targets around the box, receivers record
 * the offset each shock carries, and the tests call OnTriggerEnter directly. RunStats keeps a
 * count that all the scenes share.
 */
#include <gtest/gtest.h>

#include "demolition/ElectricityBoxObject.h"
#include "demolition/HazardsFixture.h"
#include "engine/core/RunStats.h"

using namespace demolition_test;

namespace {

// A box at the origin, the vehicle (listed, no body of its own on the collider's object) 3 m east of it, a
// tagged crate with a body, and an untagged body and an untagged static post within range.
struct BoxScene : HazardWorld {
    ElectricityBoxObject* box = nullptr;
    engine::GameObject* vehicle = nullptr;
    ShockReceiver* vehicleShocks = nullptr;
    engine::GameObject* crate = nullptr;
    engine::GameObject* cart = nullptr;
    ShockReceiver* cartShocks = nullptr;
    ShockReceiver* postShocks = nullptr;

    explicit BoxScene(float delay) {
        // The counter is static and outlives a scene, so it is reset here for each test to count
        // from 0.
        engine::RunStats::Reset();
        box = &Box({0, 0.5f, 0}, delay);
        // The vehicle: the receiver sits on the root, the collider on a child, as on the machine.
        vehicle = &world.CreateObject("Vehicle");
        vehicle->transform().SetPosition({3, 0.5f, 0});
        vehicleShocks = &vehicle->AddComponent<ShockReceiver>();
        engine::GameObject& hull = world.CreateObject("Hull", &vehicle->transform());
        // Only the hull carries the tag and the collider, while the receiver is on the untagged
        // root. The box has to get from the collider it meets to the receiver above it.
        hull.tag = "Player";
        hull.AddComponent<engine::BoxCollider>();
        // The crate gets no receiver, so the tests can judge it only by whether it was thrown.
        crate = &Thing("Crate", {0, 0.5f, 3}, "Destructible", true);
        cart = &Thing("Cart", {-3, 0.5f, 0}, "Untagged", true, &cartShocks);
        Thing("Post", {0, 0.5f, -3}, "Untagged", false, &postShocks);
        Step();
    }
    // Relies on the hull being the vehicle's first child.
    engine::Collider& Hull() const { return *vehicle->children().front()->GetComponent<engine::Collider>(); }
    // Thrown means the object has a body that is no longer kinematic. This works because the
    // bodies are kinematic until a shock frees them; an object without a body, such as the post,
    // always gives false.
    bool Thrown(engine::GameObject& object) const {
        const engine::Rigidbody* body = object.GetComponent<engine::Rigidbody>();
        return body && !body->isKinematic();
    }
};

TEST(ElectricityBoxObjectTest, WithoutADelayOnlyListedTagsAreShockedAtOnce) {
    BoxScene scene(0);
    scene.box->OnTriggerEnter(scene.Hull());
    ASSERT_EQ(scene.vehicleShocks->shocks.size(), 1u);
    EXPECT_TRUE(scene.Thrown(*scene.crate));     // listed, with a body
    EXPECT_FALSE(scene.Thrown(*scene.cart));     // not listed
    EXPECT_TRUE(scene.cartShocks->shocks.empty());
    EXPECT_TRUE(scene.postShocks->shocks.empty());
    // One shock is counted although both the vehicle and the crate were hit, so the count isn't
    // one for each object reached.
    EXPECT_EQ(engine::RunStats::shocks(), 1);
}

TEST(ElectricityBoxObjectTest, WithTheDefaultDelayEveryBodyInRangeIsShockedAndOnlyBodiesAreThrown) {
    BoxScene scene(0.1f);
    scene.box->OnTriggerEnter(scene.Hull());
    EXPECT_TRUE(scene.vehicleShocks->shocks.empty());  // not yet
    // 3 frames, below the delay of 0.1 s. The 15 frames after them bring the total to 0.36 s, well
    // past it.
    scene.Seconds(0.06);
    EXPECT_TRUE(scene.vehicleShocks->shocks.empty());
    scene.Seconds(0.3);
    EXPECT_EQ(scene.vehicleShocks->shocks.size(), 1u);
    EXPECT_EQ(scene.cartShocks->shocks.size(), 1u);  // untagged, reached all the same
    // The post has neither a tag nor a body and is still shocked; a body is needed only for being
    // thrown.
    EXPECT_EQ(scene.postShocks->shocks.size(), 1u);
    EXPECT_TRUE(scene.Thrown(*scene.cart));
    EXPECT_TRUE(scene.Thrown(*scene.crate));
    EXPECT_GT(scene.cart->GetComponent<engine::Rigidbody>()->velocity().magnitude(), 0.5f);
}

TEST(ElectricityBoxObjectTest, AnUnlistedBodyEnteringSetsNothingOff) {
    BoxScene scene(0);
    // The cart is itself within range, so what keeps the box quiet is the check of the entering
    // collider. The wait would reveal a shock that came late.
    scene.box->OnTriggerEnter(*scene.cart->GetComponent<engine::Collider>());
    scene.Seconds(0.3);
    EXPECT_TRUE(scene.vehicleShocks->shocks.empty());
    EXPECT_EQ(engine::RunStats::shocks(), 0);
}

TEST(ElectricityBoxObjectTest, TheShockCarriesTheVehiclesOffsetFromTheBoxOnBothPaths) {
    // The vehicle at (3, 0.5, 0) less the box at (0, 0.5, 0) gives (3, 0, 0). The vehicle has no
    // body, so the delayed shock doesn't move it and both paths must give the same offset.
    for (float delay : {0.0f, 0.1f}) {
        BoxScene scene(delay);
        scene.box->OnTriggerEnter(scene.Hull());
        scene.Seconds(0.3);
        ASSERT_EQ(scene.vehicleShocks->shocks.size(), 1u) << "delay " << delay;
        const engine::Vector3 got = scene.vehicleShocks->shocks.front();
        EXPECT_NEAR(got.x, 3, 1e-4) << "delay " << delay;
        EXPECT_NEAR(got.y, 0, 1e-4) << "delay " << delay;
        EXPECT_NEAR(got.z, 0, 1e-4) << "delay " << delay;
    }
}

TEST(ElectricityBoxObjectTest, EveryEnteringBodySetsItOffAgain) {
    BoxScene scene(0);
    scene.box->OnTriggerEnter(scene.Hull());
    scene.box->OnTriggerEnter(scene.Hull());
    EXPECT_EQ(scene.vehicleShocks->shocks.size(), 2u);
    // The box was built with a delay of 0, so the third shock is looked for only after a wait. It
    // also shows that two earlier shocks haven't used the box up.
    scene.box->Electrocute();  // the delayed path, asked for directly
    scene.Seconds(0.3);
    EXPECT_EQ(scene.vehicleShocks->shocks.size(), 3u);
}

}  // namespace
