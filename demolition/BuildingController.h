#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"

namespace engine {
class WreckRigid;
class WreckConnectivity;
}  // namespace engine
class IDestructionHandler;

// A building of an environment: it watches how much of its fracture body still stands (its integrity, 100 for
// a whole building) twice a second and tells the environment when that has changed. Once nothing stands it
// reports a last time and falls silent.
class BuildingController : public engine::Behaviour {
public:
    // Hands the building the environment to tell and takes its starting integrity.
    void Initialize(IDestructionHandler* destructionHandler);
    void StartGame() {}
    // Marks it gone and tells the environment.
    void Collapse();
    float Health() const { return GetIntegrity(); }
    bool collapsed() const { return _collapsed; }

    IDestructionHandler* _DestructionHandler = nullptr;
    engine::Ref<engine::WreckRigid> _WreckRigid;
    float _integrity = 0;
    bool _collapsed = false;
    float _timer = 0;
    float _checkTime = 0.5f;

protected:
    virtual float GetIntegrity() const = 0;
    void Update() override;
    // Reads the integrity now (the polling of Update, without waiting for the interval).
    void Poll();
};

// A building that is one pre-fractured body whose shards hold together by their contacts.
class ConnectedClusterBuildingController : public BuildingController {
public:
    ConnectedClusterBuildingController() = default;
    ConnectedClusterBuildingController(const ConnectedClusterBuildingController& other);
    // The fracture package broke `rigid`: when it is this building, report at once.
    void OnDemolision(engine::WreckRigid& rigid);

protected:
    float GetIntegrity() const override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::NotCopied<engine::Event<engine::WreckRigid&>::Id> _demolitionHandler;
};

// A building made of many shard bodies (its children) held together by the package's connectivity.
class MeshRootBuildingController : public BuildingController {
public:
    engine::Ref<engine::WreckConnectivity> _wreckConnectivity;

protected:
    float GetIntegrity() const override;
    void Awake() override;
};
