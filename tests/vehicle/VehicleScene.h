#pragma once
// A world for the vehicle's tests: physics, input, tweens, a memory save, the shared tuning at its defaults, a
// flat static ground whose top is at y = 0, and a small machine built in code: a body box, two ground contacts
// (wheel controllers) and a blade with its collision relay. Frames are one physics step of 0.02 s each.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fracture/FractureSystem.h"
#include "engine/fracture/WreckRigid.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/MemorySettingsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/TweenSystem.h"
#include "frame/Configurations/Configs.h"
#include "frame/Configurations/CrushwellGameConfig.h"
#include "frame/Configurations/CrushwellViewConfig.h"
#include "frame/Configurations/GameConfig.h"
#include "frame/Configurations/ViewConfig.h"
#include "frame/Shared/CollisionObject.h"
#include "services/MaxAbTestConfigsManager.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleInteraction.h"
#include "vehicle/WheelController.h"

namespace vehicle_test {

using namespace engine;
using Keel::Configurations::Configs;
using Keel::Configurations::GameConfig;

// The run-wide state a vehicle and its display read (save, tuning and view timings at their defaults, A/B
// group), set for one test and put back after it.
class RunState {
public:
    explicit RunState(int abGroup = 1) {
        previousStore_ = Prefs::Install(std::make_unique<MemorySettingsStore>());
        previousGame_ = Configs::GameConfigs;
        previousCrushwell_ = Configs::CrushwellGameConfigs;
        previousView_ = Configs::ViewConfigs;
        previousCrushwellView_ = Configs::CrushwellViewConfigs;
        previousGroup_ = MaxAbTestConfigsManager::RemoteConfigs;
        Configs::GameConfigs = &shared;
        Configs::CrushwellGameConfigs = &crushwell;
        Configs::ViewConfigs = &view;
        Configs::CrushwellViewConfigs = &crushwellView;
        MaxAbTestConfigsManager::RemoteConfigs = std::make_shared<RemoteConfigs>();
        MaxAbTestConfigsManager::RemoteConfigs->ab_controls = abGroup;
    }
    ~RunState() {
        Configs::GameConfigs = previousGame_;
        Configs::CrushwellGameConfigs = previousCrushwell_;
        Configs::ViewConfigs = previousView_;
        Configs::CrushwellViewConfigs = previousCrushwellView_;
        MaxAbTestConfigsManager::RemoteConfigs = previousGroup_;
        Prefs::Install(std::move(previousStore_));
    }
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

    GameConfig shared;
    CrushwellGameConfig crushwell;
    Keel::Configurations::ViewConfig view;
    CrushwellViewConfig crushwellView;

private:
    std::unique_ptr<SettingsStore> previousStore_;
    GameConfig* previousGame_ = nullptr;
    CrushwellGameConfig* previousCrushwell_ = nullptr;
    Keel::Configurations::ViewConfig* previousView_ = nullptr;
    CrushwellViewConfig* previousCrushwellView_ = nullptr;
    std::shared_ptr<RemoteConfigs> previousGroup_;
};

struct VehicleParts {
    GameObject* root = nullptr;
    VehicleController* controller = nullptr;
    VehicleInteraction* interaction = nullptr;
    Rigidbody* body = nullptr;
    GameObject* blade = nullptr;
    CollisionObject* relay = nullptr;
};

class VehicleScene {
public:
    explicit VehicleScene(int abGroup = 1) : state(abGroup) {
        world.AddSubsystem<InputSystem>();
        physics = &world.AddSubsystem<PhysicsWorld>();
        world.AddSubsystem<TweenSystem>(world);
        GameObject& ground = world.CreateObject("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({400, 1, 400});
    }
    ~VehicleScene() { Input::scripted().Clear(); }

    // The machine stands at the origin facing +z; its tuning copies are `tuningA` and `tuningB`.
    VehicleParts Vehicle(bool withWheels = true) {
        VehicleParts parts;
        GameObject& root = world.CreateObject("Vehicle");
        parts.root = &root;
        parts.body = &root.AddComponent<Rigidbody>();
        parts.body->SetMass(2000);
        auto& hull = root.AddComponent<BoxCollider>();
        hull.SetSize({2, 1, 3});
        hull.SetCenter({0, 1.2f, 0});
        if (withWheels) {
            for (float x : {-1.0f, 1.0f}) {
                GameObject& track = world.CreateObject(x < 0 ? "TrackL" : "TrackR", &root.transform());
                track.transform().SetLocalPosition({x, 0, 0});
                auto& box = track.AddComponent<BoxCollider>();
                box.SetSize({0.5f, 0.6f, 3});
                box.SetCenter({0, 0.3f, 0});
                box.SetFriction(0.3f);
                track.AddComponent<AVP::WheelController>();
            }
        }
        GameObject& blade = world.CreateObject("Blade", &root.transform());
        blade.transform().SetLocalPosition({0, 0, 1.8f});
        auto& bladeBox = blade.AddComponent<BoxCollider>();
        bladeBox.SetSize({2.6f, 1, 0.4f});
        bladeBox.SetCenter({0, 0.8f, 0});
        parts.relay = &blade.AddComponent<CollisionObject>();
        parts.blade = &blade;
        auto& controller = root.AddComponent<VehicleController>();
        controller._gameConfig_a = &tuningA;
        controller._gameConfig_b = &tuningB;
        controller._cwGameConfig_a = &crushwellA;
        controller._cwGameConfig_b = &crushwellB;
        controller._rigidbody = parts.body;
        parts.controller = &controller;
        auto& interaction = root.AddComponent<VehicleInteraction>();
        interaction._gameConfigsA = &tuningA;
        interaction._gameConfigsB = &tuningB;
        interaction._BladeCollision = parts.relay;
        // Content sets the relay before the component is enabled; here it comes after, so enable it again.
        interaction.SetEnabled(false);
        interaction.SetEnabled(true);
        parts.interaction = &interaction;
        controller.Initialize();
        return parts;
    }

    // A breakable block standing on the ground, held still so that the machine pushes against it.
    WreckRigid& Wall(Vector3 position, Vector3 size = {6, 4, 1}, float maxDamage = 100000) {
        GameObject& wall = world.CreateObject("Wall");
        wall.transform().SetPosition(position);
        wall.AddComponent<Rigidbody>().SetMass(5000);
        auto& box = wall.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetCenter({0, size.y * 0.5f, 0});
        auto& wreck = wall.AddComponent<WreckRigid>();
        wreck.simulationType = WreckSimulation::Kinematic;
        wreck.maxDamage = maxDamage;
        return wreck;
    }
    GameObject& PlainWall(Vector3 position, Vector3 size = {6, 4, 1}) {
        GameObject& wall = world.CreateObject("PlainWall");
        wall.transform().SetPosition(position);
        auto& box = wall.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetCenter({0, size.y * 0.5f, 0});
        return wall;
    }

    // The stick, as the player holds it from the next frame on.
    void Stick(float horizontal, float vertical) {
        Input::scripted().SetAxis("Horizontal", horizontal);
        Input::scripted().SetAxis("Vertical", vertical);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Frame(0.02);
    }
    void Seconds(double seconds) { Step(static_cast<int>(seconds / 0.02 + 0.5)); }

    RunState state;
    World world;
    PhysicsWorld* physics = nullptr;
    GameConfig tuningA, tuningB;
    CrushwellGameConfig crushwellA, crushwellB;
};

}  // namespace vehicle_test
