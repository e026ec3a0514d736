/*
 * Gathers faces into a vertex array and an index array, then hands both over as one Mesh. Triangle
 * and Quad append to the arrays, Box goes through Quad, and Translate moves only what is already
 * there. The current colour is copied into corners as they are added, so it has to be set before
 * the faces it is meant for.
 */
#include "engine/render/MeshBuilder.h"

namespace engine {

void MeshBuilder::Triangle(Vector3 a, Vector3 b, Vector3 c, Vector2 ua, Vector2 ub, Vector2 uc) {
    Vector3 normal = Vector3::Cross(b - a, c - a).normalized();
    if (normal.sqrMagnitude() == 0) return;  // degenerate: nothing to see
    // Taken before the corners go in, as indices count from the first new vertex: with 4 vertices
    // stored, the triangle gets 4, 5, 6.
    auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.push_back({a, normal, color_, ua});
    vertices_.push_back({b, normal, color_, ub});
    vertices_.push_back({c, normal, color_, uc});
    indices_.insert(indices_.end(), {base, base + 1, base + 2});
}

void MeshBuilder::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector2 ua, Vector2 ub, Vector2 uc, Vector2 ud) {
    Vector3 normal = Vector3::Cross(b - a, c - a);
    // If a, b and c lie on one line, the half a, c, d supplies the normal, so a quad with two
    // equal corners still shows as a triangle.
    if (normal.sqrMagnitude() == 0) normal = Vector3::Cross(c - a, d - a);
    normal = normal.normalized();
    if (normal.sqrMagnitude() == 0) return;
    auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.push_back({a, normal, color_, ua});
    vertices_.push_back({b, normal, color_, ub});
    vertices_.push_back({c, normal, color_, uc});
    vertices_.push_back({d, normal, color_, ud});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void MeshBuilder::Box(Vector3 lo, Vector3 hi) {
    const Vector3 s = hi - lo;
    auto p = [&](float x, float y, float z) { return Vector3{lo.x + s.x * x, lo.y + s.y * y, lo.z + s.z * z}; };
    // Texture coordinates run in the box's own lengths, not 0 to 1: a side 3 high gets v from 0 to
    // 3.
    Quad(p(0, 0, 0), p(0, 1, 0), p(1, 1, 0), p(1, 0, 0), {0, 0}, {0, s.y}, {s.x, s.y}, {s.x, 0});  // -z
    Quad(p(1, 0, 1), p(1, 1, 1), p(0, 1, 1), p(0, 0, 1), {0, 0}, {0, s.y}, {s.x, s.y}, {s.x, 0});  // +z
    Quad(p(0, 0, 1), p(0, 1, 1), p(0, 1, 0), p(0, 0, 0), {0, 0}, {0, s.y}, {s.z, s.y}, {s.z, 0});  // -x
    Quad(p(1, 0, 0), p(1, 1, 0), p(1, 1, 1), p(1, 0, 1), {0, 0}, {0, s.y}, {s.z, s.y}, {s.z, 0});  // +x
    Quad(p(0, 1, 0), p(0, 1, 1), p(1, 1, 1), p(1, 1, 0), {0, 0}, {0, s.z}, {s.x, s.z}, {s.x, 0});  // +y
    Quad(p(0, 0, 1), p(0, 0, 0), p(1, 0, 0), p(1, 0, 1), {0, 0}, {0, s.z}, {s.x, s.z}, {s.x, 0});  // -y
}

void MeshBuilder::Translate(Vector3 offset) {
    for (MeshVertex& v : vertices_) v.position += offset;
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) {
    auto mesh = std::make_shared<Mesh>(std::move(vertices_), std::move(indices_), std::move(name));
    // A moved-from vector has no promised content; clearing makes the builder ready for another
    // mesh, with the colour kept.
    vertices_.clear();
    indices_.clear();
    return mesh;
}

}  // namespace engine
