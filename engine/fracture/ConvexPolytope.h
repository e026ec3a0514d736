#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// One flat side of a convex polytope: a polygon of corners wound so that Cross(b - a, c - a) points out of the
// solid, on the plane Dot(normal, p) = offset. The tag says where the side came from: a side of the original
// volume (negative: OuterTag(plane)) or a cut made against a neighbour (the neighbour's index, zero or more).
struct PolytopeFace {
    std::int32_t first = 0;  // index of its first corner in the polytope's corner list
    std::int32_t count = 0;
    std::int32_t tag = 0;
    Vector3 normal;
    float offset = 0;

    bool isOuter() const { return tag < 0; }
};

constexpr std::int32_t OuterTag(int plane) { return -1 - plane; }

// A convex solid kept as its faces. Cutting it with a plane is the one operation fracturing needs; the
// storage is reused, so that cutting the same polytopes again and again allocates nothing once warm.
class ConvexPolytope {
public:
    enum class ClipResult { Unchanged, Clipped, Empty };

    void Clear();
    bool empty() const { return faces_.empty(); }
    // An axis-aligned box; its sides carry OuterTag(0..5) for -x, +x, -y, +y, -z, +z.
    void MakeBox(Vector3 lo, Vector3 hi);
    // Adds a side from its corners (at least three, in any order around the side) facing `normal`.
    void AddFace(std::span<const Vector3> corners, Vector3 normal, std::int32_t tag);

    // Keeps the part where Dot(normal, p) <= offset into `out` (which may not be this polytope); the cut side
    // gets `tag`. Points within `epsilon` of the plane count as on it. `out` is left alone when nothing lies
    // beyond the plane (Unchanged) and emptied when nothing lies before it (Empty).
    ClipResult Clip(Vector3 normal, float offset, std::int32_t tag, float epsilon, ConvexPolytope& out) const;

    // Volume and centre of volume, from the faces.
    float Volume() const;
    Vector3 Centroid() const;
    void MassProperties(float& volume, Vector3& centroid) const;
    // The largest squared distance from `point` to a corner.
    float MaxDistanceSq(Vector3 point) const;
    Bounds bounds() const;
    // Whether the point lies inside by at least `margin` from every side.
    bool Contains(Vector3 point, float margin = 0) const;
    // The total area of the sides that satisfy `outer` (true: sides of the original volume).
    float Area(bool outer) const;

    void Translate(Vector3 offset);
    // Moves the corners by an affine map (turns, scales, moves); the sides keep facing out.
    void Transform(const Matrix4x4& map);
    // The convex hull of points (its sides tagged OuterTag(0), OuterTag(1)...); false when the points span no
    // volume.
    bool MakeHull(std::span<const Vector3> points);
    // The corners once each (corners of neighbouring sides closer than `tolerance` are merged), appended.
    void UniqueCorners(std::vector<Vector3>& out, float tolerance) const;

    int faceCount() const { return static_cast<int>(faces_.size()); }
    const PolytopeFace& face(int index) const { return faces_[static_cast<std::size_t>(index)]; }
    std::span<const PolytopeFace> faces() const { return faces_; }
    std::span<const Vector3> corners(const PolytopeFace& face) const {
        return {corners_.data() + face.first, static_cast<std::size_t>(face.count)};
    }
    std::span<const Vector3> allCorners() const { return corners_; }

private:
    void Grow(Vector3 corner) {
        lo_ = Vector3::Min(lo_, corner);
        hi_ = Vector3::Max(hi_, corner);
    }
    std::vector<Vector3> corners_;
    std::vector<PolytopeFace> faces_;
    // The box round the corners, kept as they are added: a plane that misses it cuts nothing.
    Vector3 lo_{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    Vector3 hi_{-Mathf::Infinity, -Mathf::Infinity, -Mathf::Infinity};
};

// Orders the corners of a flat convex polygon around their middle so that their winding faces `normal`, then
// drops corners closer than `epsilon` to the one before. Returns the number kept (at the front of `points`).
int OrderPolygon(std::span<Vector3> points, Vector3 normal, float epsilon);

// Cuts a flat convex polygon with a plane, keeping the part where Dot(normal, p) <= offset (appended to `out`;
// returns the number of corners appended, 0 when nothing is left).
int ClipPolygon(std::span<const Vector3> polygon, Vector3 normal, float offset, std::vector<Vector3>& out);

// Area of a flat polygon.
float PolygonArea(std::span<const Vector3> polygon);

}  // namespace engine
