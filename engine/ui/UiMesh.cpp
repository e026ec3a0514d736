/*
 * Turns UI rectangles into coloured, textured triangles in screen pixels. AddQuad and AddSliced
 * work in the element's own space: AddClippedQuad cuts each rectangle to the fill, then
 * EmitPolygon projects the corners through UiSpace and splits the result into triangles.
 * AddScreenQuad has its corners placed already and goes straight to Append, where all triangles
 * end up and are grouped by texture. Batches store bare texture pointers, so the owners kept by
 * Hold must last as long as the batches do; Clear drops both together.
 */
#include "engine/ui/UiMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

struct HalfPlane {
    Vector2 normal;  // keeps the points p with dot(normal, p) <= limit
    float limit;
};

Vector2 Direction(float degrees) {
    return {std::cos(degrees * Mathf::Deg2Rad), std::sin(degrees * Mathf::Deg2Rad)};
}

// Points to the left of a ray from `centre` along `d` (counter-clockwise side).
HalfPlane LeftOf(Vector2 centre, Vector2 d) {
    // The normal is d turned a quarter clockwise: for d (1, 0) it is (0, -1), which keeps the
    // points at or above the centre.
    Vector2 n{d.y, -d.x};
    return {n, Vector2::Dot(n, centre)};
}

// The convex pieces (at most a quarter turn each) a fill keeps, as pairs of half-planes; empty for "keep all".
std::vector<std::vector<HalfPlane>> FillPieces(const FillClip& clip) {
    std::vector<std::vector<HalfPlane>> pieces;
    const Rect& r = clip.rect;
    const float amount = Mathf::Clamp01(clip.amount);
    switch (clip.method) {
        case FillMethod::None:
            break;
        case FillMethod::Horizontal: {
            // On a rectangle from x 0 to 200 with amount 0.25, origin 0 keeps x <= 50; origin 1
            // puts the edge at 150 and, with both signs turned, keeps x >= 150.
            const float edge = clip.origin == 1 ? r.xMax() - amount * r.width : r.xMin() + amount * r.width;
            pieces.push_back({clip.origin == 1 ? HalfPlane{{-1, 0}, -edge} : HalfPlane{{1, 0}, edge}});
            break;
        }
        case FillMethod::Vertical: {
            const float edge = clip.origin == 1 ? r.yMax() - amount * r.height : r.yMin() + amount * r.height;
            pieces.push_back({clip.origin == 1 ? HalfPlane{{0, -1}, -edge} : HalfPlane{{0, 1}, edge}});
            break;
        }
        case FillMethod::Radial360: {
            static constexpr float kStart[] = {-90, 0, 90, 180};
            const float start = kStart[std::clamp(clip.origin, 0, 3)];
            // From the top (origin 2), clockwise, amount 0.25 gives start 90, sweep 90 and from 0,
            // so the upper right quarter stays.
            const float sweep = amount * 360.0f;
            // In counter-clockwise terms the kept sector runs from `from` to `from + sweep`.
            const float from = clip.clockwise ? start - sweep : start;
            const Vector2 centre = r.center();
            // Two half-planes meet in a wedge only below a half turn, so the sweep goes in
            // quarters: 225 degrees become 90, 90 and 45. The small slack stops rounding from
            // adding a sliver.
            for (float a = 0; a < sweep - 1e-4f; a += 90.0f) {
                const float a0 = from + a, a1 = from + std::min(sweep, a + 90.0f);
                HalfPlane afterStart = LeftOf(centre, Direction(a0));
                HalfPlane beforeEnd = LeftOf(centre, Direction(a1));
                beforeEnd.normal = -beforeEnd.normal;
                beforeEnd.limit = -beforeEnd.limit;
                pieces.push_back({afterStart, beforeEnd});
            }
            break;
        }
    }
    return pieces;
}

}  // namespace

void UiMesh::Clear() {
    vertices_.clear();
    batches_.clear();
    held_.clear();
}

void UiMesh::Hold(std::shared_ptr<Texture> texture) {
    if (texture && (held_.empty() || held_.back() != texture)) held_.push_back(std::move(texture));
}

void UiMesh::AppendMesh(const UiMesh& other) {
    for (const Batch& batch : other.batches_) Append(other.vertices_.data() + batch.first, batch.count, batch.texture);
    for (const auto& texture : other.held_) Hold(texture);
}

void UiMesh::Append(const OverlayVertex* vertices, int count, const Texture* texture) {
    if (count <= 0) return;
    // Only the last batch can grow: textures A, B, A make three batches, since joining the two A
    // runs would change the drawing order.
    if (batches_.empty() || batches_.back().texture != texture) {
        batches_.push_back({texture, static_cast<int>(vertices_.size()), 0});
    }
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    batches_.back().count += count;
}

void UiMesh::EmitPolygon(const UiSpace& space, const std::vector<Corner>& polygon, const Texture* texture,
                         std::uint32_t color) {
    if (polygon.size() < 3) return;
    OverlayVertex fan[3];
    Vector2 screen[64];
    const std::size_t n = std::min<std::size_t>(polygon.size(), 64);
    for (std::size_t i = 0; i < n; ++i) {
        // One corner that cannot be projected drops the whole polygon; nothing has been appended
        // yet at this point.
        if (!space.ToScreen(polygon[i].local, screen[i])) return;
        // Rounding comes after clipping, so fill edges land on whole pixels too, and rectangles
        // with a common edge round it alike.
        if (space.pixelAligned) screen[i] = {std::round(screen[i].x), std::round(screen[i].y)};
    }
    // The fan from corner 0 (0-1-2, then 0-2-3) is right only for convex polygons, which a
    // rectangle cut by half-planes stays.
    for (std::size_t i = 1; i + 1 < n; ++i) {
        fan[0] = {screen[0], polygon[0].uv, color};
        fan[1] = {screen[i], polygon[i].uv, color};
        fan[2] = {screen[i + 1], polygon[i + 1].uv, color};
        Append(fan, 3, texture);
    }
}

void UiMesh::AddClippedQuad(const UiSpace& space, const Rect& local, Vector2 uvMin, Vector2 uvMax,
                            const Texture* texture, std::uint32_t color, const FillClip* clip) {
    if (local.width <= 0 || local.height <= 0) return;
    std::vector<Corner> quad = {{{local.xMin(), local.yMin()}, {uvMin.x, uvMin.y}},
                                {{local.xMax(), local.yMin()}, {uvMax.x, uvMin.y}},
                                {{local.xMax(), local.yMax()}, {uvMax.x, uvMax.y}},
                                {{local.xMin(), local.yMax()}, {uvMin.x, uvMax.y}}};
    if (!clip || clip->method == FillMethod::None || clip->amount >= 1.0f) {
        EmitPolygon(space, quad, texture, color);
        return;
    }
    if (clip->amount <= 0) return;
    for (const std::vector<HalfPlane>& piece : FillPieces(*clip)) {
        scratch_ = quad;
        for (const HalfPlane& plane : piece) {
            // One pass of polygon clipping against the half-plane; texture coordinates follow linearly.
            scratchOut_.clear();
            for (std::size_t i = 0; i < scratch_.size(); ++i) {
                const Corner& a = scratch_[i];
                const Corner& b = scratch_[(i + 1) % scratch_.size()];
                const float da = Vector2::Dot(plane.normal, a.local) - plane.limit;
                const float db = Vector2::Dot(plane.normal, b.local) - plane.limit;
                if (da <= 0) scratchOut_.push_back(a);
                if ((da <= 0) != (db <= 0)) {
                    // The two corners lie on opposite sides, so the divisor is not zero: da -30
                    // and db 10 give t 0.75, three quarters of the way to b.
                    const float t = da / (da - db);
                    scratchOut_.push_back({Vector2::LerpUnclamped(a.local, b.local, t), Vector2::LerpUnclamped(a.uv, b.uv, t)});
                }
            }
            std::swap(scratch_, scratchOut_);
            if (scratch_.size() < 3) break;
        }
        EmitPolygon(space, scratch_, texture, color);
    }
}

void UiMesh::AddQuad(const UiSpace& space, const Rect& local, const UiSource& source, Vector2 uvMin, Vector2 uvMax,
                     Color color, const FillClip* clip) {
    if (color.a <= 0) return;
    Hold(source.keepAlive);
    AddClippedQuad(space, local, uvMin, uvMax, source.texture, PackColor(color), clip);
}

// Builds a grid of nine cells from four x and four y lines. Each cell is clipped against the same
// clip->rect, so a fill edge runs on unbroken from cell to cell.
void UiMesh::AddSliced(const UiSpace& space, const Rect& local, const UiSource& source, Vector4 border,
                       Vector4 borderTexels, Color color, const FillClip* clip) {
    if (color.a <= 0 || local.width <= 0 || local.height <= 0) return;
    Hold(source.keepAlive);
    // Borders wider than the rectangle shrink together, as a nine-slice does.
    const float kx = std::min(1.0f, local.width / std::max(border.x + border.z, 1e-6f));
    const float ky = std::min(1.0f, local.height / std::max(border.y + border.w, 1e-6f));
    const float xs[4] = {local.xMin(), local.xMin() + border.x * kx, local.xMax() - border.z * kx, local.xMax()};
    const float ys[4] = {local.yMin(), local.yMin() + border.y * ky, local.yMax() - border.w * ky, local.yMax()};
    const Vector2 texel{(source.uvMax.x - source.uvMin.x) / std::max(source.texels.x, 1.0f),
                        (source.uvMax.y - source.uvMin.y) / std::max(source.texels.y, 1.0f)};
    // The texel borders are not scaled by kx or ky, so a shrunken corner still shows its whole
    // part of the source.
    const float us[4] = {source.uvMin.x, source.uvMin.x + borderTexels.x * texel.x,
                         source.uvMax.x - borderTexels.z * texel.x, source.uvMax.x};
    const float vs[4] = {source.uvMin.y, source.uvMin.y + borderTexels.y * texel.y,
                         source.uvMax.y - borderTexels.w * texel.y, source.uvMax.y};
    const std::uint32_t packed = PackColor(color);
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            AddClippedQuad(space, cell, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, source.texture, packed, clip);
        }
    }
}

// Corners are taken as they come, without rounding or clipping. Nothing is held here, so the
// caller must keep the texture alive, for example through Hold, for as long as the batch is used.
void UiMesh::AddScreenQuad(const Vector2 corners[4], Vector2 uvMin, Vector2 uvMax, const Texture* texture,
                           Color color) {
    if (color.a <= 0) return;
    const std::uint32_t c = PackColor(color);
    const OverlayVertex quad[6] = {{corners[0], {uvMin.x, uvMin.y}, c}, {corners[1], {uvMax.x, uvMin.y}, c},
                                   {corners[2], {uvMax.x, uvMax.y}, c}, {corners[0], {uvMin.x, uvMin.y}, c},
                                   {corners[2], {uvMax.x, uvMax.y}, c}, {corners[3], {uvMin.x, uvMax.y}, c}};
    Append(quad, 6, texture);
}

}  // namespace engine
