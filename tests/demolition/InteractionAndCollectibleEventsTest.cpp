/*
 * Checks that raising an interaction or a collected item reaches the matching static event, and
 * that a raise with no handlers attached is harmless.
 */
#include <gtest/gtest.h>

#include "frame/Events/CollectibleEvents.h"
#include "frame/Events/HubCases.h"
#include "frame/Events/Interaction.h"

TEST(DemolitionEvents, EachRaiseReachesItsOwnEvent) {
    RunHubCases({
        Parameter("OnInteraction", Interaction::OnInteraction, Interaction::DoFireInteractionEvent,
                  Enums::Interaction::Electricity),
        Parameter("OnItemCollected", CollectibleEvents::OnItemCollected,
                  CollectibleEvents::DoFireItemCollectedEvent, Enums::Collectible::Coin),
    });
}

TEST(DemolitionEvents, RaisingWithoutHandlersDoesNothing) {
    // A handler left behind by another test would make the raise below prove nothing.
    EXPECT_FALSE(CollectibleEvents::OnItemCollected.HasHandlers());
    CollectibleEvents::DoFireItemCollectedEvent(Enums::Collectible::Coin);
    Interaction::DoFireInteractionEvent(Enums::Interaction::Electricity);
}
