#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class OverlayRenderer;

// The OpenGL 3.3 drawing behind RenderSystem (internal to the render module; GL types stay in its .cpp).
// Needs a current context; the constructor throws std::runtime_error when the context cannot run it.
class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Draws one frame into the window's back buffer; returns the draw calls issued.
    int RenderFrame(const std::vector<OverlayRenderer*>& overlays);
    // The last frame as RGBA rows from the top.
    bool ReadLastFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
