/*
 * Checks that each raising function of CityBuilder reaches the event it is paired with, and that a
 * BuildingInfo keeps its callback when copied. The first test is a table of event, raise and
 * argument handed to RunHubCases, with the Same functions comparing what was sent with what
 * arrived. A raise wired to a neighbouring event would fail in its own row, which carries the
 * event's name.
 */
#include "frame/Events/CityBuilder.h"

#include <gtest/gtest.h>

#include "frame/Events/HubCases.h"

namespace {
// Callbacks are matched only by whether each is set, so two different functions count as the same.
bool SameBuilding(const BuildingInfo& a, const BuildingInfo& b) {
    return a.BuildingID == b.BuildingID && a.VariationID == b.VariationID &&
           a.SpawnDestroyedBuilding == b.SpawnDestroyedBuilding &&
           static_cast<bool>(a.Callback) == static_cast<bool>(b.Callback);
}
bool SameMode(const CBModeInfo& a, const CBModeInfo& b) {
    return a.State == b.State;
}
}  // namespace

TEST(CityBuilder, EachRaiseReachesItsOwnEvent) {
    using CB = CityBuilder;
    // The ids and the flag differ from those of a default BuildingInfo, so a raise that passed on
    // an empty one would not match.
    const BuildingInfo info(Enums::BuildingID::Building_4, Enums::VariationID::Variation_2, nullptr, true);
    // Takes the event by reference, so the case is given the hub's own event and not a copy.
    auto building = [&](const char* name, auto& event, auto raise) {
        return Parameter(name, event, raise, info, std::nullopt, SameBuilding);
    };
    RunHubCases({
        Parameter("OnBeginCityBuilder", CB::OnBeginCityBuilder, CB::DoBeginCityBuilder,
                  CBModeInfo(Enums::CityBuilderState::CityView), std::nullopt, SameMode),
        Notification("OnExitCityBuilder", CB::OnExitCityBuilder, CB::DoExitCityBuilder),
        building("OnPlacementBegins", CB::OnPlacementBegins, CB::DoBeginPlacement),
        building("OnPlacementCancelled", CB::OnPlacementCancelled, CB::DoCancelPlacement),
        building("OnBuildingCardClicked", CB::OnBuildingCardClicked, CB::DoClickBuildingCard),
        building("OnBuildingPurchased", CB::OnBuildingPurchased, CB::DoPurchaseBuilding),
        Notification("OnUITransitionIn", CB::OnUITransitionIn, CB::DoFireUITransitionInEvent),
        Notification("OnUITransitionOut", CB::OnUITransitionOut, CB::DoFireUITransitionOutEvent),
        Notification("OnMouseDragBegins", CB::OnMouseDragBegins, CB::DoMouseDragBegins),
        Notification("OnMouseDragOverTrackpad", CB::OnMouseDragOverTrackpad, CB::DoMouseDragOverTrackpad),
        Notification("OnMouseDragEnds", CB::OnMouseDragEnds, CB::DoMouseDragEnds),
        building("OnBuildingUnlocked", CB::OnBuildingUnlocked, CB::DoUnlockBuilding),
        building("OnBuildingNoPurchased", CB::OnBuildingNoPurchased, CB::DoNoPurchaseBuilding),
        building("OnBuildingUpgraded", CB::OnBuildingUpgraded, CB::DoFireBuildingUpgraded),
        building("OnPurchasedBuildingSelected", CB::OnPurchasedBuildingSelected,
                 CB::DoFireSelectPurhcasedBuilding),
    });
}

TEST(CityBuilder, ABuildingInfoCarriesItsCallbackAndTheDefaultOneIsEmpty) {
    // Starts at value 0, so Building_3 can only get here through the callback.
    Enums::BuildingID calledWith{};
    BuildingInfo info(
        Enums::BuildingID::Building_3, Enums::VariationID::Variation_1,
        [&](Enums::BuildingID id, Enums::VariationID) { calledWith = id; }, false);
    BuildingInfo copy = info;
    // Called through the copy, to show that the copy carries a working callback and not just the
    // ids.
    copy.Callback(copy.BuildingID, copy.VariationID);
    EXPECT_EQ(calledWith, Enums::BuildingID::Building_3);

    BuildingInfo none;
    EXPECT_EQ(static_cast<int>(none.BuildingID), 0);
    EXPECT_EQ(static_cast<int>(none.VariationID), 0);
    EXPECT_FALSE(none.Callback);
    EXPECT_FALSE(none.SpawnDestroyedBuilding);
}
