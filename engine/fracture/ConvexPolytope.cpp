/*
 * Builds convex solids, cuts them by planes, moves them and measures them. Each face is a run of
 * consecutive entries in one shared corner array, so a point where three faces meet is stored
 * three times. AddFace and Clip use OrderPolygon to wind new faces outward, which the signed
 * volumes in MassProperties depend on. Clip leaves its source alone and writes the part behind the
 * plane, closed by a cap face, to a second polytope. Corners, face planes and bounds describe the
 * same solid and must change together.
 */
#include "engine/fracture/ConvexPolytope.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Scratch shared by the cuts of one thread: distances of the corners to the plane, the corners of the new side.
struct ClipScratch {
    // Clip fills this in step with corners_, so one index addresses a corner and its distance.
    std::vector<float> distances;
    std::vector<Vector3> cap;
    // Kept apart from cap and ordered because OrderPolygon fills it while sorting either of those
    // in place.
    std::vector<float> angles;
    std::vector<Vector3> ordered;
};

// The lists keep their capacity between calls, which spares allocations, but their contents last
// only until the next call that uses the same list.
ClipScratch& Scratch() {
    thread_local ClipScratch scratch;
    return scratch;
}

// A number that grows with the angle of (x, y) about the origin as atan2 does, far cheaper.
float PseudoAngle(float x, float y) {
    const float sum = std::fabs(x) + std::fabs(y);
    if (sum == 0) return 0;
    const float p = y / sum;
    // The result runs from just above -2 to 2: (1, 1) gives 0.5, (-1, 1) gives 2 - 0.5 = 1.5 and
    // (-1, -1) gives -2 + 0.5 = -1.5. Only the order is meaningful, not the value as an angle.
    return x >= 0 ? p : (y >= 0 ? 2 - p : -2 - p);
}

Vector3 AnyPerpendicular(Vector3 n) {
    // For a unit n, x and y both at 0.6 or more leave z at most about 0.53, so the chosen axis is
    // never nearly parallel to n and the cross product stays well away from zero.
    Vector3 axis = std::fabs(n.x) < 0.6f ? Vector3{1, 0, 0} : (std::fabs(n.y) < 0.6f ? Vector3{0, 1, 0} : Vector3{0, 0, 1});
    return Vector3::Cross(n, axis).normalized();
}

}  // namespace

void ConvexPolytope::Clear() {
    corners_.clear();
    faces_.clear();
    // Inverted infinite bounds stand for empty: the first corner taken in replaces both ends.
    lo_ = {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    hi_ = -lo_;
}

// The normals are fixed, so lo must not exceed hi on any axis. The faces get outer tags made from
// 0 to 5 in the order listed.
void ConvexPolytope::MakeBox(Vector3 lo, Vector3 hi) {
    Clear();
    auto p = [&](int x, int y, int z) { return Vector3{x ? hi.x : lo.x, y ? hi.y : lo.y, z ? hi.z : lo.z}; };
    const Vector3 sides[6][4] = {
        {p(0, 0, 0), p(0, 0, 1), p(0, 1, 1), p(0, 1, 0)},  // -x
        {p(1, 0, 0), p(1, 1, 0), p(1, 1, 1), p(1, 0, 1)},  // +x
        {p(0, 0, 0), p(1, 0, 0), p(1, 0, 1), p(0, 0, 1)},  // -y
        {p(0, 1, 0), p(0, 1, 1), p(1, 1, 1), p(1, 1, 0)},  // +y
        {p(0, 0, 0), p(0, 1, 0), p(1, 1, 0), p(1, 0, 0)},  // -z
        {p(0, 0, 1), p(1, 0, 1), p(1, 1, 1), p(0, 1, 1)},  // +z
    };
    const Vector3 normals[6] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
    for (int i = 0; i < 6; ++i) AddFace(sides[i], normals[i], OuterTag(i));
}

// The corners may come in any order, as they are sorted about the normal, but they must form a
// convex, flat polygon. One with fewer than three distinct corners is dropped silently, so callers
// that need a closed solid have to check afterwards.
void ConvexPolytope::AddFace(std::span<const Vector3> corners, Vector3 normal, std::int32_t tag) {
    if (corners.size() < 3) return;
    ClipScratch& scratch = Scratch();
    scratch.ordered.assign(corners.begin(), corners.end());
    Vector3 n = normal.normalized();
    int kept = OrderPolygon(scratch.ordered, n, 0);
    if (kept < 3) return;
    PolytopeFace face;
    face.first = static_cast<std::int32_t>(corners_.size());
    face.count = kept;
    face.tag = tag;
    face.normal = n;
    Vector3 middle;
    for (int i = 0; i < kept; ++i) middle += scratch.ordered[static_cast<std::size_t>(i)];
    // Averaging spreads the rounding error when the corners are not exactly in one plane.
    face.offset = Vector3::Dot(n, middle / static_cast<float>(kept));
    corners_.insert(corners_.end(), scratch.ordered.begin(), scratch.ordered.begin() + kept);
    for (int i = 0; i < kept; ++i) Grow(scratch.ordered[static_cast<std::size_t>(i)]);
    faces_.push_back(face);
}

// Keeps the side where Dot(normal, p) <= offset. The normal should have unit length, since epsilon
// is compared as a distance and the cap stores the normal as given. On Unchanged, `out` is not
// touched and the caller goes on with this polytope; on Empty it is cleared. `out` must be another
// object, because it is cleared while this one is still to be read.
ConvexPolytope::ClipResult ConvexPolytope::Clip(Vector3 normal, float offset, std::int32_t tag, float epsilon,
                                                ConvexPolytope& out) const {
    // Must come before the box test: the middle of infinite bounds is not a number.
    if (faces_.empty()) return ClipResult::Unchanged;
    // The farthest corner of the bounding box along the normal: when it is not beyond, no corner is.
    const Vector3 middle = (lo_ + hi_) * 0.5f, half = (hi_ - lo_) * 0.5f;
    const float reach = Vector3::Dot(normal, middle) + std::fabs(normal.x) * half.x + std::fabs(normal.y) * half.y +
                        std::fabs(normal.z) * half.z;
    if (reach - offset <= epsilon) return ClipResult::Unchanged;
    ClipScratch& scratch = Scratch();
    scratch.distances.resize(corners_.size());
    bool anyOutside = false, anyInside = false;
    for (std::size_t i = 0; i < corners_.size(); ++i) {
        const float d = Vector3::Dot(normal, corners_[i]) - offset;
        scratch.distances[i] = d;
        anyOutside = anyOutside || d > epsilon;
        anyInside = anyInside || d < -epsilon;
    }
    if (!anyOutside) return ClipResult::Unchanged;
    out.Clear();
    if (!anyInside) return ClipResult::Empty;

    scratch.cap.clear();
    for (const PolytopeFace& face : faces_) {
        const auto start = static_cast<std::int32_t>(out.corners_.size());
        for (int k = 0; k < face.count; ++k) {
            const std::size_t here = static_cast<std::size_t>(face.first + k);
            const std::size_t next = static_cast<std::size_t>(face.first + (k + 1) % face.count);
            const float dh = scratch.distances[here], dn = scratch.distances[next];
            const Vector3 ph = corners_[here], pn = corners_[next];
            if (dh <= epsilon) {
                out.corners_.push_back(ph);
                out.Grow(ph);
                // A corner within epsilon of the plane counts as lying on it: it is kept as it is
                // and also borders the cap, so no crossing is made right beside it.
                if (dh >= -epsilon) scratch.cap.push_back(ph);
            }
            if ((dh < -epsilon && dn > epsilon) || (dh > epsilon && dn < -epsilon)) {
                // With dh = -1 and dn = 3 the factor is -1 / -4 = 0.25, a quarter of the way to
                // the next corner. Both distances exceed epsilon with opposite signs, so the
                // divisor cannot be zero.
                const Vector3 crossing = ph + (pn - ph) * (dh / (dh - dn));
                out.corners_.push_back(crossing);
                out.Grow(crossing);
                scratch.cap.push_back(crossing);
            }
        }
        const auto count = static_cast<std::int32_t>(out.corners_.size()) - start;
        if (count >= 3) {
            PolytopeFace kept = face;
            kept.first = start;
            kept.count = count;
            out.faces_.push_back(kept);
        } else {
            // A face that only touches the kept side gives its corners back, but its points stay
            // in the cap list.
            out.corners_.resize(static_cast<std::size_t>(start));
        }
    }
    if (scratch.cap.size() >= 3) {
        // Neighbouring faces each add the crossing of their shared edge, so the cap holds repeats
        // that epsilon merges here. The bounds already include these points.
        int kept = OrderPolygon(scratch.cap, normal, epsilon);
        if (kept >= 3) {
            PolytopeFace cap;
            cap.first = static_cast<std::int32_t>(out.corners_.size());
            cap.count = kept;
            cap.tag = tag;
            cap.normal = normal;
            cap.offset = offset;
            out.corners_.insert(out.corners_.end(), scratch.cap.begin(), scratch.cap.begin() + kept);
            out.faces_.push_back(cap);
        }
    }
    if (out.faces_.size() < 4) {
        out.Clear();
        return ClipResult::Empty;
    }
    return ClipResult::Clipped;
}

// Sums signed tetrahedra from one corner to a fan of triangles on each face. Three unit edges
// along the axes give v6 = 1, so the volume is 1/6 and the centroid lies (0.25, 0.25, 0.25) from
// that corner. Inward winding would make the terms negative.
void ConvexPolytope::MassProperties(float& volume, Vector3& centroid) const {
    volume = 0;
    centroid = {};
    if (corners_.empty()) return;
    // Measuring from a corner instead of the origin keeps float precision for solids far from the
    // origin.
    const Vector3 r = corners_.front();
    double sixVolume = 0;
    Vector3 weighted;
    for (const PolytopeFace& face : faces_) {
        const Vector3 a = corners_[static_cast<std::size_t>(face.first)] - r;
        for (int k = 1; k + 1 < face.count; ++k) {
            const Vector3 b = corners_[static_cast<std::size_t>(face.first + k)] - r;
            const Vector3 c = corners_[static_cast<std::size_t>(face.first + k + 1)] - r;
            const float v6 = Vector3::Dot(a, Vector3::Cross(b, c));
            sixVolume += v6;
            weighted += (a + b + c) * v6;
        }
    }
    volume = static_cast<float>(sixVolume / 6.0);
    centroid = sixVolume != 0 ? r + weighted / static_cast<float>(4.0 * sixVolume) : r;
}

// Does the full MassProperties pass; call that directly when the centroid is needed too.
float ConvexPolytope::Volume() const {
    float volume;
    Vector3 centroid;
    MassProperties(volume, centroid);
    return volume;
}

Vector3 ConvexPolytope::Centroid() const {
    float volume;
    Vector3 centroid;
    MassProperties(volume, centroid);
    return centroid;
}

// Testing corners is enough, as the farthest point of a convex solid is a corner. Empty gives 0.
float ConvexPolytope::MaxDistanceSq(Vector3 point) const {
    float best = 0;
    for (Vector3 c : corners_) best = std::max(best, (c - point).sqrMagnitude());
    return best;
}

Bounds ConvexPolytope::bounds() const {
    Bounds box;
    if (!corners_.empty()) box.SetMinMax(lo_, hi_);
    return box;
}

// A positive margin asks for that much depth behind each face plane; a negative one accepts points
// slightly outside.
bool ConvexPolytope::Contains(Vector3 point, float margin) const {
    if (faces_.empty()) return false;
    for (const PolytopeFace& face : faces_) {
        if (Vector3::Dot(face.normal, point) > face.offset - margin) return false;
    }
    return true;
}

float ConvexPolytope::Area(bool outer) const {
    float total = 0;
    for (const PolytopeFace& face : faces_) {
        if (face.isOuter() == outer) total += PolygonArea(corners(face));
    }
    return total;
}

void ConvexPolytope::Translate(Vector3 offset) {
    for (Vector3& c : corners_) c += offset;
    if (!corners_.empty()) {
        lo_ += offset;
        hi_ += offset;
    }
    // Normals do not turn under a shift, so each plane moves by the part of the shift along its
    // normal.
    for (PolytopeFace& face : faces_) face.offset += Vector3::Dot(face.normal, offset);
}

void ConvexPolytope::Transform(const Matrix4x4& map) {
    lo_ = {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    hi_ = -lo_;
    for (Vector3& c : corners_) {
        c = map.MultiplyPoint(c);
        Grow(c);
    }
    // The mean of the corners lies inside (the middle of the bounds need not, for a thin slanted sliver).
    Vector3 middle;
    for (Vector3 c : corners_) middle += c;
    if (!corners_.empty()) middle /= static_cast<float>(corners_.size());
    for (PolytopeFace& face : faces_) {
        auto polygon = std::span(corners_.data() + face.first, static_cast<std::size_t>(face.count));
        Vector3 area, centre;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            area += Vector3::Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
            centre += polygon[i];
        }
        centre /= static_cast<float>(polygon.size());
        // A mirroring map turns the winding inside out: wind it back.
        if (Vector3::Dot(area, centre - middle) < 0) {
            std::reverse(polygon.begin(), polygon.end());
            area = -area;
        }
        // Taken from the mapped corners instead of mapping the old normal, which would tilt
        // wrongly under uneven scaling.
        face.normal = area.normalized();
        face.offset = Vector3::Dot(face.normal, centre);
    }
}

// Appends to `out`; entries already there are neither moved nor compared. A box stores 24 corners
// and yields 8 when its sides exceed the tolerance.
void ConvexPolytope::UniqueCorners(std::vector<Vector3>& out, float tolerance) const {
    const std::size_t start = out.size();
    out.insert(out.end(), corners_.begin(), corners_.end());
    auto begin = out.begin() + static_cast<std::ptrdiff_t>(start);
    std::sort(begin, out.end(), [](Vector3 a, Vector3 b) { return a.x < b.x; });
    // Sweep along x: a corner is dropped when one already kept lies within the tolerance.
    std::size_t kept = start;
    const float toleranceSq = tolerance * tolerance;
    for (std::size_t i = start; i < out.size(); ++i) {
        const Vector3 p = out[i];
        bool duplicate = false;
        for (std::size_t j = kept; j-- > start;) {
            // Kept corners are sorted by x, so the ones before this are farther still.
            if (p.x - out[j].x > tolerance) break;
            if ((out[j] - p).sqrMagnitude() <= toleranceSq) {
                duplicate = true;
                break;
            }
        }
        if (!duplicate) out[kept++] = p;
    }
    out.resize(kept);
}

// Sorts in place and returns how many leading points are valid; the rest are leftovers. Fewer than
// three points come back as they are, repeats included.
int OrderPolygon(std::span<Vector3> points, Vector3 normal, float epsilon) {
    const std::size_t n = points.size();
    if (n < 3) return static_cast<int>(n);
    Vector3 middle;
    for (Vector3 p : points) middle += p;
    middle /= static_cast<float>(n);
    Vector3 u = points[0] - middle;
    u = u - normal * Vector3::Dot(u, normal);
    // The first point may coincide with the middle and give no direction.
    u = u.sqrMagnitude() > 1e-20f ? u.normalized() : AnyPerpendicular(normal);
    const Vector3 v = Vector3::Cross(normal, u);
    ClipScratch& scratch = Scratch();
    scratch.angles.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3 d = points[i] - middle;
        scratch.angles[i] = PseudoAngle(Vector3::Dot(d, u), Vector3::Dot(d, v));
    }
    // Few corners: insertion sort by angle, moving the points along.
    for (std::size_t i = 1; i < n; ++i) {
        const float angle = scratch.angles[i];
        const Vector3 point = points[i];
        std::size_t j = i;
        for (; j > 0 && scratch.angles[j - 1] > angle; --j) {
            scratch.angles[j] = scratch.angles[j - 1];
            points[j] = points[j - 1];
        }
        scratch.angles[j] = angle;
        points[j] = point;
    }
    // Increasing angle about `normal` winds the polygon to face it; make sure, as Cross(b - a, c - a) would say.
    Vector3 area;
    for (std::size_t i = 0; i < n; ++i) area += Vector3::Cross(points[i], points[(i + 1) % n]);
    if (Vector3::Dot(area, normal) < 0) std::reverse(points.begin(), points.end());
    // Drop repeated corners (a corner met by several cut edges).
    const float epsilonSq = std::max(epsilon * epsilon, 1e-14f);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (kept > 0 && (points[i] - points[kept - 1]).sqrMagnitude() <= epsilonSq) continue;
        points[kept++] = points[i];
    }
    while (kept > 1 && (points[kept - 1] - points[0]).sqrMagnitude() <= epsilonSq) --kept;
    return static_cast<int>(kept);
}

// Appends the part with Dot(normal, p) <= offset and returns its corner count, or 0 with `out`
// restored. A square from 0 to 2 cut at x <= 1 keeps two corners and gains two crossings.
// `polygon` must not view `out`, which may reallocate.
int ClipPolygon(std::span<const Vector3> polygon, Vector3 normal, float offset, std::vector<Vector3>& out) {
    const std::size_t start = out.size();
    const std::size_t n = polygon.size();
    for (std::size_t k = 0; k < n; ++k) {
        const Vector3 ph = polygon[k], pn = polygon[(k + 1) % n];
        const float dh = Vector3::Dot(normal, ph) - offset, dn = Vector3::Dot(normal, pn) - offset;
        if (dh <= 0) out.push_back(ph);
        if ((dh < 0 && dn > 0) || (dh > 0 && dn < 0)) out.push_back(ph + (pn - ph) * (dh / (dh - dn)));
    }
    const std::size_t count = out.size() - start;
    if (count < 3) {
        out.resize(start);
        return 0;
    }
    return static_cast<int>(count);
}

float PolygonArea(std::span<const Vector3> polygon) {
    Vector3 sum;
    // Writing i + 1 < size avoids unsigned wraparound for an empty polygon, whose area is then 0.
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
        sum += Vector3::Cross(polygon[i] - polygon[0], polygon[i + 1] - polygon[0]);
    }
    return sum.magnitude() * 0.5f;
}

}  // namespace engine
