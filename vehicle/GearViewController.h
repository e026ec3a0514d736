#pragma once
#include "engine/core/Component.h"

// The gear buttons, as the demolition mode sees them. The controls are still to come; the mode's scene has none
// yet, so the mode skips them.
class GearViewController : public engine::Behaviour {
public:
    void Initialize() {}
    void LoadGame() {}
};
