/*
 * Turns an icon name into a square RGBA image by evaluating signed distance functions at each
 * pixel. Small helpers give the distance to circles, boxes, capsules, arcs and polygons, negative
 * inside the shape, and one function per icon combines them into a list of coloured layers ordered
 * back to front. Paint looks the list up by name, samples every layer at each pixel centre, turns
 * distance into coverage and blends the results. Nothing is kept between calls, so an icon depends
 * only on its name and size.
 */
#include "engine/ui/IconPainter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/ShapePainter.h"

namespace engine {
namespace {

// Icons are drawn in a unit square, x right and y up; distances are in the same units.
using Field = std::function<float(Vector2)>;

// One flat colour and the shape it fills. The field returns a distance in fractions of the icon's
// side: below zero inside, zero on the edge, above zero outside.
struct Layer {
    Color color;
    Field field;
};

float Circle(Vector2 p, Vector2 c, float r) { return (p - c).magnitude() - r; }

float Box(Vector2 p, Vector2 c, Vector2 half, float r = 0) {
    return ShapePainter::RoundedBoxDistance(p.x - c.x, p.y - c.y, half.x, half.y, r);
}

// Distance to a capsule, a line from a to b thickened by r with round ends. The clamp on h stops
// the projection at the ends: for a = (0, 0), b = (1, 0) and p = (2, 0), h falls from 2 to 1 and
// the result is 1 - r. The 1e-8 floor avoids dividing by zero when a and b coincide, which then
// gives a circle.
float Segment(Vector2 p, Vector2 a, Vector2 b, float r) {
    Vector2 pa = p - a, ba = b - a;
    const float h = std::clamp(Vector2::Dot(pa, ba) / std::max(Vector2::Dot(ba, ba), 1e-8f), 0.0f, 1.0f);
    return (pa - ba * h).magnitude() - r;
}

// The nearest of the segments between successive points, so the joints come out round. With fewer
// than two points it stays at 1e9, far outside everything, and nothing is drawn.
float Polyline(Vector2 p, std::initializer_list<Vector2> points, float r) {
    float d = 1e9f;
    const Vector2* prev = nullptr;
    for (const Vector2& point : points) {
        if (prev) d = std::min(d, Segment(p, *prev, point, r));
        prev = &point;
    }
    return d;
}

// Exact distance to a simple polygon (negative inside).
float Polygon(Vector2 p, const std::vector<Vector2>& v) {
    // Distances stay squared until the final square root. The list must not be empty, and
    // neighbouring vertices must differ, because the edge's squared length is a divisor below.
    float d = Vector2::Dot(p - v[0], p - v[0]);
    float s = 1.0f;
    // j trails i and starts at the last vertex, so the closing edge is tested as well.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vector2 e = v[j] - v[i];
        Vector2 w = p - v[i];
        Vector2 b = w - e * std::clamp(Vector2::Dot(w, e) / Vector2::Dot(e, e), 0.0f, 1.0f);
        d = std::min(d, Vector2::Dot(b, b));
        // Flips the sign for each edge crossed by a ray from p towards +x, so an odd count means
        // inside, for either winding and for concave outlines too. Pairing >= with < counts a
        // vertex level with p once rather than twice.
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// A ring of radius r and width w, between the angles (degrees, 0 along +x, counter-clockwise) from..to, with
// round ends.
float Arc(Vector2 p, Vector2 c, float r, float w, float fromDeg, float toDeg) {
    Vector2 q = p - c;
    float angle = std::atan2(q.y, q.x) * Mathf::Rad2Deg;
    // Angles are measured from the start and wrapped, so a sweep may pass through 0 or begin below
    // it. From 190 to 90 the span is 260; from -30 to 210 it is 240, and a point at -170 lies 220
    // into it, inside.
    auto inside = [&](float a) {
        float span = Mathf::Repeat(toDeg - fromDeg, 360.0f);
        return Mathf::Repeat(a - fromDeg, 360.0f) <= span;
    };
    if (inside(angle)) return std::fabs(q.magnitude() - r) - w * 0.5f;
    // Beyond the sweep the nearest part is one of the two ends. Measuring to those points and
    // taking off half the width puts a disc on each, which makes the round ends.
    Vector2 a{c.x + r * std::cos(fromDeg * Mathf::Deg2Rad), c.y + r * std::sin(fromDeg * Mathf::Deg2Rad)};
    Vector2 b{c.x + r * std::cos(toDeg * Mathf::Deg2Rad), c.y + r * std::sin(toDeg * Mathf::Deg2Rad)};
    return std::min((p - a).magnitude(), (p - b).magnitude()) - w * 0.5f;
}

float Union(std::initializer_list<float> values) { return std::min(values); }
// Cuts b out of a: negating b's distance turns it inside out, and the larger value keeps only what
// is in a and outside b. The result may not be an exact distance away from the edges, but the
// painter only needs it close to them.
float Subtract(float a, float b) { return std::max(a, -b); }

// Positive degrees turn counter-clockwise, as y points up here.
Vector2 Rotate(Vector2 p, Vector2 c, float degrees) {
    const float s = std::sin(degrees * Mathf::Deg2Rad), co = std::cos(degrees * Mathf::Deg2Rad);
    Vector2 q = p - c;
    return {c.x + q.x * co - q.y * s, c.y + q.x * s + q.y * co};
}

const Color kWhite{1, 1, 1, 1};

// Takes red from the high byte and blue from the low one, and is always opaque: 0xD4552B gives
// 212, 85 and 43 over 255.
Color Hex(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, 1};
}

// A coloured icon: a dark rim around the union of its parts, then the parts.
std::vector<Layer> Rimmed(Color rim, float rimWidth, std::vector<Layer> parts) {
    // The rim's lambda outlives this call, so it captures its own copies of the fields. They have
    // to be collected before the parts are moved out below.
    std::vector<Field> fields;
    for (const Layer& layer : parts) fields.push_back(layer.field);
    std::vector<Layer> layers;
    // The rim goes first because later layers cover earlier ones. Taking rimWidth off the distance
    // pushes the edge outwards: 0.045 shows as 4.5 pixels in a 100-pixel icon.
    layers.push_back({rim, [fields, rimWidth](Vector2 p) {
                          float d = 1e9f;
                          for (const Field& f : fields) d = std::min(d, f(p));
                          return d - rimWidth;
                      }});
    for (Layer& layer : parts) layers.push_back(std::move(layer));
    return layers;
}

// The front box spans 0.06 to 0.80 across and 0.24 to 0.60 up, and the top and side polygons reuse
// those edges. Changing one face means moving the shared corners of the others.
std::vector<Layer> Brick() {
    const std::vector<Vector2> top = {{0.06f, 0.60f}, {0.80f, 0.60f}, {0.94f, 0.76f}, {0.20f, 0.76f}};
    const std::vector<Vector2> side = {{0.80f, 0.24f}, {0.94f, 0.40f}, {0.94f, 0.76f}, {0.80f, 0.60f}};
    return Rimmed(Hex(0x5A1E0C), 0.045f,
                  {{Hex(0xD4552B), [](Vector2 p) { return Box(p, {0.43f, 0.42f}, {0.37f, 0.18f}, 0.02f); }},
                   {Hex(0xF08C55), [top](Vector2 p) { return Polygon(p, top); }},
                   {Hex(0xA93D1B), [side](Vector2 p) { return Polygon(p, side); }},
                   {Hex(0xB9461F), [](Vector2 p) {
                        return std::min(Circle(p, {0.38f, 0.68f}, 0.045f), Circle(p, {0.62f, 0.68f}, 0.045f));
                    }},
                   {Hex(0xE8734A), [](Vector2 p) { return Box(p, {0.43f, 0.53f}, {0.33f, 0.025f}, 0.02f); }}});
}

std::vector<Layer> Cash() {
    auto dollar = [](Vector2 p) {
        // The upper arc runs from 10 through 180 to 270 and the lower one from 190 through 0 to
        // 90, which makes the two opposite bends of the sign. The upright bar joins them in the
        // middle.
        return Union({Arc(p, {0.5f, 0.545f}, 0.065f, 0.035f, 10, 270), Arc(p, {0.5f, 0.455f}, 0.065f, 0.035f, 190, 90),
                      Segment(p, {0.5f, 0.34f}, {0.5f, 0.66f}, 0.018f)});
    };
    // The second layer takes the absolute value of a box distance, which leaves only a band around
    // its edge, 0.03 wide, instead of a filled box.
    return Rimmed(Hex(0x17602A), 0.045f,
                  {{Hex(0x3FBF5B), [](Vector2 p) { return Box(p, {0.5f, 0.5f}, {0.44f, 0.27f}, 0.05f); }},
                   {Hex(0x8BE59A), [](Vector2 p) { return std::fabs(Box(p, {0.5f, 0.5f}, {0.35f, 0.18f}, 0.03f)) - 0.015f; }},
                   {Hex(0x2A9A45), [](Vector2 p) { return Circle(p, {0.5f, 0.5f}, 0.15f); }},
                   {Hex(0xE9FFE9), dollar}});
}

std::vector<Layer> Gear() {
    return {{kWhite, [](Vector2 p) {
                 const Vector2 c{0.5f, 0.5f};
                 float d = Circle(p, c, 0.31f);
                 // One tooth is defined, above the centre, and the sample point is turned instead
                 // of the shape. Turning the point by -90 for i = 2 makes the tooth appear 90
                 // degrees counter-clockwise, on the left. Each tooth starts at 0.73, inside the
                 // disc's edge at 0.81, so no gap opens.
                 for (int i = 0; i < 8; ++i) {
                     Vector2 q = Rotate(p, c, -45.0f * static_cast<float>(i));
                     d = std::min(d, Box(q, {0.5f, 0.83f}, {0.075f, 0.1f}, 0.03f));
                 }
                 return Subtract(d, Circle(p, c, 0.13f));
             }}};
}

std::vector<Layer> Home() {
    const std::vector<Vector2> roof = {{0.06f, 0.50f}, {0.50f, 0.90f}, {0.94f, 0.50f}};
    return {{kWhite, [roof](Vector2 p) {
                 // Taking 0.02 off the roof's distance grows it and rounds its corners.
                 float house = Union({Polygon(p, roof) - 0.02f, Box(p, {0.5f, 0.31f}, {0.29f, 0.23f}, 0.03f),
                                      Box(p, {0.74f, 0.76f}, {0.05f, 0.1f})});
                 // The doorway reaches down to 0.07, just below the wall's base at 0.08, so the
                 // cut is open at the bottom.
                 return Subtract(house, Box(p, {0.5f, 0.2f}, {0.085f, 0.13f}, 0.03f));
             }}};
}

std::vector<Layer> Speed() {
    return {{kWhite, [](Vector2 p) {
                 const Vector2 c{0.5f, 0.42f};
                 // The dial sweeps 240 degrees and leaves a gap of 120 at the bottom; the needle
                 // starts from the hub at the same centre.
                 return Union({Arc(p, c, 0.34f, 0.1f, -30, 210), Segment(p, c, {0.71f, 0.64f}, 0.045f),
                               Circle(p, c, 0.085f)});
             }}};
}

std::vector<Layer> Power() {
    const std::vector<Vector2> bolt = {{0.56f, 0.96f}, {0.20f, 0.44f}, {0.46f, 0.44f}, {0.36f, 0.04f},
                                       {0.82f, 0.58f}, {0.56f, 0.58f}, {0.74f, 0.96f}};
    return Rimmed(Hex(0x9A4A00), 0.05f, {{Hex(0xFFD23A), [bolt](Vector2 p) { return Polygon(p, bolt); }}});
}

// Shared by the sound-on and sound-off icons, so a change here alters both.
float Speaker(Vector2 p) {
    const std::vector<Vector2> cone = {{0.28f, 0.38f}, {0.52f, 0.16f}, {0.52f, 0.84f}, {0.28f, 0.62f}};
    return Union({Box(p, {0.20f, 0.5f}, {0.1f, 0.13f}, 0.03f), Polygon(p, cone) - 0.01f});
}

std::vector<Layer> SoundOn() {
    // Both waves are centred on the cone's mouth at x = 0.52 and open 50 degrees to either side of
    // +x.
    return {{kWhite, [](Vector2 p) {
                 return Union({Speaker(p), Arc(p, {0.52f, 0.5f}, 0.16f, 0.075f, -50, 50),
                               Arc(p, {0.52f, 0.5f}, 0.32f, 0.075f, -50, 50)});
             }}};
}

std::vector<Layer> SoundOff() {
    return {{kWhite, [](Vector2 p) {
                 return Union({Speaker(p), Segment(p, {0.64f, 0.36f}, {0.9f, 0.64f}, 0.045f),
                               Segment(p, {0.64f, 0.64f}, {0.9f, 0.36f}, 0.045f)});
             }}};
}

float Phone(Vector2 p) {
    // The screen is cut 0.03 above the body's centre, leaving a frame 0.13 thick below it and 0.07
    // above.
    return Subtract(Box(p, {0.5f, 0.5f}, {0.17f, 0.31f}, 0.06f), Box(p, {0.5f, 0.53f}, {0.11f, 0.21f}, 0.02f));
}

float Shakes(Vector2 p) {
    // The right zigzag mirrors the left about x = 0.5, so 0.14 pairs with 0.86; edit the two
    // together.
    return Union({Polyline(p, {{0.22f, 0.34f}, {0.14f, 0.42f}, {0.22f, 0.5f}, {0.14f, 0.58f}, {0.22f, 0.66f}}, 0.028f),
                  Polyline(p, {{0.78f, 0.34f}, {0.86f, 0.42f}, {0.78f, 0.5f}, {0.86f, 0.58f}, {0.78f, 0.66f}}, 0.028f)});
}

std::vector<Layer> VibrationOn() {
    return {{kWhite, [](Vector2 p) { return Union({Phone(p), Shakes(p)}); }}};
}

std::vector<Layer> VibrationOff() {
    return {{kWhite, [](Vector2 p) {
                 const float slash = Segment(p, {0.12f, 0.1f}, {0.88f, 0.9f}, 0.045f);
                 // The cut has to come before the slash is added. It is 0.05 wider on each side
                 // than the slash, which leaves a transparent gap between the line and the phone.
                 return Union({Subtract(Union({Phone(p), Shakes(p)}), slash - 0.05f), slash});
             }}};
}

std::vector<Layer> Video() {
    const std::vector<Vector2> play = {{0.42f, 0.35f}, {0.42f, 0.65f}, {0.68f, 0.5f}};
    return {{kWhite, [play](Vector2 p) {
                 return Subtract(Box(p, {0.5f, 0.5f}, {0.42f, 0.3f}, 0.09f), Polygon(p, play) - 0.015f);
             }}};
}

std::vector<Layer> Play() {
    const std::vector<Vector2> play = {{0.30f, 0.2f}, {0.30f, 0.8f}, {0.82f, 0.5f}};
    return {{kWhite, [play](Vector2 p) { return Polygon(p, play) - 0.04f; }}};
}

std::vector<Layer> Close() {
    return {{kWhite, [](Vector2 p) {
                 return std::min(Segment(p, {0.24f, 0.24f}, {0.76f, 0.76f}, 0.075f),
                                 Segment(p, {0.24f, 0.76f}, {0.76f, 0.24f}, 0.075f));
             }}};
}

std::vector<Layer> Check() {
    return {{kWhite, [](Vector2 p) { return Polyline(p, {{0.18f, 0.52f}, {0.42f, 0.28f}, {0.84f, 0.72f}}, 0.08f); }}};
}

std::vector<Layer> Star() {
    std::vector<Vector2> star;
    // Ten vertices 36 degrees apart alternate between outer tips and inner notches. The first
    // lands at (0.5, 0.91), so the star points up, and i = 5 gives the notch straight below the
    // centre at (0.5, 0.27).
    for (int i = 0; i < 10; ++i) {
        const float angle = (90.0f + 36.0f * static_cast<float>(i)) * Mathf::Deg2Rad;
        const float r = i % 2 == 0 ? 0.44f : 0.2f;
        star.push_back({0.5f + r * std::cos(angle), 0.47f + r * std::sin(angle)});
    }
    return Rimmed(Hex(0xA86A00), 0.045f, {{Hex(0xFFCC33), [star](Vector2 p) { return Polygon(p, star) - 0.02f; }}});
}

std::vector<Layer> Lock() {
    return {{kWhite, [](Vector2 p) {
                 // The legs stand at 0.5 minus and plus the arc's radius, and their radius of 0.04
                 // is half the arc's width, so they continue it evenly. They end at 0.45, inside
                 // the body, whose top is at 0.55.
                 float shackle = Union({Arc(p, {0.5f, 0.6f}, 0.17f, 0.08f, 0, 180),
                                        Segment(p, {0.33f, 0.45f}, {0.33f, 0.6f}, 0.04f),
                                        Segment(p, {0.67f, 0.45f}, {0.67f, 0.6f}, 0.04f)});
                 float body = Box(p, {0.5f, 0.33f}, {0.29f, 0.22f}, 0.06f);
                 float hole = Union({Circle(p, {0.5f, 0.37f}, 0.06f), Box(p, {0.5f, 0.26f}, {0.025f, 0.07f})});
                 // The keyhole is cut from the body alone, before the shackle is joined on.
                 return Union({shackle, Subtract(body, hole)});
             }}};
}

std::vector<Layer> City() {
    return {{kWhite, [](Vector2 p) {
                 float skyline = Union({Box(p, {0.2f, 0.32f}, {0.1f, 0.22f}, 0.015f), Box(p, {0.42f, 0.46f}, {0.12f, 0.36f}, 0.015f),
                                        Box(p, {0.64f, 0.38f}, {0.1f, 0.28f}, 0.015f), Box(p, {0.83f, 0.26f}, {0.09f, 0.16f}, 0.015f),
                                        Box(p, {0.5f, 0.12f}, {0.44f, 0.03f})});
                 // Starts as an empty shape, so the first window always replaces it.
                 float windows = 1e9f;
                 for (int row = 0; row < 4; ++row) {
                     const float y = 0.28f + 0.14f * static_cast<float>(row);
                     windows = std::min(windows, Box(p, {0.38f, y}, {0.025f, 0.035f}));
                     windows = std::min(windows, Box(p, {0.46f, y}, {0.025f, 0.035f}));
                 }
                 // The tower on the right is lower, with its roof at 0.66 against 0.82, so it has
                 // three rows, the highest centred at 0.52.
                 for (int row = 0; row < 3; ++row) {
                     const float y = 0.26f + 0.13f * static_cast<float>(row);
                     windows = std::min(windows, Box(p, {0.64f, y}, {0.03f, 0.035f}));
                 }
                 return Subtract(skyline, windows);
             }}};
}

std::vector<Layer> Arrow() {
    const std::vector<Vector2> head = {{0.52f, 0.2f}, {0.88f, 0.5f}, {0.52f, 0.8f}};
    return {{kWhite, [head](Vector2 p) {
                 // The shaft runs on to 0.62, past the head's back edge at 0.52, so the two
                 // overlap without a seam.
                 return std::min(Segment(p, {0.16f, 0.5f}, {0.62f, 0.5f}, 0.085f), Polygon(p, head) - 0.03f);
             }}};
}

// The vehicles offered as the player advances, side on, facing right: a wheel loader with its bucket raised
// and a heavy tracked dozer behind its blade.
std::vector<Layer> Loader() {
    const std::vector<Vector2> bucket = {{0.74f, 0.62f}, {0.96f, 0.62f}, {0.92f, 0.40f}, {0.80f, 0.44f}};
    // Order decides what hides what: the window comes after the cab, and the wheels come last to
    // cover the lower edge of the body.
    return Rimmed(Hex(0x3A2A00), 0.04f,
                  {{Hex(0xF2B705), [](Vector2 p) { return Box(p, {0.42f, 0.40f}, {0.30f, 0.11f}, 0.03f); }},
                   {Hex(0xF2B705), [](Vector2 p) { return Box(p, {0.34f, 0.62f}, {0.12f, 0.13f}, 0.03f); }},
                   {Hex(0x9ED8F0), [](Vector2 p) { return Box(p, {0.35f, 0.64f}, {0.07f, 0.08f}, 0.02f); }},
                   {Hex(0xC98F00), [](Vector2 p) { return Segment(p, {0.60f, 0.42f}, {0.84f, 0.56f}, 0.035f); }},
                   {Hex(0x8C8C8C), [bucket](Vector2 p) { return Polygon(p, bucket); }},
                   {Hex(0x2A2A2A), [](Vector2 p) {
                        return std::min(Circle(p, {0.26f, 0.24f}, 0.13f), Circle(p, {0.62f, 0.24f}, 0.13f));
                    }}});
}

std::vector<Layer> Dozer() {
    const std::vector<Vector2> blade = {{0.80f, 0.60f}, {0.90f, 0.60f}, {0.96f, 0.14f}, {0.84f, 0.14f}};
    // The track is laid over the body, and the three rollers after it, centred on the same height.
    return Rimmed(Hex(0x3A2A00), 0.04f,
                  {{Hex(0xF28C05), [](Vector2 p) { return Box(p, {0.46f, 0.42f}, {0.30f, 0.12f}, 0.03f); }},
                   {Hex(0xF28C05), [](Vector2 p) { return Box(p, {0.36f, 0.66f}, {0.13f, 0.13f}, 0.03f); }},
                   {Hex(0x9ED8F0), [](Vector2 p) { return Box(p, {0.37f, 0.68f}, {0.08f, 0.08f}, 0.02f); }},
                   {Hex(0x8C8C8C), [blade](Vector2 p) { return Polygon(p, blade); }},
                   {Hex(0x2A2A2A), [](Vector2 p) { return Box(p, {0.45f, 0.20f}, {0.36f, 0.10f}, 0.09f); }},
                   {Hex(0x6A6A6A), [](Vector2 p) {
                        return std::min({Circle(p, {0.20f, 0.20f}, 0.05f), Circle(p, {0.45f, 0.20f}, 0.05f),
                                         Circle(p, {0.70f, 0.20f}, 0.05f)});
                    }}});
}

// Matches exact, case-sensitive names; an unknown one gives an empty list, which Paint turns into
// an empty image. A new icon needs a branch here as well as its entry in Sprite::IconNames, whose
// position Image uses in its atlas key.
std::vector<Layer> LayersOf(std::string_view name) {
    if (name == "Brick") return Brick();
    if (name == "Cash") return Cash();
    if (name == "Gear") return Gear();
    if (name == "Home") return Home();
    if (name == "Speed") return Speed();
    if (name == "Power") return Power();
    if (name == "SoundOn") return SoundOn();
    if (name == "SoundOff") return SoundOff();
    if (name == "VibrationOn") return VibrationOn();
    if (name == "VibrationOff") return VibrationOff();
    if (name == "Video") return Video();
    if (name == "Play") return Play();
    if (name == "Close") return Close();
    if (name == "Check") return Check();
    if (name == "Star") return Star();
    if (name == "Lock") return Lock();
    if (name == "City") return City();
    if (name == "Arrow") return Arrow();
    if (name == "Loader") return Loader();
    if (name == "Dozer") return Dozer();
    return {};
}

}  // namespace

PaintedImage IconPainter::Paint(std::string_view name, int pixels) {
    std::vector<Layer> layers = LayersOf(name);
    if (layers.empty() || pixels <= 0) return {};
    PaintedImage image(pixels, pixels);
    const float n = static_cast<float>(pixels);
    for (int y = 0; y < pixels; ++y) {
        for (int x = 0; x < pixels; ++x) {
            // Samples at the pixel's centre and flips y, since row 0 is the top of the image while
            // the icons have y up. In a 4-pixel icon, pixel (0, 0) samples (0.125, 0.875).
            const Vector2 p{(static_cast<float>(x) + 0.5f) / n, 1.0f - (static_cast<float>(y) + 0.5f) / n};
            // Layers are laid over each other, each anti-aliased by its coverage of the pixel.
            float r = 0, g = 0, b = 0, a = 0;
            for (const Layer& layer : layers) {
                // Multiplying by n turns the distance into pixels, so the edge fades over one
                // pixel at any size: on the edge the coverage is 0.5, half a pixel inside it is 1,
                // and half a pixel outside it is 0.
                const float coverage = std::clamp(0.5f - layer.field(p) * n, 0.0f, 1.0f);
                if (coverage <= 0) continue;
                const float la = coverage * layer.color.a;
                // r, g and b build up already multiplied by alpha, each layer hiding what lies
                // beneath by its own share.
                r = layer.color.r * la + r * (1 - la);
                g = layer.color.g * la + g * (1 - la);
                b = layer.color.b * la + b * (1 - la);
                a = la + a * (1 - la);
            }
            std::uint8_t* px = image.at(x, y);
            // The image stores plain colour, so the accumulated alpha is divided out again: one
            // white layer at coverage 0.5 is written as 255 with alpha 128, not as grey. Where
            // nothing was drawn the division is skipped and only an alpha of 0 is written.
            if (a > 0) {
                px[0] = static_cast<std::uint8_t>(std::lround(std::clamp(r / a, 0.0f, 1.0f) * 255));
                px[1] = static_cast<std::uint8_t>(std::lround(std::clamp(g / a, 0.0f, 1.0f) * 255));
                px[2] = static_cast<std::uint8_t>(std::lround(std::clamp(b / a, 0.0f, 1.0f) * 255));
            }
            px[3] = static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
        }
    }
    return image;
}

}  // namespace engine
