/*
 * Turns a convex cell into a coloured triangle mesh: cut sides get the inner colour, and sides of
 * the original volume are painted as wall, plinth, windows or roof when the skin describes a
 * building. For that painting, corners are taken into the unscaled layout frame centred on the
 * building, clipped against the layout's lines there, and mapped back before Polygon writes them.
 * The output pointers are set only while Build runs, and the scratch lists are shared by its
 * helpers, so one mesher handles one cell at a time.
 */
#include "engine/fracture/FragmentMesher.h"

#include <algorithm>
#include <cmath>

#include "engine/fracture/ConvexPolytope.h"

namespace engine {
namespace {

// A face lies on a side of the building's box when it is this close to it (metres of the mesh).
constexpr float kOnSide = 0.05f;

// Component by component; no part of b may be zero, which the lower limit on the layout scale
// ensures.
Vector3 Divide(Vector3 a, Vector3 b) { return {a.x / b.x, a.y / b.y, a.z / b.z}; }

}  // namespace

FragmentSkin FragmentSkin::Plain(Color inner) {
    FragmentSkin skin;
    skin.inner = inner;
    return skin;
}

FragmentSkin FragmentSkin::Building(Vector3 meshSize, Vector3 meshCenter, Vector3 scale, Color inner) {
    FragmentSkin skin;
    skin.kind = Kind::Building;
    skin.inner = inner;
    skin.layout = BuildingLayout::For(meshSize);
    skin.layoutCenter = meshCenter;
    // Signs are dropped and tiny scales raised to 1e-4, because ToLayout divides by these values.
    skin.layoutScale = {std::max(std::fabs(scale.x), 1e-4f), std::max(std::fabs(scale.y), 1e-4f),
                        std::max(std::fabs(scale.z), 1e-4f)};
    return skin;
}

void FragmentMesher::Build(const ConvexPolytope& cell, Vector3 origin, const FragmentSkin& skin,
                           std::vector<MeshVertex>& vertices, std::vector<std::uint32_t>& indices) {
    vertices.clear();
    indices.clear();
    vertices_ = &vertices;
    indices_ = &indices;
    // Subtracted only when Polygon writes vertices, so all clipping still works in the cell's own
    // coordinates.
    origin_ = origin;
    for (const PolytopeFace& face : cell.faces()) {
        if (face.isOuter()) {
            OuterFace(cell.corners(face), face.normal, skin);
        } else {
            Polygon(cell.corners(face), face.normal, skin.inner);
        }
    }
    vertices_ = nullptr;
    indices_ = nullptr;
}

void FragmentMesher::Polygon(std::span<const Vector3> corners, Vector3 normal, Color color) {
    if (corners.size() < 3) return;
    const std::uint32_t packed = PackColor(color);
    // Each polygon adds its own vertices, even where sides meet, because each side needs its own
    // flat normal and colour.
    const auto base = static_cast<std::uint32_t>(vertices_->size());
    for (Vector3 corner : corners) vertices_->push_back({corner - origin_, normal, packed, {}});
    // A fan from the first corner, which is enough for a convex polygon and keeps its winding:
    // five corners give (0,1,2), (0,2,3) and (0,3,4), each raised by base.
    for (std::uint32_t k = 1; k + 1 < corners.size(); ++k) {
        indices_->insert(indices_->end(), {base, base + k, base + k + 1});
    }
}

void FragmentMesher::OuterFace(std::span<const Vector3> corners, Vector3 normal, const FragmentSkin& skin) {
    if (skin.kind == FragmentSkin::Kind::Building) {
        // Both painters return false only before they have written anything, so falling through to
        // the plain wall colour never draws a side twice. Slanted sides, between the two limits,
        // go straight there.
        if (std::fabs(normal.y) < 0.1f && BuildingWall(corners, normal, skin)) return;
        if (std::fabs(normal.y) > 0.9f && BuildingCap(corners, normal, skin)) return;
    }
    Polygon(corners, normal, BuildingLayout::kWall);
}

Vector3 FragmentMesher::ToLayout(Vector3 p, const FragmentSkin& skin) const {
    // The centre is taken off before dividing, so it is in the cell's scaled units. With centre 1
    // and scale 2, x = 7 becomes 3, and FromLayout returns 3 * 2 + 1 = 7.
    return Divide(p - skin.layoutCenter, skin.layoutScale);
}

Vector3 FragmentMesher::FromLayout(Vector3 p, const FragmentSkin& skin) const {
    return Vector3::Scale(p, skin.layoutScale) + skin.layoutCenter;
}

// A piece of a building's wall: darker below the plinth line, with the windows that fall on it standing out.
bool FragmentMesher::BuildingWall(std::span<const Vector3> corners, Vector3 normal, const FragmentSkin& skin) {
    const BuildingLayout& layout = skin.layout;
    const Vector3 half = layout.size * 0.5f;
    layoutCorners_.clear();
    for (Vector3 c : corners) layoutCorners_.push_back(ToLayout(c, skin));
    const BuildingLayout::Side* side = nullptr;
    for (const BuildingLayout::Side& candidate : layout.sides) {
        // A side matches when it faces within about 8 degrees of the normal and the piece lies on
        // its plane. One corner is enough to test, as the piece is flat: with the wall at 5, a
        // corner at 4.97 passes and one at 4.9 does not.
        if (Vector3::Dot(candidate.normal, normal) < 0.99f) continue;
        const float wall = std::fabs(Vector3::Dot(candidate.normal, half));
        if (std::fabs(Vector3::Dot(candidate.normal, layoutCorners_.front()) - wall) < kOnSide) side = &candidate;
    }
    if (!side) return false;

    auto emit = [&](const std::vector<Vector3>& polygon, std::size_t first, std::size_t count, Vector3 lift, Color color) {
        mapped_.clear();
        // The lift is added before mapping back, so it grows with the building's scale.
        for (std::size_t i = first; i < first + count; ++i) mapped_.push_back(FromLayout(polygon[i] + lift, skin));
        Polygon(mapped_, normal, color);
    };
    // Wall above the plinth line, plinth below it.
    const float plinthTop = -half.y + layout.plinth;
    pieceA_.clear();
    if (int n = ClipPolygon(layoutCorners_, {0, -1, 0}, -plinthTop, pieceA_)) emit(pieceA_, 0, static_cast<std::size_t>(n), {}, BuildingLayout::kWall);
    pieceA_.clear();
    if (int n = ClipPolygon(layoutCorners_, {0, 1, 0}, plinthTop, pieceA_)) emit(pieceA_, 0, static_cast<std::size_t>(n), {}, BuildingLayout::kPlinth);

    // Windows: the part of each window rectangle that lies on this piece.
    float lowS = Mathf::Infinity, highS = -Mathf::Infinity, lowY = Mathf::Infinity, highY = -Mathf::Infinity;
    for (Vector3 q : layoutCorners_) {
        // Position along the wall, measured from the side's origin as the window starts are. The
        // extents found here let most windows be skipped without clipping.
        const float s = Vector3::Dot(q - side->origin, side->along);
        lowS = std::min(lowS, s);
        highS = std::max(highS, s);
        lowY = std::min(lowY, q.y);
        highY = std::max(highY, q.y);
    }
    // The clip planes measure from the layout's centre, not from the side's origin, so this is
    // added to s0 and s1 below.
    const float originS = Vector3::Dot(side->origin, side->along);
    // The wall behind the glass is drawn too; without this lift the two would lie in one plane and
    // flicker.
    const Vector3 lift = side->normal * BuildingLayout::kWindowOut;
    for (int floor = 0; floor < layout.storeys; ++floor) {
        const float y0 = layout.WindowBottom(floor), y1 = y0 + layout.windowHeight;
        if (y1 <= lowY || y0 >= highY) continue;
        for (int column = 0; column < side->columns; ++column) {
            const float s0 = layout.WindowStart(*side, column), s1 = s0 + side->windowWidth;
            if (s1 <= lowS || s0 >= highS) continue;
            // Four cuts: below the top, above the bottom, and between the two ends along the side.
            pieceA_.clear();
            // The two buffers take turns, since ClipPolygon appends to its output while reading
            // its input. Once a cut leaves nothing, n stays 0 and the remaining cuts are skipped.
            int n = ClipPolygon(layoutCorners_, {0, 1, 0}, y1, pieceA_);
            pieceB_.clear();
            if (n) n = ClipPolygon(std::span(pieceA_.data(), static_cast<std::size_t>(n)), {0, -1, 0}, -y0, pieceB_);
            pieceA_.clear();
            if (n) n = ClipPolygon(std::span(pieceB_.data(), static_cast<std::size_t>(n)), side->along, originS + s1, pieceA_);
            pieceB_.clear();
            if (n) n = ClipPolygon(std::span(pieceA_.data(), static_cast<std::size_t>(n)), -side->along, -(originS + s0), pieceB_);
            if (n) emit(pieceB_, 0, static_cast<std::size_t>(n), lift, BuildingLayout::GlassColor(floor, column));
        }
    }
    return true;
}

// The roof (its rim lighter, the middle darker) and the underside (plinth shade).
bool FragmentMesher::BuildingCap(std::span<const Vector3> corners, Vector3 normal, const FragmentSkin& skin) {
    const BuildingLayout& layout = skin.layout;
    const Vector3 half = layout.size * 0.5f;
    layoutCorners_.clear();
    for (Vector3 c : corners) layoutCorners_.push_back(ToLayout(c, skin));
    if (normal.y < 0) {
        // A level side away from the building's top or bottom is not part of the cap and is left
        // to the plain wall colour.
        if (std::fabs(layoutCorners_.front().y + half.y) > kOnSide) return false;
        Polygon(corners, normal, BuildingLayout::kPlinth);
        return true;
    }
    if (std::fabs(layoutCorners_.front().y - half.y) > kOnSide) return false;
    // The whole piece is drawn in the rim colour first; the middle is then laid over it, so the
    // rim needs no cutting of its own.
    Polygon(corners, normal, BuildingLayout::kRim);
    const float t = layout.rimThickness;
    pieceA_.clear();
    // Cuts the piece to the roof less its rim: with half sizes 5 and 4 and a rim of 0.5, |x| stays
    // within 4.5 and |z| within 3.5. A rim wider than half the roof leaves nothing, and the piece
    // stays all rim.
    int n = ClipPolygon(layoutCorners_, {1, 0, 0}, half.x - t, pieceA_);
    pieceB_.clear();
    if (n) n = ClipPolygon(std::span(pieceA_.data(), static_cast<std::size_t>(n)), {-1, 0, 0}, half.x - t, pieceB_);
    pieceA_.clear();
    if (n) n = ClipPolygon(std::span(pieceB_.data(), static_cast<std::size_t>(n)), {0, 0, 1}, half.z - t, pieceA_);
    pieceB_.clear();
    if (n) n = ClipPolygon(std::span(pieceA_.data(), static_cast<std::size_t>(n)), {0, 0, -1}, half.z - t, pieceB_);
    if (n) {
        mapped_.clear();
        // Raised by 0.02 in layout units, so that the middle does not share a plane with the rim
        // colour beneath it.
        for (int i = 0; i < n; ++i) mapped_.push_back(FromLayout(pieceB_[static_cast<std::size_t>(i)] + Vector3{0, 0.02f, 0}, skin));
        Polygon(mapped_, normal, BuildingLayout::kRoof);
    }
    return true;
}

}  // namespace engine
