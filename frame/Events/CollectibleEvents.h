#pragma once
#include "frame/Enums.h"
#include "frame/Events/MulticastEvent.h"

// Pick-ups report here; the environment counts the coins.
class CollectibleEvents {
public:
    CollectibleEvents() = delete;

    static inline constinit Keel::Events::MulticastEvent<Enums::Collectible> OnItemCollected;

    static void DoFireItemCollectedEvent(Enums::Collectible _Type) { OnItemCollected.Invoke(_Type); }
};
