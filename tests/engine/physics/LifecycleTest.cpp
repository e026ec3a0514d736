/*
 * Batters the physics bookkeeping with random scene changes and then checks that the simulated
 * body count matches the live components. RunRandomChanges makes three random edits a frame for
 * 400 frames, stepping and casting a ray after each set. Meddler components make further changes
 * from inside contact calls, while the step is still being handled. Both draw from the same seed
 * variable, so a contact call also shifts the edits that follow, and a run repeats only if
 * contacts arrive in the same order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "PhysicsScene.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

namespace physics_test {
namespace {

// Changes the scene from inside contact calls, as game code does: destroys, deactivates, queries, re-parents.
class Meddler : public Behaviour {
public:
    // Must be set before the first contact, since Meddle reads and writes through it unchecked.
    // The number belongs to RunRandomChanges.
    std::uint32_t* seed = nullptr;
    void OnCollisionEnter(const Collision& collision) override { Meddle(collision.gameObject); }
    void OnTriggerEnter(Collider& other) override { Meddle(&other.gameObject()); }
    void OnCollisionExit(const Collision& collision) override {
        // The exit call may come without a collider, so it is checked first. The query result is
        // dropped: making the call during an exit is the point.
        if (collision.collider) (void)collision.collider->attachedRigidbody();
    }

private:
    void Meddle(GameObject* other) {
        // Unsigned arithmetic wraps, so the sequence is well defined. The shift keeps the top 8
        // bits (0 to 255), as the low bits of such a generator repeat quickly. Rolls of 90 and up
        // do nothing, about 65 percent of calls.
        std::uint32_t roll = (*seed = *seed * 1664525u + 1013904223u) >> 24;
        if (roll < 20) World::Current().Destroy(*other);
        else if (roll < 40) other->SetActive(false);
        else if (roll < 60) (void)Physics::OverlapSphere(transform().position(), 2);
        else if (roll < 80) (void)Physics::RaycastAll(transform().position(), {0, -1, 0}, 10);
        else if (roll < 90) if (auto* body = GetComponent<Rigidbody>()) body->SetKinematic(!body->isKinematic());
    }
};

void RunRandomChanges(const std::uint32_t start) {
    PhysicsScene scene;
    scene.Ground();
    std::uint32_t seed = start;
    // Gives 0 to below - 1 and advances the shared seed. below must not be zero, which is why the
    // list is tested for empty before its size is passed in.
    auto roll = [&](std::uint32_t below) { return ((seed = seed * 1664525u + 1013904223u) >> 8) % below; };
    // The list is never pruned. An entry whose object has been destroyed yields null from get(),
    // so each use below tests for that.
    std::vector<Ref<GameObject>> objects;
    for (int frame = 0; frame < 400; ++frame) {
        for (int action = 0; action < 3; ++action) {
            std::uint32_t what = roll(14);
            GameObject* target = objects.empty() ? nullptr : objects[roll(static_cast<std::uint32_t>(objects.size()))].get();
            // Also taken when the list is empty or the picked object is gone, so the scene refills
            // itself after destructions.
            if (what < 4 || !target) {
                // Braces evaluate their items from left to right, so the three rolls always fill
                // x, y and z in the same order and a seed gives the same place.
                Vector3 at{static_cast<float>(roll(9)) - 4, 1 + static_cast<float>(roll(6)), static_cast<float>(roll(9)) - 4};
                GameObject& made = roll(2) ? scene.Box("Box", at) : scene.Ball("Ball", at, 0.4f);
                if (roll(3) == 0) {
                    GameObject& child = scene.world.CreateObject("Part", &made.transform());
                    child.transform().SetLocalPosition({0.6f, 0, 0});
                    if (roll(2)) {
                        child.AddComponent<CapsuleCollider>().SetTrigger(roll(2) == 0);
                    } else {
                        const Vector3 points[] = {{0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, 0.5f}};
                        child.AddComponent<MeshCollider>().SetConvexPoints(points);
                    }
                }
                // Set at once, before any step can deliver a contact to the new component.
                if (roll(3) == 0) made.AddComponent<Meddler>().seed = &seed;
                objects.emplace_back(&made);
            } else if (what == 4) {
                scene.world.Destroy(*target);
            } else if (what == 5) {
                target->SetActive(!target->activeSelf());
            } else if (what == 6) {
                // Swaps between having a body and not having one, so the colliders on the object
                // pass from moving to static and back.
                if (auto* body = target->GetComponent<Rigidbody>()) scene.world.Destroy(*body);
                else target->AddComponent<Rigidbody>();
            } else if (what == 7) {
                if (auto* collider = target->GetComponent<Collider>()) collider->SetEnabled(!collider->enabled());
            } else if (what == 8) {
                target->layer = static_cast<int>(roll(3)) * 10;
            } else if (what == 9 && objects.size() > 1) {
                GameObject* other = objects[roll(static_cast<std::uint32_t>(objects.size()))].get();
                // Refuses to hang an object below its own descendant, which would close a loop in
                // the tree.
                if (other && other != target && !other->transform().IsChildOf(target->transform())) {
                    target->transform().SetParent(roll(2) ? &other->transform() : nullptr);
                }
            } else if (what == 10) {
                GameObject* other = objects[roll(static_cast<std::uint32_t>(objects.size()))].get();
                Joint& joint = roll(2) ? static_cast<Joint&>(target->AddComponent<HingeJoint>())
                                       : static_cast<Joint&>(target->AddComponent<FixedJoint>());
                // The other object may have no Rigidbody, in which case null is passed as the
                // connected body.
                if (other && other != target) joint.SetConnectedBody(other->GetComponent<Rigidbody>());
                // Whole numbers from 0 to 399, so some joints break at once and others hold for a
                // while.
                joint.SetBreakForce(static_cast<float>(roll(400)));
            } else if (what == 11) {
                auto* a = target->GetComponent<Collider>();
                GameObject* other = objects[roll(static_cast<std::uint32_t>(objects.size()))].get();
                auto* b = other ? other->GetComponent<Collider>() : nullptr;
                if (a && b) Physics::IgnoreCollision(*a, *b, roll(2) == 0);
            } else if (what == 12) {
                // Scales from 0.5 to 1.4 in tenths, set outright and not multiplied onto the old
                // scale, so sizes cannot drift away over many frames.
                target->transform().SetLocalScale(Vector3::one() * (0.5f + static_cast<float>(roll(10)) * 0.1f));
            } else if (auto* body = target->GetComponent<Rigidbody>()) {
                body->AddExplosionForce(20, {0, 0, 0}, 10, 1, ForceMode::VelocityChange);
                body->SetCenterOfMass({0, static_cast<float>(roll(3)) * 0.1f, 0});
            }
        }
        scene.Step();
        (void)Physics::Raycast({0, 10, 0}, {0, -1, 0});
    }
    // What the world simulates matches the bodies that are alive and active (counted after the frame, whose
    // end carried out the destructions its contact calls asked for).
    int bodies = 0;
    scene.world.ForEachObject([&](GameObject& object) {
        // A body on an inactive object, or one switched off, is not counted and so must not be
        // simulated either.
        for (Rigidbody* body : object.GetComponents<Rigidbody>()) bodies += body->isActiveAndEnabled() ? 1 : 0;
    });
    EXPECT_EQ(scene.physics.bodyCount(), bodies) << "seed " << start;
}

TEST(Lifecycle, RandomChangesAcrossManyFramesKeepTheBookkeepingSound) {
    // Joints randomly put on objects without a body complain; that is expected here.
    Log::Sink previous = Log::SetSink([](LogLevel, std::string_view) {});
    // The seeds are fixed so that a failure can be run again, and the message at the end of the
    // run names the one that failed.
    for (std::uint32_t seed : {99u, 1234u, 77777u}) RunRandomChanges(seed);
    Log::SetSink(previous);
}

}  // namespace
}  // namespace physics_test
