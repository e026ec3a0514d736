#pragma once
#include "engine/core/Component.h"
#include "frame/Enums.h"

// Effects that play on the vehicle when it suffers an interaction (an electric shock). Listens while enabled.
class InteractionBase : public engine::Behaviour {
public:
    virtual void RegisterEvents() = 0;
    virtual void UnregisterEvents() = 0;
    virtual void OnInteraction(Enums::Interaction _Interaction) = 0;

protected:
    void OnEnable() override { RegisterEvents(); }
    void OnDisable() override { UnregisterEvents(); }
};
