// The shapes of the game's low-poly look. Every face is flat; colours carry a tint weight in alpha (see
// MeshVertex): walls and bodies take the material colour, glass, tyres and trim keep their own.
#include <algorithm>
#include <cmath>

#include "engine/render/BuildingLayout.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshLibrary.h"

namespace engine::procedural {
namespace {

// White at full tint weight: the scene shader multiplies the vertex colour by the tint, so the
// material colour comes through unchanged.
constexpr Color kTinted{1, 1, 1, 1};
constexpr Color kGlass = BuildingLayout::kGlass;
constexpr Color kRubber{0.16f, 0.16f, 0.17f, 0};
constexpr Color kSteel{0.55f, 0.56f, 0.58f, 0};

// A convex polygon, wound so that it faces `outward`.
void ConvexFace(MeshBuilder& builder, std::vector<Vector3> points, Vector3 outward) {
    // Fewer than three points span no face, and an empty list would divide by zero below.
    if (points.size() < 3) return;
    Vector3 centre{};
    for (Vector3 p : points) centre += p;
    centre /= static_cast<float>(points.size());
    Vector3 n = outward.normalized();
    // u and v span the polygon's plane: u runs from the centre to the first point with its part
    // along n removed, and v is at right angles to both. The first point must therefore not
    // coincide with the centre.
    Vector3 u = (points[0] - centre);
    u = (u - n * Vector3::Dot(u, n)).normalized();
    Vector3 v = Vector3::Cross(n, u);
    // Sorting by angle about the centre lets callers pass the corners in any order, as BevelBox
    // does with its zigzag of signs. The list is taken by value because the sort reorders it.
    std::sort(points.begin(), points.end(), [&](Vector3 a, Vector3 b) {
        return std::atan2(Vector3::Dot(a - centre, v), Vector3::Dot(a - centre, u)) >
               std::atan2(Vector3::Dot(b - centre, v), Vector3::Dot(b - centre, u));
    });
    // A fan from the first point: four corners make two triangles. Where the cross product looks
    // away from n, swapping b and c turns the triangle outward.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        Vector3 a = points[0], b = points[i], c = points[i + 1];
        if (Vector3::Dot(Vector3::Cross(b - a, c - a), n) < 0) std::swap(b, c);
        builder.Triangle(a, b, c);
    }
}

// A surface of revolution about y: profile points (radius factor, y) from bottom to top, radii scaled by
// rx along x and rz along z. `colors` may give one colour per profile segment.
void Revolve(MeshBuilder& builder, const std::vector<Vector2>& profile, float rx, float rz, int segments,
             const std::vector<Color>& colors = {}) {
    // Neighbouring profile points make one ring of quads. Where a point has radius 0, two corners
    // of the quad meet on the axis and it covers a triangle, which is how caps and poles close.
    // The winding follows the profile's order, so a profile listed from top to bottom would turn
    // the faces inward.
    for (std::size_t j = 0; j + 1 < profile.size(); ++j) {
        builder.SetColor(j < colors.size() ? colors[j] : kTinted);
        for (int i = 0; i < segments; ++i) {
            float a0 = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
            float a1 = 2 * Mathf::PI * static_cast<float>(i + 1) / static_cast<float>(segments);
            auto at = [&](Vector2 p, float a) { return Vector3{std::cos(a) * p.x * rx, p.y, std::sin(a) * p.x * rz}; };
            Vector3 l0 = at(profile[j], a0), h0 = at(profile[j + 1], a0), h1 = at(profile[j + 1], a1),
                    l1 = at(profile[j], a1);
            // u goes once round from 0 to 1, while v is the raw profile height, so it is in mesh
            // units and can be negative.
            float u0 = static_cast<float>(i) / static_cast<float>(segments), u1 = u0 + 1.0f / static_cast<float>(segments);
            builder.Quad(l0, h0, h1, l1, {u0, profile[j].y}, {u0, profile[j + 1].y}, {u1, profile[j + 1].y},
                         {u1, profile[j].y});
        }
    }
}

// Turns a mesh made about y into one about x (wheels): a proper rotation, so faces keep their winding.
std::shared_ptr<Mesh> AboutX(std::shared_ptr<Mesh> mesh, std::string name) {
    std::vector<MeshVertex> vertices = mesh->vertices();
    for (MeshVertex& v : vertices) {
        // The old top (0, 1, 0) becomes (1, 0, 0) and the old (1, 0, 0) becomes (0, -1, 0), a
        // quarter turn about z. The normals need the same turn, or the lighting would still follow
        // the old axis.
        v.position = {v.position.y, -v.position.x, v.position.z};
        v.normal = {v.normal.y, -v.normal.x, v.normal.z};
    }
    return std::make_shared<Mesh>(std::move(vertices), mesh->indices(), std::move(name));
}

// Extrudes a convex outline in the (z, y) plane along x over `width`; the outline's points go round in order.
void ExtrudeAlongX(MeshBuilder& builder, const std::vector<Vector2>& outlineZY, float width, bool uvAlongLoop) {
    const float hx = width * 0.5f;
    Vector2 centre{};
    for (Vector2 p : outlineZY) centre += p;
    centre = centre / static_cast<float>(outlineZY.size());
    float run = 0;
    for (std::size_t i = 0; i < outlineZY.size(); ++i) {
        // In these 2D points x holds z, hence the swapped order when a 3D corner is made. The
        // modulo joins the last point to the first and closes the loop.
        Vector2 a = outlineZY[i], b = outlineZY[(i + 1) % outlineZY.size()];
        float length = Vector2::Distance(a, b);
        // In a convex outline the way from the centre to the middle of an edge points out of the
        // shape; a hollow outline could turn faces inward.
        Vector2 mid = (a + b) * 0.5f - centre;
        Vector3 outward{0, mid.y, mid.x};
        std::vector<Vector3> quad = {{-hx, a.y, a.x}, {hx, a.y, a.x}, {hx, b.y, b.x}, {-hx, b.y, b.x}};
        if (uvAlongLoop) {
            // Keep the texture running along the loop for scrolling treads.
            Vector3 p0 = quad[0], p1 = quad[1], p2 = quad[2], p3 = quad[3];
            Vector3 n = Vector3::Cross(p1 - p0, p2 - p0);
            // The outline may go round either way, so the winding is chosen by this test. The
            // other branch reverses the texture coordinates along with the corners, so each corner
            // keeps its own pair.
            if (Vector3::Dot(n, outward) >= 0) {
                builder.Quad(p0, p1, p2, p3, {run, 0}, {run, 1}, {run + length, 1}, {run + length, 0});
            } else {
                builder.Quad(p3, p2, p1, p0, {run + length, 0}, {run + length, 1}, {run, 1}, {run, 0});
            }
        } else {
            ConvexFace(builder, quad, outward);
        }
        // u counts distance along the outline, which gives short cap edges and long straights the
        // same texture scale. The closing edge ends at the full perimeter, not back at 0.
        run += length;
    }
    std::vector<Vector3> left, right;
    for (Vector2 p : outlineZY) {
        left.push_back({-hx, p.y, p.x});
        right.push_back({hx, p.y, p.x});
    }
    ConvexFace(builder, left, {-1, 0, 0});
    ConvexFace(builder, right, {1, 0, 0});
}

}  // namespace

std::shared_ptr<Mesh> Box(Vector3 size) {
    MeshBuilder builder;
    builder.Box(size * -0.5f, size * 0.5f);
    return builder.Build("box");
}

// Builds 6 inset faces, 12 edge chamfers and 8 corner triangles from the points P gives, so
// neighbouring pieces meet at identical positions. The bevel is 22% of the smallest half size: a 2
// by 2 by 2 box gets 0.22, and its +x face lies at x = 1 with y and z between -0.78 and 0.78.
std::shared_ptr<Mesh> BevelBox(Vector3 size) {
    MeshBuilder builder;
    const Vector3 h = size * 0.5f;
    const float b = std::min({h.x, h.y, h.z}) * 0.22f;
    // Point on the face of `axis` at corner signs s, pulled in by the bevel along the other two axes.
    auto P = [&](Vector3 s, int axis) {
        Vector3 p{s.x * (h.x - b), s.y * (h.y - b), s.z * (h.z - b)};
        p[axis] = s[axis] * h[axis];
        return p;
    };
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            std::vector<Vector3> face;
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            for (float su : {-1.0f, 1.0f}) {
                for (float sv : {-1.0f, 1.0f}) {
                    Vector3 s;
                    s[axis] = sign;
                    s[u] = su;
                    s[v] = sv;
                    face.push_back(P(s, axis));
                }
            }
            Vector3 outward;
            outward[axis] = sign;
            ConvexFace(builder, face, outward);
        }
    }
    // Edge chamfers: between the faces of axes a and c, running along the third axis.
    for (int a = 0; a < 3; ++a) {
        int c = (a + 1) % 3, run = (a + 2) % 3;
        for (float sa : {-1.0f, 1.0f}) {
            for (float sc : {-1.0f, 1.0f}) {
                std::vector<Vector3> quad;
                for (float sr : {-1.0f, 1.0f}) {
                    Vector3 s;
                    s[a] = sa;
                    s[c] = sc;
                    s[run] = sr;
                    quad.push_back(P(s, a));
                    quad.push_back(P(s, c));
                }
                Vector3 outward;
                outward[a] = sa;
                outward[c] = sc;
                ConvexFace(builder, quad, outward);
            }
        }
    }
    for (float sx : {-1.0f, 1.0f}) {
        for (float sy : {-1.0f, 1.0f}) {
            for (float sz : {-1.0f, 1.0f}) {
                Vector3 s{sx, sy, sz};
                // The points that one box corner has on its x, y and z faces form the triangle
                // that closes the hole between three chamfers.
                ConvexFace(builder, {P(s, 0), P(s, 1), P(s, 2)}, s);
            }
        }
    }
    return builder.Build("bevelbox");
}

std::shared_ptr<Mesh> Cylinder(Vector3 size, int segments) {
    MeshBuilder builder;
    const float y = size.y * 0.5f;
    // The three segments are the bottom disc, the side and the top disc. The size gives full
    // diameters, so uneven x and z make an ellipse.
    Revolve(builder, {{0, -y}, {1, -y}, {1, y}, {0, y}}, size.x * 0.5f, size.z * 0.5f, segments);
    return builder.Build("cylinder");
}

std::shared_ptr<Mesh> Cone(Vector3 size, int segments) {
    MeshBuilder builder;
    const float y = size.y * 0.5f;
    // The first segment is the base disc; radius 0 at the end of the second draws the side to a
    // point.
    Revolve(builder, {{0, -y}, {1, -y}, {0, y}}, size.x * 0.5f, size.z * 0.5f, segments);
    return builder.Build("cone");
}

std::shared_ptr<Mesh> Sphere(Vector3 size) {
    MeshBuilder builder;
    std::vector<Vector2> profile;
    const int rings = 8;
    for (int j = 0; j <= rings; ++j) {
        // phi climbs from -90 to 90 degrees in steps of 22.5. Revolve scales only the radius, so
        // the height gets its half size here.
        float phi = -Mathf::PI * 0.5f + Mathf::PI * static_cast<float>(j) / rings;
        profile.push_back({std::cos(phi), std::sin(phi) * size.y * 0.5f});
    }
    // The cosine of a rounded quarter turn is not exactly 0; without this the poles would keep
    // tiny holes.
    profile.front().x = 0;
    profile.back().x = 0;
    Revolve(builder, profile, size.x * 0.5f, size.z * 0.5f, 12);
    return builder.Build("sphere");
}

std::shared_ptr<Mesh> Capsule(Vector3 size) {
    MeshBuilder builder;
    const float r = std::min(size.x, size.z) * 0.5f;
    // Half the length of the straight part. For size (1, 2, 1), r and half are both 0.5, so the
    // caps fill y from -1 to -0.5 and from 0.5 to 1. When the height is less than 2 * r this is 0,
    // and the mesh comes out 2 * r high, more than size.y.
    const float half = std::max(size.y * 0.5f - r, 0.0f);
    std::vector<Vector2> profile;
    const int cap = 4;
    for (int j = 0; j <= cap; ++j) {
        float phi = -Mathf::PI * 0.5f + Mathf::PI * 0.5f * static_cast<float>(j) / cap;
        profile.push_back({std::cos(phi), -half + std::sin(phi) * r});
    }
    // Both loops include their widest point, and the segment between those two points is the
    // straight side.
    for (int j = 0; j <= cap; ++j) {
        float phi = Mathf::PI * 0.5f * static_cast<float>(j) / cap;
        profile.push_back({std::cos(phi), half + std::sin(phi) * r});
    }
    profile.front().x = 0;
    profile.back().x = 0;
    Revolve(builder, profile, size.x * 0.5f, size.z * 0.5f, 12);
    return builder.Build("capsule");
}

// A ramp that rises from the bottom edge at -z to full height at +z. The corners are wound by
// hand, as Quad and Triangle are called here without ConvexFace's test, so their order matters.
std::shared_ptr<Mesh> Wedge(Vector3 size) {
    MeshBuilder builder;
    const Vector3 h = size * 0.5f;
    Vector3 bfl{-h.x, -h.y, -h.z}, bfr{h.x, -h.y, -h.z}, bbl{-h.x, -h.y, h.z}, bbr{h.x, -h.y, h.z};
    Vector3 tbl{-h.x, h.y, h.z}, tbr{h.x, h.y, h.z};
    builder.Quad(bbl, bfl, bfr, bbr);
    builder.Quad(bbr, tbr, tbl, bbl);
    builder.Quad(bfl, tbl, tbr, bfr);
    builder.Triangle(bbl, tbl, bfl);
    builder.Triangle(bfr, tbr, bbr);
    return builder.Build("wedge");
}

std::shared_ptr<Mesh> Plane(Vector3 size) {
    MeshBuilder builder;
    const float x = size.x * 0.5f, z = size.z * 0.5f;
    // The texture coordinates are the size itself: a 10 by 4 plane runs u to 10 and v to 4, which
    // keeps the pattern's scale the same at any size. The face looks up, and size.y plays no part.
    builder.Quad({-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}, {0, 0}, {0, size.z}, {size.x, size.z}, {size.x, 0});
    return builder.Build("plane");
}

std::shared_ptr<Mesh> Building(Vector3 size) {
    MeshBuilder builder;
    const BuildingLayout layout = BuildingLayout::For(size);
    const Vector3 h = size * 0.5f;
    const float plinth = layout.plinth;
    const float rim = layout.rim;
    builder.SetColor(BuildingLayout::kWall);
    builder.Box({-h.x, -h.y + plinth, -h.z}, {h.x, h.y, h.z});
    builder.SetColor(BuildingLayout::kPlinth);
    builder.Box({-h.x - 0.06f, -h.y, -h.z - 0.06f}, {h.x + 0.06f, -h.y + plinth, h.z + 0.06f});
    // Roof rim: four low walls round the roof, a shade lighter than the walls.
    builder.SetColor(BuildingLayout::kRim);
    const float t = layout.rimThickness;
    // The two walls along x take the corners and the two along z fit between them, so they do not
    // overlap. They stand on top of h.y, which makes the mesh taller than size.y by the rim.
    builder.Box({-h.x - 0.05f, h.y, -h.z - 0.05f}, {h.x + 0.05f, h.y + rim, -h.z + t});
    builder.Box({-h.x - 0.05f, h.y, h.z - t}, {h.x + 0.05f, h.y + rim, h.z + 0.05f});
    builder.Box({-h.x - 0.05f, h.y, -h.z + t}, {-h.x + t, h.y + rim, h.z - t});
    builder.Box({h.x - t, h.y, -h.z + t}, {h.x + 0.05f, h.y + rim, h.z - t});
    builder.SetColor(BuildingLayout::kRoof);
    // Lifted 0.02 above the top of the wall box, since two faces in the same plane would flicker.
    builder.Quad({-h.x + t, h.y + 0.02f, -h.z + t}, {-h.x + t, h.y + 0.02f, h.z - t}, {h.x - t, h.y + 0.02f, h.z - t},
                 {h.x - t, h.y + 0.02f, -h.z + t});

    // Window bands: one row of windows per storey on every side.
    for (const BuildingLayout::Side& side : layout.sides) {
        for (int floor = 0; floor < layout.storeys; ++floor) {
            const float y0 = layout.WindowBottom(floor);
            for (int c = 0; c < side.columns; ++c) {
                const float x0 = layout.WindowStart(side, c);
                // The corners go up, along the wall and down again. ConvexFace winds them to the
                // side's normal, so one order serves every side.
                Vector3 a = side.origin + side.along * x0 + Vector3{0, y0, 0};
                Vector3 b = a + Vector3{0, layout.windowHeight, 0};
                Vector3 cc = b + side.along * side.windowWidth;
                Vector3 d = a + side.along * side.windowWidth;
                builder.SetColor(BuildingLayout::GlassColor(floor, c));
                ConvexFace(builder, {a, b, cc, d}, side.normal);
            }
        }
    }
    return builder.Build("building");
}

std::shared_ptr<Mesh> Blade(Vector3 size) {
    // A curved plate across x, hollow towards +z (the pushing side), with a steel cutting edge at the bottom.
    MeshBuilder builder;
    const Vector3 h = size * 0.5f;
    const int steps = 5;
    const float depth = size.z * 0.55f, thick = size.z * 0.45f;
    std::vector<Vector2> outer, inner;  // (z, y)
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        float y = -h.y + size.y * t;
        float bow = std::sin(t * Mathf::PI) * depth;
        // bow is 0 at the top and bottom and largest in between, so the middle lies back towards
        // -z while both ends reach h.z. The two curves shift together, which keeps the plate 0.45
        // * size.z thick along z.
        outer.push_back({-h.z + thick + depth - bow, y});
        inner.push_back({-h.z + depth - bow, y});
    }
    builder.SetColor(kTinted);
    for (int i = 0; i < steps; ++i) {
        // The whole curved section is not convex, so it cannot go to ExtrudeAlongX in one piece.
        // Each slice between two heights is a convex quad, and the lowest slice is the cutting
        // edge.
        std::vector<Vector2> section = {inner[i], outer[i], outer[i + 1], inner[i + 1]};
        if (i == 0) builder.SetColor(kSteel);
        else builder.SetColor(kTinted);
        ExtrudeAlongX(builder, section, size.x, false);
    }
    return builder.Build("blade");
}

std::shared_ptr<Mesh> Track(Vector3 size) {
    // A stadium-shaped loop along z; the outer surface's texture runs along the loop so that treads scroll.
    MeshBuilder builder;
    const float r = size.y * 0.5f;
    // For height 1 and length 4, r is 0.5 and the cap centres lie at z = -1.5 and 1.5. A track
    // shorter than it is high gets 0 and becomes round.
    const float half = std::max(size.z * 0.5f - r, 0.0f);
    std::vector<Vector2> outline;  // (z, y), going round
    const int cap = 5;
    for (int i = 0; i <= cap; ++i) {
        float a = -Mathf::PI * 0.5f + Mathf::PI * static_cast<float>(i) / cap;
        outline.push_back({half + std::cos(a) * r, std::sin(a) * r});
    }
    // The first cap ends at the top and this one starts there, so the step between them is the
    // straight top run, and the wrap from the last point to the first is the bottom run.
    for (int i = 0; i <= cap; ++i) {
        float a = Mathf::PI * 0.5f + Mathf::PI * static_cast<float>(i) / cap;
        outline.push_back({-half + std::cos(a) * r, std::sin(a) * r});
    }
    builder.SetColor(kTinted);
    ExtrudeAlongX(builder, outline, size.x, true);
    return builder.Build("track");
}

std::shared_ptr<Mesh> Wheel(Vector3 size) {
    // About x: diameter from y and z, width from x.
    MeshBuilder builder;
    const float w = size.x * 0.5f;
    const float hub = 0.55f;
    // Seven segments with seven colours: hub disc, hub edge, sidewall, tread, then the same back
    // again. The hub stands out by 2%, so the mesh is slightly wider than size.x. size.y goes in
    // as the x radius because AboutX turns x into y.
    Revolve(builder, {{0, -w * 1.02f}, {hub, -w * 1.02f}, {hub, -w}, {1, -w}, {1, w}, {hub, w}, {hub, w * 1.02f}, {0, w * 1.02f}},
            size.y * 0.5f, size.z * 0.5f, 14, {kTinted, kRubber, kRubber, kRubber, kRubber, kRubber, kTinted});
    return AboutX(builder.Build("wheel"), "wheel");
}

std::shared_ptr<Mesh> Cab(Vector3 size) {
    // A body with a glazed upper half, corner pillars and a roof.
    MeshBuilder builder;
    const Vector3 h = size * 0.5f;
    const float split = -h.y + size.y * 0.42f;
    const float roof = h.y - size.y * 0.1f;
    const float inset = std::min(size.x, size.z) * 0.06f;
    const float pillar = std::min(size.x, size.z) * 0.1f;
    builder.SetColor(kTinted);
    builder.Box({-h.x, -h.y, -h.z}, {h.x, split, h.z});
    builder.Box({-h.x, roof, -h.z}, {h.x, h.y, h.z});
    for (float sx : {-1.0f, 1.0f}) {
        for (float sz : {-1.0f, 1.0f}) {
            Vector3 corner{sx * (h.x - inset), 0, sz * (h.z - inset)};
            // The pillar grows inward from its corner, so the sign decides which end is smaller;
            // min and max sort them for Box. In a 2 by 2 by 2 cab the +x pillars span x from 0.68
            // to 0.88.
            Vector3 lo{std::min(corner.x, corner.x - sx * pillar), split, std::min(corner.z, corner.z - sz * pillar)};
            Vector3 hi{std::max(corner.x, corner.x - sx * pillar), roof, std::max(corner.z, corner.z - sz * pillar)};
            builder.Box(lo, hi);
        }
    }
    builder.SetColor(kGlass);
    // The glass is set in by 0.09 of the smaller side, between the pillars' outer faces at 0.06
    // and inner faces at 0.16, so the pillars stand out from it.
    builder.Box({-h.x + inset * 1.5f, split, -h.z + inset * 1.5f}, {h.x - inset * 1.5f, roof, h.z - inset * 1.5f});
    return builder.Build("cab");
}

}  // namespace engine::procedural
