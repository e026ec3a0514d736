#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"

namespace engine {

class OverlayRenderer;
class GlRenderer;

// Draws the scene in the frame's render hook: every enabled camera in depth order (sky, shadowed meshes,
// particles, lines and trails), then the captured blur backdrop, then the overlay renderers (the UI), and
// reports the frame's draw calls. With the null backend (headless) the scene's components work the same and
// nothing is drawn (0 draw calls).
class RenderSystem : public Subsystem {
public:
    enum class Backend { Null, OpenGL };
    // OpenGL needs a current GL 3.3 context (the window host makes one).
    explicit RenderSystem(Backend backend);
    ~RenderSystem() override;

    void Render() override;

    bool drawsFrames() const { return gl_ != nullptr; }
    int lastDrawCalls() const { return drawCalls_; }

    // Overlay passes run after the scene, in `overlayOrder`, with the screen size; remove before destroying.
    void AddOverlay(OverlayRenderer* overlay);
    void RemoveOverlay(OverlayRenderer* overlay);

    // The last drawn frame as RGBA rows from the top; false with a reason when there is none.
    bool ReadLastFrame(std::vector<std::uint8_t>& rgba, int& width, int& height, std::string& error) const;
    bool WriteScreenshot(const std::string& file, std::string& error) const;

    // The render system of the running app (the one made last), or nullptr.
    static RenderSystem* active();

private:
    std::unique_ptr<GlRenderer> gl_;
    std::vector<OverlayRenderer*> overlays_;
    int drawCalls_ = 0;
};

}  // namespace engine
