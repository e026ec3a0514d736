/*
 * Runs the frame's drawing through an optional GlRenderer and keeps the list of overlays passed to
 * it. Without that renderer, Render only empties the released mesh and texture lists and reports 0
 * draw calls. Screenshots go through ReadLastFrame, so they need a frame that has already been
 * drawn.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/RunStats.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/Overlay.h"
#include "engine/render/Texture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wcast-align"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {
namespace {
RenderSystem* activeSystem = nullptr;
}

RenderSystem::RenderSystem(Backend backend) {
    if (backend == Backend::OpenGL) gl_ = std::make_unique<GlRenderer>();
    activeSystem = this;
}

RenderSystem::~RenderSystem() {
    // A system made later may have taken over as the active one, and destroying this one must not
    // clear it.
    if (activeSystem == this) activeSystem = nullptr;
}

RenderSystem* RenderSystem::active() { return activeSystem; }

void RenderSystem::AddOverlay(OverlayRenderer* overlay) {
    // Adding an overlay twice has no effect, so it is not drawn twice. The pointers are not owned.
    if (std::find(overlays_.begin(), overlays_.end(), overlay) == overlays_.end()) overlays_.push_back(overlay);
}

void RenderSystem::RemoveOverlay(OverlayRenderer* overlay) {
    overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), overlay), overlays_.end());
}

void RenderSystem::Render() {
    if (!gl_) {
        // Nothing is drawn; dropped geometry needs no freeing.
        Mesh::TakeReleased();
        Texture::TakeReleased();
        drawCalls_ = 0;
        RunStats::SetDrawCalls(0);
        return;
    }
    // A stable sort keeps overlays of equal order in the sequence they were added, so they do not
    // change places between frames.
    std::stable_sort(overlays_.begin(), overlays_.end(),
                     [](OverlayRenderer* a, OverlayRenderer* b) { return a->overlayOrder() < b->overlayOrder(); });
    drawCalls_ = gl_->RenderFrame(overlays_);
    RunStats::SetDrawCalls(drawCalls_);
}

bool RenderSystem::ReadLastFrame(std::vector<std::uint8_t>& rgba, int& width, int& height, std::string& error) const {
    if (!gl_) {
        error = "nothing is drawn without a renderer (run without --headless)";
        return false;
    }
    if (!gl_->ReadLastFrame(rgba, width, height)) {
        error = "no frame has been drawn yet";
        return false;
    }
    return true;
}

bool RenderSystem::WriteScreenshot(const std::string& file, std::string& error) const {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    if (!ReadLastFrame(rgba, width, height, error)) return false;
    // Four channels of one byte each, so a row takes width * 4 bytes with no padding.
    if (!stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write the screenshot to '" + file + "'";
        return false;
    }
    return true;
}

}  // namespace engine
