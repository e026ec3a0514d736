/*
 * Checks that every listed fire method of CrushwellEventManager reaches the event field it is
 * paired with, and that the field is of the expected kind. Each row of a table holds a name, the
 * field, its fire method and, where a value travels, a sample and often a way to compare it.
 * RunHubCases then goes through the rows.
 */
#include "frame/Events/CrushwellEventManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "frame/Events/HubCases.h"

using Keel::Events::ObserverType;

namespace {
// Exact comparison is right here, because the vector is only handed through and no arithmetic can
// round it.
bool SamePoint(const engine::Vector3& a, const engine::Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
// Compares Data alone, so a difference in another member would go unnoticed.
bool SameVehicle(const VehicleDataModel& a, const VehicleDataModel& b) {
    return a.Data == b.Data;
}
}  // namespace

TEST(CrushwellEventManager, EachFireMethodFiresItsOwnFieldOfTheRightKind) {
    using CEM = CrushwellEventManager;
    // The observer kind a notification or parameter row expects. Request rows take none, and give
    // the value to be returned instead.
    constexpr auto N = ObserverType::Default;
    constexpr auto P = ObserverType::Parameter;
    const auto vehicle = std::make_shared<const VehicleData>(VehicleData{2, "Crusher", 4});

    // The list is kept by hand, so a new event is tested only once it has a row. The samples are
    // chosen to be telling: the components of each vector differ, so swapped ones would show, and
    // the numbers aren't zero, so a default value can't pass for them.
    const std::vector<HubCase> cases = {
        Notification("OnBuildingDestroy", CEM::OnBuildingDestroy, CEM::DoFireBuildingDestroyEvent, N),
        Parameter("OnBuildingFragmentDestroy", CEM::OnBuildingFragmentDestroy,
                  CEM::DoFireBuildingFragmentDestroyEvent, engine::Vector3(1, 2, 3), P, SamePoint),
        Notification("OnGameUnload", CEM::OnGameUnload, CEM::DoFireGameUnloadEvent, N),
        Notification("OnBrickCollected", CEM::OnBrickCollected, CEM::DoFireBrickCollectedEvent, N),
        Parameter("OnDamage", CEM::OnDamage, CEM::DoFireDamageEvent, 0.25f, P),
        Notification("OnAllBuildingsDestroyed", CEM::OnAllBuildingsDestroyed,
                     CEM::DoFireAllBuildingsDestroyedEvent, N),
        Notification("OnForceDestroyAllBuildings", CEM::OnForceDestroyAllBuildings,
                     CEM::DoFireForceDestroyAllBuildingsEvent, N),
        Request("OnGetBrickViewPosition", CEM::OnGetBrickViewPosition, CEM::DoFireGetBrickViewPositionEvent,
                engine::Vector3(4, 5, 6), SamePoint),
        Parameter("OnGearChange", CEM::OnGearChange, CEM::DoFireGearChangeEvent, GearState::Reverse, P),
        Parameter("OnLevelProgressUpdate", CEM::OnLevelProgressUpdate, CEM::DoFireLevelProgressUpdateEvent,
                  0.5f, P),
        Parameter("OnAddVehicleData", CEM::OnAddVehicleData, CEM::DoFireAddVehicleDataEvent,
                  VehicleDataModel(vehicle), P, SameVehicle),
        Request("OnGetCurrentVehicleToUnlockData", CEM::OnGetCurrentVehicleToUnlockData,
                CEM::DoFireGetCurrentVehicleToUnlockDataEvent, VehicleDataModel(vehicle), SameVehicle),
        Request("OnShowVehicleUnlockView", CEM::OnShowVehicleUnlockView,
                CEM::DoFireShowVehicleUnlockViewEvent, true),
    };
    RunHubCases(cases);
}
