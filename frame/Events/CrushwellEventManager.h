/*
 * Carries two kinds of traffic for the demolition mode: notifications, whose DoFire method returns
 * nothing, and requests, whose DoFire method returns what the registered callback answers. The
 * ObserverType given to each field records which kind it is and whether a value travels with it,
 * matching the way its DoFire method calls Fire. Apart from the registrations no state is kept
 * here, so progress, health and gear belong to the senders and handlers.
 */
#pragma once
// The demolition mode's event hub, built like the game's: observables on public fields, fired only through
// the DoFire methods (a request with no callback answers the zero value).
#include "engine/core/Math.h"
#include "frame/Events/Observable.h"
#include "frame/Shared/GearState.h"
#include "frame/Shared/VehicleDataModel.h"

class CrushwellEventManager {
public:
    CrushwellEventManager() = delete;

    template <class... Types>
    using Observable = Keel::Events::Observable<Types...>;
    using ObserverType = Keel::Events::ObserverType;

    static inline constinit Observable<> OnBuildingDestroy{ObserverType::Default};
    static inline constinit Observable<engine::Vector3> OnBuildingFragmentDestroy{ObserverType::Parameter};
    static inline constinit Observable<> OnGameUnload{ObserverType::Default};
    static inline constinit Observable<> OnBrickCollected{ObserverType::Default};
    static inline constinit Observable<float> OnDamage{ObserverType::Parameter};
    static inline constinit Observable<> OnAllBuildingsDestroyed{ObserverType::Default};
    static inline constinit Observable<> OnForceDestroyAllBuildings{ObserverType::Default};
    // Has the same template type as OnBuildingFragmentDestroy, yet here the vector is the answer
    // rather than the argument; the Callback tag marks the difference.
    static inline constinit Observable<engine::Vector3> OnGetBrickViewPosition{ObserverType::Callback};
    static inline constinit Observable<GearState> OnGearChange{ObserverType::Parameter};
    static inline constinit Observable<float> OnLevelProgressUpdate{ObserverType::Parameter};
    static inline constinit Observable<VehicleDataModel> OnAddVehicleData{ObserverType::Parameter};
    // Again a request sharing its type with a notification, OnAddVehicleData: that one hands a
    // vehicle in, this one asks for one back.
    static inline constinit Observable<VehicleDataModel> OnGetCurrentVehicleToUnlockData{
        ObserverType::Callback};
    static inline constinit Observable<bool> OnShowVehicleUnlockView{ObserverType::Callback};

    static void DoFireBuildingDestroyEvent() { OnBuildingDestroy.Fire(); }
    static void DoFireBuildingFragmentDestroyEvent(const engine::Vector3& position) {
        OnBuildingFragmentDestroy.Fire(position);
    }
    static void DoFireGameUnloadEvent() { OnGameUnload.Fire(); }
    static void DoFireBrickCollectedEvent() { OnBrickCollected.Fire(); }
    static void DoFireDamageEvent(float healthPercentage) { OnDamage.Fire(healthPercentage); }
    static void DoFireAllBuildingsDestroyedEvent() { OnAllBuildingsDestroyed.Fire(); }
    // A command, whereas OnAllBuildingsDestroyed is a report. Firing this doesn't fire the report;
    // that takes a separate call.
    static void DoFireForceDestroyAllBuildingsEvent() { OnForceDestroyAllBuildings.Fire(); }
    // An unanswered request gives the zero vector, which a caller can't tell from a real position
    // at the origin.
    static engine::Vector3 DoFireGetBrickViewPositionEvent() { return OnGetBrickViewPosition.Fire(); }
    static void DoFireGearChangeEvent(GearState state) { OnGearChange.Fire(state); }
    static void DoFireLevelProgressUpdateEvent(float progress) { OnLevelProgressUpdate.Fire(progress); }
    static void DoFireAddVehicleDataEvent(const VehicleDataModel& data) { OnAddVehicleData.Fire(data); }
    static VehicleDataModel DoFireGetCurrentVehicleToUnlockDataEvent() {
        return OnGetCurrentVehicleToUnlockData.Fire();
    }
    // With no callback registered this reads as false, the same as a callback that declines.
    static bool DoFireShowVehicleUnlockViewEvent() { return OnShowVehicleUnlockView.Fire(); }
};
