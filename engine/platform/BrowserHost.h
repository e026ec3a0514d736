#pragma once
#include <memory>

#include "engine/platform/Host.h"

namespace engine {

// The game in a web page: SDL's window is the page's canvas with a WebGL 2 context, sized by the page (it fills
// a portrait screen and follows resizes and turns of the phone), input comes from the canvas's pointer and touch
// events, and the browser's animation callback runs the frames. A hidden tab pauses the game as a phone sending
// it to the background does. Built only for the browser.
class BrowserHost : public Host {
public:
    BrowserHost();
    ~BrowserHost() override;
    bool Open(const HostSettings& settings, std::string& error) override;
    void PumpEvents() override;
    void EndFrame() override {}
    bool hasRenderer() const override { return true; }
    int Run(FrameLoop& loop, std::function<int()> finish) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
