/*
 * Watches a building's integrity and tells the destruction handler when it changes. Update calls
 * Poll at intervals, and Poll compares the subclass's GetIntegrity with the last value seen.
 * Initialize must come first, as it supplies the handler and the starting value. The cluster
 * version also reports its body's demolition at once through an event, without waiting for the
 * next poll.
 */
#include "demolition/BuildingController.h"

#include "demolition/IDestructionHandler.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/fracture/WreckConnectivity.h"
#include "engine/fracture/WreckRigid.h"

using engine::FieldRange;

void BuildingController::Initialize(IDestructionHandler* destructionHandler) {
    _DestructionHandler = destructionHandler;
    _WreckRigid = GetComponent<engine::WreckRigid>();
    // Taken after the body is found, as the starting point for Poll: only changes from here on are
    // reported.
    _integrity = GetIntegrity();
    _collapsed = false;
}

void BuildingController::Update() {
    _timer += engine::Time::deltaTime();
    if (_timer < _checkTime || _collapsed) return;
    // Restarted from zero instead of keeping the remainder, so a long frame leads to one poll and
    // not a run of them.
    _timer = 0;
    Poll();
}

void BuildingController::Poll() {
    // Polled from the first frame, but silent until the environment has handed over its handler.
    if (!_DestructionHandler || _collapsed) return;
    const float value = GetIntegrity();
    // Any difference counts, a rise included. A fall from 100 to 0 reaches the handler twice: once
    // here as a change and once from Collapse.
    if (value == _integrity) return;
    _DestructionHandler->ApplyDamage();
    _integrity = value;
    if (value <= 0) Collapse();
}

void BuildingController::Collapse() {
    // Set before the handler is told, so that a Poll reached from within that call returns at
    // once.
    _collapsed = true;
    if (_DestructionHandler) _DestructionHandler->ApplyDamage();
}

// ---- Connected cluster ----

ConnectedClusterBuildingController::ConnectedClusterBuildingController(const ConnectedClusterBuildingController& other)
    : BuildingController(other) {}

float ConnectedClusterBuildingController::GetIntegrity() const {
    const engine::WreckRigid* rigid = _WreckRigid.get();
    if (!rigid) rigid = GetComponent<engine::WreckRigid>();  // before Initialize has found it
    // A body waiting to be destroyed counts as gone, so the next poll sees the building collapse.
    if (!rigid || rigid->isDestroyQueued()) return 0;
    return rigid->integrity();
}

// The event is shared by all fracture bodies, so each controller hears of every demolition and
// OnDemolision has to pick out its own.
void ConnectedClusterBuildingController::OnEnable() {
    *_demolitionHandler =
        engine::WreckRigid::OnDemolition.Add([this](engine::WreckRigid& rigid) { OnDemolision(rigid); });
}

void ConnectedClusterBuildingController::OnDisable() {
    // The handler captures this object, so it must be removed before the controller goes away.
    engine::WreckRigid::OnDemolition.Remove(*_demolitionHandler);
    *_demolitionHandler = 0;
}

void ConnectedClusterBuildingController::OnDemolision(engine::WreckRigid& rigid) {
    if (&rigid != _WreckRigid.get() || !rigid.demolished() || !_DestructionHandler) return;
    // Leaves _integrity alone, so the next poll still reports the change in value and can begin
    // the collapse.
    _DestructionHandler->ApplyDamage();
}

// ---- Mesh root ----

void MeshRootBuildingController::Awake() { _wreckConnectivity = GetComponent<engine::WreckConnectivity>(); }

float MeshRootBuildingController::GetIntegrity() const {
    // The fracture body adds the connectivity when it is set up, if the template has none.
    const engine::WreckConnectivity* links = _wreckConnectivity.get();
    if (!links) links = GetComponent<engine::WreckConnectivity>();
    if (links) return links->integrity();
    // With no connectivity to measure, a building is either whole at 100, while it has a fracture
    // body, or gone at 0.
    return GetComponent<engine::WreckRigid>() ? 100.0f : 0.0f;
}

REFLECT_COMPONENT(BuildingController, "BuildingController") {
    type.Field("_checkTime", &BuildingController::_checkTime, FieldRange::Positive());
}
REFLECT_COMPONENT(ConnectedClusterBuildingController, "ConnectedClusterBuildingController") {
    type.Base<BuildingController>();
}
REFLECT_COMPONENT(MeshRootBuildingController, "MeshRootBuildingController") { type.Base<BuildingController>(); }
