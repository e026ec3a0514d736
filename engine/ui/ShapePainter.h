#pragma once
#include "engine/ui/UiAtlas.h"

namespace engine {

// Paints the shapes images are made of, at the pixel size they are drawn at, anti-aliased by coverage.
class ShapePainter {
public:
    // A nine-slice source: a rounded square of corner radius `radius` pixels with a 2-pixel stretchable middle,
    // (2 radius + 2) pixels a side. Radius 0 is a plain square.
    static PaintedImage RoundedRect(int radius);
    // The outline of that rounded square: a band `width` pixels wide inside its edge, nothing in the middle;
    // 2 max(radius, width) + 2 pixels a side, sliced at max(radius, width).
    static PaintedImage RoundedRing(int radius, int width);
    // The soft drop shadow of a rounded rectangle as a nine-slice source: the shape of corner radius `radius`
    // inset by `blur` from the image's edges, faded over `blur` pixels either side of its outline;
    // 2 (radius + 2 blur) + 2 pixels a side.
    static PaintedImage Shadow(int radius, int blur);
    // Signed distance (negative inside) from p to a box of half size `half` with corners of radius `radius`,
    // centred on the origin.
    static float RoundedBoxDistance(float px, float py, float halfX, float halfY, float radius);
};

}  // namespace engine
