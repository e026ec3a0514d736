#pragma once
#include "engine/core/Component.h"

// The hidden developer panel, as the demolition mode sees it. The panel is still to come; the mode's scene has
// none yet, so the mode skips it.
class DevView : public engine::Behaviour {
public:
    void Initialize() {}
};
