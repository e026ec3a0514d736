/*
 * Places seed points inside a convex volume and cuts the volume into one convex cell per seed.
 * ScatterSeeds and GridSeeds only append points, drawing from the caller's generator, so the same
 * generator state and arguments give the same seeds. Shatter then takes the points and clips the
 * volume against one neighbour after another, nearest first. It works in buffers owned by the
 * object, so one instance serves one call at a time.
 */
#include "engine/fracture/VoronoiShatter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace engine {

// `cells[i]` belongs to `seeds[i]`, and empty cells keep their place so that the neighbour tags
// stay valid as indices. `volume` must not be an element of `cells`, which is resized and
// overwritten while the volume is still being read.
void VoronoiShatter::Shatter(const ConvexPolytope& volume, std::span<const Vector3> seeds,
                             std::vector<ConvexPolytope>& cells) {
    cells.resize(seeds.size());
    const Bounds box = volume.bounds();
    const float size = std::max({box.size().x, box.size().y, box.size().z, 1e-3f});
    // Tolerances follow the size of the volume: for a longest side of 10, epsilon is 0.00002 and
    // seeds within 0.0001 count as one point.
    const float epsilon = size * 2e-6f;
    const float coincident = size * 1e-5f;
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        const Vector3 seed = seeds[i];
        ConvexPolytope& out = cells[i];
        if (!volume.Contains(seed, -epsilon)) {
            out.Clear();
            continue;
        }
        // Neighbours nearest first: once half the distance to the next one is beyond the cell's farthest
        // corner, no later plane can cut it.
        order_.clear();
        for (std::size_t j = 0; j < seeds.size(); ++j) {
            if (j != i) order_.push_back({(seeds[j] - seed).sqrMagnitude(), static_cast<int>(j)});
        }
        std::sort(order_.begin(), order_.end());
        // `current` is the cell so far and `spare` the work buffer it does not occupy, so a clip
        // never writes over its own input.
        const ConvexPolytope* current = &volume;
        int spare = 0;
        float reachSq = volume.MaxDistanceSq(seed);
        bool empty = false;
        for (const auto& [distanceSq, j] : order_) {
            // The cutting plane lies half-way, hence a quarter of the squared distance: a seed 10
            // away cuts at 5, and 25 exceeds the 16 of a cell reaching 4, so the loop ends.
            if (distanceSq * 0.25f > reachSq) break;
            // This also keeps the division by the distance below away from zero. If seeds 2 and 5
            // coincide, cell 5 comes out empty and cell 2 ignores seed 5.
            if (distanceSq <= coincident * coincident) {
                // The same point twice: the later seed gives its share to the earlier one.
                if (static_cast<std::size_t>(j) < i) {
                    empty = true;
                    break;
                }
                continue;
            }
            const Vector3 other = seeds[static_cast<std::size_t>(j)];
            const float distance = std::sqrt(distanceSq);
            const Vector3 normal = (other - seed) / distance;
            // The plane passes through the midpoint: seeds at x 0 and x 4 give the normal +x and
            // offset 2.
            const float offset = Vector3::Dot(normal, (seed + other) * 0.5f);
            ConvexPolytope& target = work_[spare];
            const auto result = current->Clip(normal, offset, j, epsilon, target);
            // The cell stays where it was and the same spare buffer is used for the next
            // neighbour.
            if (result == ConvexPolytope::ClipResult::Unchanged) continue;
            if (result == ConvexPolytope::ClipResult::Empty) {
                empty = true;
                break;
            }
            current = &target;
            spare ^= 1;
            // The cell has shrunk, so a smaller reach can end the search sooner.
            reachSq = current->MaxDistanceSq(seed);
        }
        if (empty) {
            out.Clear();
        } else {
            // A copy is needed because the work buffers are used again for the next seed.
            out = *current;
        }
    }
}

// Seeds near the hit come first in the output, then the even ones. Every k appends a seed, so a
// volume that isn't empty gains exactly `count`.
void VoronoiShatter::ScatterSeeds(const ConvexPolytope& volume, int count, Vector3 hit, float hitBias,
                                  RandomGenerator& rng, std::vector<Vector3>& seeds) {
    if (count <= 0 || volume.empty()) return;
    const Bounds box = volume.bounds();
    const Vector3 lo = box.min(), size = box.size();
    const float extent = std::max({size.x, size.y, size.z});
    const float margin = extent * 1e-4f;
    // A count of 10 with a bias of 0.6 gives 6 seeds near the hit and 4 spread evenly.
    const int nearHit = static_cast<int>(std::lround(static_cast<float>(count) * Mathf::Clamp01(hitBias)));
    // Draws points in the box until one lies inside the volume. The centroid after 64 misses
    // bounds the work, but if it is returned twice, Shatter leaves the later cell empty.
    auto uniform = [&]() {
        for (int attempt = 0; attempt < 64; ++attempt) {
            Vector3 p{lo.x + size.x * rng.NextFloat(), lo.y + size.y * rng.NextFloat(), lo.z + size.z * rng.NextFloat()};
            if (volume.Contains(p, margin)) return p;
        }
        return volume.Centroid();
    };
    // The hit, pulled inside: seeds gather round the point of the volume nearest to it.
    Vector3 centre = volume.Centroid();
    Vector3 focus = Vector3::Max(box.min(), Vector3::Min(hit, box.max()));
    // Each step covers 35% of the way left to the centroid, so after eight about 3% of the
    // distance remains.
    for (int step = 0; step < 8 && !volume.Contains(focus, margin); ++step) focus = Vector3::Lerp(focus, centre, 0.35f);
    if (!volume.Contains(focus, margin)) focus = centre;
    const float spread = extent * 0.45f;
    // The even share is stratified: one seed in each block of a grid over the volume (blocks picked at random
    // when there are more than seeds), so that pieces away from the hit are chunks rather than long slivers.
    const int even = count - nearHit;
    thread_local std::vector<Vector3> strata;
    strata.clear();
    if (even > 0) {
        // The block's edge is that of a cube holding one seed's share: a 4 by 2 by 2 box for 2
        // seeds gives an edge of 2 and a 2 by 1 by 1 grid. The lower limit keeps a flat box from
        // giving a zero edge.
        const float block = std::cbrt(std::max(size.x * size.y * size.z, 1e-9f) / static_cast<float>(even));
        const int nx = std::max(1, static_cast<int>(std::lround(size.x / block)));
        const int ny = std::max(1, static_cast<int>(std::lround(size.y / block)));
        const int nz = std::max(1, static_cast<int>(std::lround(size.z / block)));
        const Vector3 cell{size.x / static_cast<float>(nx), size.y / static_cast<float>(ny), size.z / static_cast<float>(nz)};
        for (int y = 0; y < ny; ++y) {
            for (int z = 0; z < nz; ++z) {
                for (int x = 0; x < nx; ++x) {
                    // Staying in the middle 80% of the block keeps seeds of neighbouring blocks
                    // from nearly meeting.
                    const Vector3 p{lo.x + cell.x * (static_cast<float>(x) + 0.1f + 0.8f * rng.NextFloat()),
                                    lo.y + cell.y * (static_cast<float>(y) + 0.1f + 0.8f * rng.NextFloat()),
                                    lo.z + cell.z * (static_cast<float>(z) + 0.1f + 0.8f * rng.NextFloat())};
                    if (volume.Contains(p, margin)) strata.push_back(p);
                }
            }
        }
        // A random choice of `even` of them (Fisher-Yates on the front).
        for (std::size_t i = 0; i < strata.size() && i < static_cast<std::size_t>(even); ++i) {
            const std::size_t j = i + static_cast<std::size_t>(rng.NextFloat() * static_cast<float>(strata.size() - i));
            // The limit guards against the float product rounding up to one past the end.
            std::swap(strata[i], strata[std::min(j, strata.size() - 1)]);
        }
    }
    std::size_t nextStratum = 0;
    for (int k = 0; k < count; ++k) {
        Vector3 p;
        bool placed = false;
        if (k < nearHit) {
            for (int attempt = 0; attempt < 16 && !placed; ++attempt) {
                // Distance grows with the square of a uniform number: dense at the hit, thinning out.
                Vector3 direction{rng.NextFloat() * 2 - 1, rng.NextFloat() * 2 - 1, rng.NextFloat() * 2 - 1};
                // Dropping points outside the unit ball keeps the cube's corners from being
                // favoured, and very short vectors would normalise badly. A dropped draw still
                // uses up an attempt.
                if (direction.sqrMagnitude() < 1e-4f || direction.sqrMagnitude() > 1) continue;
                const float u = rng.NextFloat();
                p = focus + direction.normalized() * (spread * u * u);
                placed = volume.Contains(p, margin);
            }
        } else if (nextStratum < strata.size()) {
            p = strata[nextStratum++];
            placed = true;
        }
        // Reached when the tries near the hit run out, or when fewer blocks than wanted had their
        // point inside the volume.
        if (!placed) p = uniform();
        seeds.push_back(p);
    }
}

// Walks the grid storey by storey from the bottom. Points outside are not replaced, so fewer seeds
// than grid cells, even none, may be added.
void VoronoiShatter::GridSeeds(const ConvexPolytope& volume, int cellsX, int cellsY, int cellsZ, float jitter,
                               RandomGenerator& rng, std::vector<Vector3>& seeds) {
    if (volume.empty()) return;
    cellsX = std::max(1, cellsX);
    cellsY = std::max(1, cellsY);
    cellsZ = std::max(1, cellsZ);
    // At 0.5 a seed can just reach the edge of its own grid cell, so it does not cross into the
    // next.
    jitter = Mathf::Clamp(jitter, 0.0f, 0.5f);
    const Bounds box = volume.bounds();
    const Vector3 lo = box.min();
    const Vector3 cell{box.size().x / static_cast<float>(cellsX), box.size().y / static_cast<float>(cellsY),
                       box.size().z / static_cast<float>(cellsZ)};
    const float margin = std::max({cell.x, cell.y, cell.z}) * 1e-4f;
    for (int y = 0; y < cellsY; ++y) {
        for (int z = 0; z < cellsZ; ++z) {
            for (int x = 0; x < cellsX; ++x) {
                // Gives a share of the cell between -jitter and +jitter. With 0.4, a seed moves up
                // to 0.4 of a cell in plan but 0.14 in height.
                auto wobble = [&] { return (rng.NextFloat() * 2 - 1) * jitter; };
                // Storeys keep level floors: height jitters less than the plan.
                Vector3 p{lo.x + cell.x * (static_cast<float>(x) + 0.5f + wobble()),
                          lo.y + cell.y * (static_cast<float>(y) + 0.5f + wobble() * 0.35f),
                          lo.z + cell.z * (static_cast<float>(z) + 0.5f + wobble())};
                if (volume.Contains(p, margin)) seeds.push_back(p);
            }
        }
    }
}

}  // namespace engine
