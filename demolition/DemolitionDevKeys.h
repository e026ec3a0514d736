#pragma once
#include "engine/core/Component.h"

// Developer test aids of the demolition mode, working only in developer mode (--dev): B lands a heavy blow on
// every building of the level (the blade's work, for looking at breaking buildings), N completes the level as
// the complete button does.
class DemolitionDevKeys : public engine::Behaviour {
public:
    // The blow of B: each building of the current environment breaks round a point low on its side.
    static int BlastEveryBuilding();

protected:
    void Update() override;
};
