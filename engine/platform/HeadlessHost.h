#pragma once
#include "engine/platform/Host.h"

namespace engine {

// No window, no audio: the frames run on the simulated clock, as fast as the machine goes (or paced to the wall
// clock when realtime).
class HeadlessHost : public Host {
public:
    bool Open(const HostSettings& settings, std::string& error) override;
    void PumpEvents() override;
    void EndFrame() override {}
};

}  // namespace engine
