#pragma once
#include "engine/core/Component.h"

// The main menu's panel of vehicle upgrade cards. The cards themselves come with the upgrade shop; until then
// the panel has nothing to set up or show, and the menu keeps an empty place for it.
class VehicleUpdradeView : public engine::Behaviour {
public:
    void Initialize() {}
    void Show() {}
};
