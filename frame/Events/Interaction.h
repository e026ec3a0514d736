#pragma once
#include "frame/Enums.h"
#include "frame/Events/MulticastEvent.h"

// What the vehicle suffers (an electric shock), for the effects that play on it.
class Interaction {
public:
    Interaction() = delete;

    static inline constinit Keel::Events::MulticastEvent<Enums::Interaction> OnInteraction;

    static void DoFireInteractionEvent(Enums::Interaction _Interaction) {
        OnInteraction.Invoke(_Interaction);
    }
};
