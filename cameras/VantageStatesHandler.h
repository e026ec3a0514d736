#pragma once
#include "engine/core/Component.h"
#include "frame/Enums.h"

// The camera state machine, as the demolition mode sees it. The state-driven rig is still to come; the mode's
// scene has none yet, so the mode skips it (its camera holds the menu view).
class VantageStatesHandler : public engine::Behaviour {
public:
    void RegisterEvents() {}
    void LoadGaame() {}
    void SetState(Enums::CameraState state) { (void)state; }
};
