#pragma once
#include "engine/core/Subsystem.h"

namespace engine::sdk {

// Delivers the services' answers to the game at the start of each frame, on the game's thread.
class SdkFrameHook : public Subsystem {
public:
    void PreFrame() override;
};

}  // namespace engine::sdk
