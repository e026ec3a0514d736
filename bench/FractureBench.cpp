// Fracture costs.
//
//   BM_Shatter/<cells>   the Voronoi cells of a 10 x 30 x 10 box (seeds biased towards a hit on its side)
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/fracture/ConvexPolytope.h"
#include "engine/fracture/VoronoiShatter.h"

namespace {

using namespace engine;

void BM_Shatter(benchmark::State& state) {
    ConvexPolytope volume;
    volume.MakeBox({-5, 0, -5}, {5, 30, 5});
    VoronoiShatter shatter;
    std::vector<ConvexPolytope> cells;
    std::vector<Vector3> seeds;
    RandomGenerator rng(11);
    for (auto _ : state) {
        seeds.clear();
        VoronoiShatter::ScatterSeeds(volume, static_cast<int>(state.range(0)), {5, 3, 0}, 0.6f, rng, seeds);
        shatter.Shatter(volume, seeds, cells);
        benchmark::DoNotOptimize(cells.data());
    }
}
BENCHMARK(BM_Shatter)->Arg(16)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond);

}  // namespace
