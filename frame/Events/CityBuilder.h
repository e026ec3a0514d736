/*
 * Relays the city builder's messages through static events: a sender calls a Do method, which
 * invokes the matching field, and whoever has registered there reacts. Nothing here stores a
 * building, checks a state or enforces an order, so callers must keep pairs such as beginning and
 * cancelling a placement in step. The fields are constant-initialised, so registering during
 * startup doesn't depend on which source is initialised first.
 */
#pragma once
#include "frame/Events/MulticastEvent.h"
#include "frame/Shared/BuildingInfo.h"
#include "frame/Shared/CBModeInfo.h"

// The city builder's messages between its manager, modes, plots, card screen and camera, and the game around
// it. Raising an event without handlers does nothing.
class CityBuilder {
public:
    CityBuilder() = delete;

    template <class... Args>
    using Event = Keel::Events::MulticastEvent<Args...>;

    // The mode's data travels only with the beginning; a handler that needs it again on exit has
    // to keep what it received here.
    static inline constinit Event<CBModeInfo> OnBeginCityBuilder;
    static inline constinit Event<> OnExitCityBuilder;
    // The events that carry a BuildingInfo all have the same type, so a handler registered on the
    // wrong one still compiles.
    static inline constinit Event<BuildingInfo> OnPlacementBegins;
    static inline constinit Event<BuildingInfo> OnPlacementCancelled;
    static inline constinit Event<BuildingInfo> OnBuildingCardClicked;
    static inline constinit Event<BuildingInfo> OnBuildingPurchased;
    static inline constinit Event<> OnUITransitionIn;
    static inline constinit Event<> OnUITransitionOut;
    // The drag events carry no pointer position; a handler that needs one must get it elsewhere.
    static inline constinit Event<> OnMouseDragBegins;
    static inline constinit Event<> OnMouseDragOverTrackpad;
    static inline constinit Event<> OnMouseDragEnds;
    static inline constinit Event<BuildingInfo> OnBuildingUnlocked;
    // Part of the hub; nothing in the game raises these.
    static inline constinit Event<BuildingInfo> OnBuildingNoPurchased;
    static inline constinit Event<BuildingInfo> OnBuildingUpgraded;
    static inline constinit Event<BuildingInfo> OnPurchasedBuildingSelected;

    static void DoBeginCityBuilder(const CBModeInfo& _Info) { OnBeginCityBuilder.Invoke(_Info); }
    static void DoExitCityBuilder() { OnExitCityBuilder.Invoke(); }
    static void DoBeginPlacement(const BuildingInfo& _BuildingInfo) {
        OnPlacementBegins.Invoke(_BuildingInfo);
    }
    static void DoCancelPlacement(const BuildingInfo& _BuildingInfo) {
        OnPlacementCancelled.Invoke(_BuildingInfo);
    }
    static void DoClickBuildingCard(const BuildingInfo& _BuildingInfo) {
        OnBuildingCardClicked.Invoke(_BuildingInfo);
    }
    static void DoPurchaseBuilding(const BuildingInfo& _BuildingInfo) {
        OnBuildingPurchased.Invoke(_BuildingInfo);
    }
    static void DoFireUITransitionInEvent() { OnUITransitionIn.Invoke(); }
    static void DoFireUITransitionOutEvent() { OnUITransitionOut.Invoke(); }
    static void DoMouseDragBegins() { OnMouseDragBegins.Invoke(); }
    static void DoMouseDragOverTrackpad() { OnMouseDragOverTrackpad.Invoke(); }
    static void DoMouseDragEnds() { OnMouseDragEnds.Invoke(); }
    // Unlocking and purchasing are independent messages: neither method raises the other's event,
    // so a sender that means both must call both.
    static void DoUnlockBuilding(const BuildingInfo& _BuildingInfo) {
        OnBuildingUnlocked.Invoke(_BuildingInfo);
    }
    static void DoNoPurchaseBuilding(const BuildingInfo& _BuildingInfo) {
        OnBuildingNoPurchased.Invoke(_BuildingInfo);
    }
    static void DoFireBuildingUpgraded(const BuildingInfo& _BuildingInfo) {
        OnBuildingUpgraded.Invoke(_BuildingInfo);
    }
    static void DoFireSelectPurhcasedBuilding(const BuildingInfo& _BuildingInfo) {
        OnPurchasedBuildingSelected.Invoke(_BuildingInfo);
    }
};
