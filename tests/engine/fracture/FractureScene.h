/*
 * Sets up the world that the fracture tests share and gives them ways to drive and inspect it. A
 * test adds blocks, changes their fields while they are still uninitialized, and calls Step to
 * bring them to life and move time on. It then reads the outcome by scanning the world for loose
 * pieces, or from a DemolitionLog that listens to the event shared by all bodies.
 */
#pragma once
// A world with physics and fracture for tests: a static ground whose top is at y = 0, breakable blocks standing
// on it, a log of the demolition event, and frames of one physics step each.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fracture/FractureSystem.h"
#include "engine/fracture/WreckConnectivity.h"
#include "engine/fracture/WreckRigid.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

namespace fracture_test {

using namespace engine;

// The world must stay the first member: the two references are initialized from it in order of
// declaration, and the constructor then needs all three in place to add the ground.
struct FractureScene {
    World world;
    PhysicsWorld& physics = world.AddSubsystem<PhysicsWorld>();
    FractureSystem& fracture = FractureSystem::Of(world);

    FractureScene() { Ground(); }

    GameObject& Ground(float size = 300) {
        GameObject& ground = world.CreateObject("Ground");
        // The box is 1 thick and centred on its object, so half a unit down puts its top at y = 0.
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({size, 1, size});
        return ground;
    }
    // A block of `size` standing on the ground at `position`, drawn as a building.
    WreckRigid& Block(std::string name, Vector3 position, Vector3 size, WreckObjectType type = WreckObjectType::Mesh,
                      float maxDamage = 100, float mass = 100) {
        GameObject& block = world.CreateObject(std::move(name));
        block.transform().SetPosition(position);
        block.AddComponent<Rigidbody>().SetMass(mass);
        auto& box = block.AddComponent<BoxCollider>();
        box.SetSize(size);
        // The object's position is the middle of the block's base, so collider and drawing are
        // raised by half the height: a block 12 high has its centre at 6 and spans 0 to 12.
        box.SetCenter({0, size.y * 0.5f, 0});
        auto& renderer = block.AddComponent<MeshRenderer>();
        renderer.mesh = "building";
        renderer.size = size;
        renderer.center = {0, size.y * 0.5f, 0};
        renderer.material().color = Color{0.95f, 0.55f, 0.42f, 1};
        auto& wreck = block.AddComponent<WreckRigid>();
        wreck.objectType = type;
        wreck.maxDamage = maxDamage;
        // A fixed seed makes the same block break the same way in every run.
        wreck.seed = 17;
        return wreck;
    }
    void Step(int steps = 1) {
        // A frame is 0.02 s, so 50 frames make a second.
        for (int i = 0; i < steps; ++i) world.Frame(0.02);
    }
    // The fragments flying or fading now.
    std::vector<GameObject*> Fragments() {
        // Pieces are told apart by their parts, not by a mark: an active object without a parent
        // or WreckRigid, with a collider and an enabled body. Any loose box a test adds itself
        // matches too. The list is a snapshot, so a caller may destroy the objects while going
        // through it.
        std::vector<GameObject*> found;
        world.ForEachObject([&](GameObject& object) {
            if (object.activeInHierarchy() && object.GetComponent<Collider>() && !object.parentObject() &&
                !object.GetComponent<WreckRigid>() && object.GetComponent<Rigidbody>() &&
                object.GetComponent<Rigidbody>()->enabled()) {
                found.push_back(&object);
            }
        });
        return found;
    }
    float FastestBody() {
        // Stays 0 when no enabled body is active.
        float fastest = 0;
        world.ForEachObject([&](GameObject& object) {
            if (!object.activeInHierarchy()) return;
            if (auto* body = object.GetComponent<Rigidbody>(); body && body->enabled()) {
                fastest = std::max(fastest, body->velocity().magnitude());
            }
        });
        return fastest;
    }
};

// Every raise of the demolition event while it lives.
struct DemolitionLog {
    std::vector<WreckRigid*> bodies;
    Event<WreckRigid&>::Id id;
    // The callback holds this object's address, so the log must stay where it was made; that is
    // why copying is deleted below.
    DemolitionLog() { id = WreckRigid::OnDemolition.Add([this](WreckRigid& body) { bodies.push_back(&body); }); }
    ~DemolitionLog() { WreckRigid::OnDemolition.Remove(id); }
    DemolitionLog(const DemolitionLog&) = delete;
    DemolitionLog& operator=(const DemolitionLog&) = delete;
    int CountOf(const WreckRigid& body) const {
        int n = 0;
        // One body can appear several times, since a cluster raises the event at each further
        // break.
        for (WreckRigid* b : bodies) n += b == &body;
        return n;
    }
};

}  // namespace fracture_test
