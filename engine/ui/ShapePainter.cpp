/*
 * Paints nine-slice sources by measuring each pixel centre's signed distance to a rounded box and
 * turning it into alpha. The three painters share that distance function and differ in how they
 * map distance to opacity. They write only the fourth channel of each pixel and raise too small
 * arguments to a usable minimum first.
 */
#include "engine/ui/ShapePainter.h"

#include <algorithm>
#include <cmath>

namespace engine {

float ShapePainter::RoundedBoxDistance(float px, float py, float halfX, float halfY, float radius) {
    // Measures from the box shrunk by the radius, then takes the radius off again, which rounds
    // the corners. For half size 5, radius 2 and the point (5, 0), qx is 2 and qy -3, so the
    // distance is 0: on the edge.
    const float qx = std::fabs(px) - halfX + radius;
    const float qy = std::fabs(py) - halfY + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

PaintedImage ShapePainter::RoundedRect(int radius) {
    radius = std::max(0, radius);
    const int size = 2 * radius + 2;
    PaintedImage image(size, size);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = RoundedBoxDistance(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half,
                                               half, half, static_cast<float>(radius));
            // Fades across one pixel: full at half a pixel inside, half on the edge, none at half
            // a pixel outside.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            image.at(x, y)[3] = static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
        }
    }
    return image;
}

PaintedImage ShapePainter::RoundedRing(int radius, int width) {
    radius = std::max(0, radius);
    width = std::max(1, width);
    const int border = std::max(radius, width);
    const int size = 2 * border + 2;
    PaintedImage image(size, size);
    const float half = static_cast<float>(size) * 0.5f;
    const float innerHalf = half - static_cast<float>(width);
    // Once the band is as wide as the radius, the hole gets square corners.
    const float innerRadius = static_cast<float>(std::max(0, radius - width));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float px = static_cast<float>(x) + 0.5f - half, py = static_cast<float>(y) + 0.5f - half;
            const float outer = std::clamp(0.5f - RoundedBoxDistance(px, py, half, half, static_cast<float>(radius)), 0.0f, 1.0f);
            const float inner = std::clamp(0.5f - RoundedBoxDistance(px, py, innerHalf, innerHalf, innerRadius), 0.0f, 1.0f);
            // The band is the outer shape's coverage less the hole's. With radius 3 and width 5
            // the image is 12 pixels wide and the hole 2, which leaves the stretchable middle
            // empty.
            image.at(x, y)[3] = static_cast<std::uint8_t>(std::lround(std::max(0.0f, outer - inner) * 255.0f));
        }
    }
    return image;
}

PaintedImage ShapePainter::Shadow(int radius, int blur) {
    radius = std::max(0, radius);
    blur = std::max(1, blur);
    // Each corner holds the clear margin, the radius and the inner half of the fade, so the middle
    // that stretches is fully opaque. The blur is at least 1 because the fade divides by it.
    const int corner = radius + 2 * blur;
    const int size = 2 * corner + 2;
    PaintedImage image(size, size);
    const float half = static_cast<float>(size) * 0.5f;
    const float inner = half - static_cast<float>(blur);
    const float b = static_cast<float>(blur);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = RoundedBoxDistance(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half,
                                               inner, inner, static_cast<float>(radius));
            // Smooth fall-off from full inside to nothing `blur` outside, like a blurred edge.
            const float t = std::clamp((d + b) / (2.0f * b), 0.0f, 1.0f);
            // Smoothstep, flat at both ends: alpha is 1 at `blur` inside the outline, 0.5 on it
            // and 0 at `blur` outside.
            const float alpha = 1.0f - t * t * (3.0f - 2.0f * t);
            image.at(x, y)[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
        }
    }
    return image;
}

}  // namespace engine
