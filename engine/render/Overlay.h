#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Texture;

// A corner of a 2D triangle drawn over the scene: screen pixels (origin bottom left, y up), texture
// coordinates (0..1, v up) and a colour (see PackColor) that multiplies the texture.
struct OverlayVertex {
    Vector2 position;
    Vector2 uv;
    std::uint32_t color = 0xFFFFFFFFu;
};

// What an overlay pass draws with: alpha-blended triangles in screen pixels, in call order.
class OverlayCanvas {
public:
    virtual ~OverlayCanvas() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // `texture` null draws plain colour. Vertices come in threes.
    virtual void DrawTriangles(const OverlayVertex* vertices, int count, const Texture* texture) = 0;
    // Limits drawing to a rectangle of the screen until ClearClip (masks, scroll views).
    virtual void SetClip(const Rect& pixels) = 0;
    virtual void ClearClip() = 0;
};

// Draws after the 3D scene and the backdrop (the UI toolkit). Lower `order` draws first.
class OverlayRenderer {
public:
    virtual ~OverlayRenderer() = default;
    virtual void DrawOverlay(OverlayCanvas& canvas) = 0;
    virtual int overlayOrder() const { return 0; }
};

}  // namespace engine
