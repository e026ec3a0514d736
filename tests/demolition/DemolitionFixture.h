#pragma once
// A small world for the demolition mode's parts: physics and fracture, a ground, buildings whose integrity a test
// sets, and records of what the demolition hub reports.
#include <vector>

#include "demolition/BuildingController.h"
#include "demolition/Environment.h"
#include "demolition/IEnvironment.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenSystem.h"
#include "frame/Events/CrushwellEventManager.h"
#include "frame/Events/Handler.h"

namespace demolition_test {

// A building whose integrity the test dictates.
class SetBuilding : public BuildingController {
public:
    float value = 100;
    void PollNow() { Poll(); }

protected:
    float GetIntegrity() const override { return value; }
};

// Counts what an environment tells its controller.
struct CompletionLog : Crushwell::IEnvironment {
    int completions = 0;
    void AllBuildingsDestroyed() override { ++completions; }
};

// Every progress report of the hub while it lives.
struct ProgressLog : engine::Object {
    std::vector<float> reports;
    void OnProgress(const float& progress) { reports.push_back(progress); }
    ProgressLog() { CrushwellEventManager::OnLevelProgressUpdate += Keel::Events::Handler(this, &ProgressLog::OnProgress); }
    ~ProgressLog() override {
        CrushwellEventManager::OnLevelProgressUpdate -= Keel::Events::Handler(this, &ProgressLog::OnProgress);
    }
};

struct DemolitionWorld {
    engine::World world;
    engine::PhysicsWorld& physics = world.AddSubsystem<engine::PhysicsWorld>(world);
    engine::TweenSystem& tweens = world.AddSubsystem<engine::TweenSystem>(world);

    DemolitionWorld() {
        engine::GameObject& ground = world.CreateObject("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<engine::BoxCollider>().SetSize({200, 1, 200});
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Frame(0.02);
    }
    void Seconds(double seconds) { Step(static_cast<int>(seconds / 0.02 + 0.5)); }

    // An environment root with `count` buildings of integrity 100.
    Crushwell::Environment& Environment(int buildings, std::vector<SetBuilding*>& made) {
        engine::GameObject& root = world.CreateObject("Environment");
        auto& environment = root.AddComponent<Crushwell::Environment>();
        for (int i = 0; i < buildings; ++i) {
            engine::GameObject& building = world.CreateObject("Building", &root.transform());
            auto& controller = building.AddComponent<SetBuilding>();
            environment._buildings.push_back(&controller);
            made.push_back(&controller);
        }
        return environment;
    }
};

}  // namespace demolition_test
