#pragma once
// Barrels, electricity boxes and props in a small physics world, and a receiver that records the shocks.
#include <string>
#include <string_view>
#include <vector>

#include "demolition/DemolitionFixture.h"
#include "demolition/ElectricityBoxObject.h"
#include "demolition/ExplosiveObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace demolition_test {

// Whatever a shock reaches reports it here, with the vector it was sent.
class ShockReceiver : public engine::Behaviour {
public:
    std::vector<engine::Vector3> shocks;
    bool HandleMessage(std::string_view message, const engine::Vector3& argument) override {
        if (message != "OnElectrocuted") return false;
        shocks.push_back(argument);
        return true;
    }
    using engine::Behaviour::HandleMessage;
};

struct HazardWorld : DemolitionWorld {
    // A barrel as the levels have it: a kinematic body with a touch trigger, the model a child.
    ExplosiveObject& Barrel(engine::Vector3 at, float range = 7, float delay = 0.1f) {
        engine::GameObject& root = world.CreateObject("Barrel");
        root.transform().SetPosition(at);
        auto& body = root.AddComponent<engine::Rigidbody>();
        body.SetKinematic(true);
        body.SetUseGravity(false);
        auto& touch = root.AddComponent<engine::SphereCollider>();
        touch.SetTrigger(true);
        touch.SetRadius(1);
        auto& barrel = root.AddComponent<ExplosiveObject>();
        barrel.range = range;
        barrel.delay = delay;
        barrel.damage = 0;
        barrel.force = 0;
        barrel.dust = false;
        engine::GameObject& model = world.CreateObject("Model", &root.transform());
        model.AddComponent<engine::BoxCollider>().SetSize({0.8f, 1.2f, 0.8f});
        barrel._BarrelObject = &model;
        return barrel;
    }

    // Something standing at `at` with the tag, a collider, and optionally a body and a receiver of shocks.
    engine::GameObject& Thing(const std::string& name, engine::Vector3 at, const std::string& tag, bool withBody,
                              ShockReceiver** receiver = nullptr) {
        engine::GameObject& object = world.CreateObject(name);
        object.tag = tag;
        object.transform().SetPosition(at);
        if (withBody) {
            auto& body = object.AddComponent<engine::Rigidbody>();
            body.SetKinematic(true);
            body.SetUseGravity(false);
        }
        object.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
        if (receiver) *receiver = &object.AddComponent<ShockReceiver>();
        return object;
    }

    ElectricityBoxObject& Box(engine::Vector3 at, float delay) {
        engine::GameObject& object = world.CreateObject("ElectricBox");
        object.transform().SetPosition(at);
        auto& box = object.AddComponent<ElectricityBoxObject>();
        box._Delay = delay;
        return box;
    }
};

}  // namespace demolition_test
