#pragma once
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/fracture/ConvexPolytope.h"

namespace engine {

class RandomGenerator;

// Breaks a convex volume into the Voronoi cells of seed points: each cell is the volume cut by the half-way
// planes towards the nearer seeds. Cut sides carry the neighbouring seed's index as their tag, so that the
// cells' contacts are known without searching. Keeps its buffers between calls.
class VoronoiShatter {
public:
    // Fills `cells` (resized to the seed count) with one cell per seed; a seed whose cell comes out empty
    // (a repeated seed, or one outside the volume) gives an empty polytope.
    void Shatter(const ConvexPolytope& volume, std::span<const Vector3> seeds, std::vector<ConvexPolytope>& cells);

    // `count` seeds inside the volume: a share `hitBias` (0..1) of them gathered round `hit` (smaller pieces near
    // the impact, larger ones away from it), the rest spread evenly. Appended to `seeds`.
    static void ScatterSeeds(const ConvexPolytope& volume, int count, Vector3 hit, float hitBias, RandomGenerator& rng,
                             std::vector<Vector3>& seeds);
    // Seeds on a grid of `cells` along x, y and z over the volume's bounds, each moved at random by up to
    // `jitter` (0..0.5) of its grid cell: blocks of masonry in storeys and columns. Seeds falling outside the
    // volume are left out. Appended to `seeds`.
    static void GridSeeds(const ConvexPolytope& volume, int cellsX, int cellsY, int cellsZ, float jitter,
                          RandomGenerator& rng, std::vector<Vector3>& seeds);

private:
    ConvexPolytope work_[2];
    std::vector<std::pair<float, int>> order_;
};

}  // namespace engine
