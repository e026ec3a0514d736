#pragma once
#include <chrono>

#include "engine/platform/Host.h"

namespace engine {

// No window, no audio: each frame is one physics step of simulated time, as fast as the machine goes
// (or paced to the wall clock when realtime).
class HeadlessHost : public Host {
public:
    bool Open(const HostSettings& settings, std::string& error) override;
    void PumpEvents() override;
    double BeginFrame() override;
    void EndFrame() override {}

private:
    bool realtime_ = false;
    double frameSeconds_ = 0.02;
    std::chrono::steady_clock::time_point start_;
    double simulated_ = 0;
};

}  // namespace engine
