#pragma once
#include <memory>

#include "engine/platform/Host.h"

namespace engine {

// A desktop window with an OpenGL 3.3 core context: portrait 540 x 960 unless asked otherwise, resizable and
// high-DPI aware (Screen's size is the drawable size in pixels). Window and device events are pumped before each
// frame; the loop's clock paces the frames (the wall clock at the target frame rate, or the simulated clock).
class WindowHost : public Host {
public:
    WindowHost();
    ~WindowHost() override;
    bool Open(const HostSettings& settings, std::string& error) override;
    void PumpEvents() override;
    void EndFrame() override;
    bool hasRenderer() const override { return true; }
    bool WriteScreenshot(const std::string& file, std::string& error) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
