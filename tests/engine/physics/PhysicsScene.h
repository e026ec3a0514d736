/*
 * Gives the physics tests a ready world, so that a test only places objects, calls Step and looks
 * at the outcome. The helpers return references to objects that the world owns, and they last no
 * longer than the scene or the object's destruction. ContactLog is put on an object before
 * stepping and read afterwards, while Require fetches a component that a test cannot go on
 * without.
 */
#pragma once
// A world with physics for tests: a static ground whose top is at y = 0, helpers for bodies, and frames of one
// physics step each.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

struct PhysicsScene {
    World world;
    // Initialised from world, so it must stay declared after it: members are built in the order
    // they are declared.
    PhysicsWorld& physics = world.AddSubsystem<PhysicsWorld>();

    GameObject& Ground(float size = 200) {
        GameObject& ground = world.CreateObject("Ground");
        // The box is 1 high, so a centre at -0.5 brings its top to 0. Resting heights in the tests
        // can then be read as half a body's height.
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({size, 1, size});
        return ground;
    }
    GameObject& Box(std::string name, Vector3 position, Vector3 size = {1, 1, 1}, float mass = 1) {
        GameObject& box = world.CreateObject(std::move(name));
        box.transform().SetPosition(position);
        box.AddComponent<BoxCollider>().SetSize(size);
        box.AddComponent<Rigidbody>().SetMass(mass);
        return box;
    }
    GameObject& Ball(std::string name, Vector3 position, float radius = 0.5f, float mass = 1) {
        GameObject& ball = world.CreateObject(std::move(name));
        ball.transform().SetPosition(position);
        ball.AddComponent<SphereCollider>().SetRadius(radius);
        ball.AddComponent<Rigidbody>().SetMass(mass);
        return ball;
    }
    void Step(int steps = 1) {
        // A frame of 0.02 s, so 50 steps make one second.
        for (int i = 0; i < steps; ++i) world.Frame(0.02);
    }
};

// A component the test knows is there (fails loudly otherwise).
template <class T>
T& Require(const GameObject& object) {
    T* found = object.GetComponent<T>();
    if (!found) throw std::logic_error("missing component on " + object.name);
    return *found;
}

// Records every contact call it receives.
class ContactLog : public Behaviour {
public:
    // Holds its own copies of the name and the contacts, so a record stays readable after the call
    // has ended or the other object is destroyed.
    struct Call {
        std::string kind;
        std::string other;
        Vector3 relativeVelocity;
        std::vector<ContactPoint> contacts;
        std::int64_t step = 0;
    };
    std::vector<Call> calls;

    int Count(const std::string& kind) const {
        int n = 0;
        for (const Call& call : calls) n += call.kind == kind;
        return n;
    }
    // The pointer leads into calls, so any further recorded contact may invalidate it. Read it
    // before stepping again. Null means no such call came, or that the kind was misspelt.
    const Call* First(const std::string& kind) const {
        for (const Call& call : calls) {
            if (call.kind == kind) return &call;
        }
        return nullptr;
    }
    void OnCollisionEnter(const Collision& c) override { Add("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { Add("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { Add("CollisionExit", c); }
    void OnTriggerEnter(Collider& other) override { AddTrigger("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { AddTrigger("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { AddTrigger("TriggerExit", other); }

private:
    void Add(const char* kind, const Collision& c) {
        calls.push_back({kind, c.gameObject->name, c.relativeVelocity, {c.contacts.begin(), c.contacts.end()},
                         World::Current().clock().physicsSteps});
    }
    void AddTrigger(const char* kind, Collider& other) {
        // Trigger calls bring only the other collider, so velocity and contacts stay empty.
        calls.push_back({kind, other.gameObject().name, {}, {}, World::Current().clock().physicsSteps});
    }
};

}  // namespace physics_test
