// Costs of the renderer's CPU side that the game pays at run time: making fragment meshes and procedural
// buildings. Drawing itself is measured with the FragmentBench scene's --report (draw_calls_mean).
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/render/Mesh.h"
#include "engine/render/MeshLibrary.h"

namespace {

engine::MeshData HullLikeData(int seed) {
    // A fragment-sized polyhedron of 20 triangles, as a Voronoi cell roughly is.
    engine::MeshData data;
    for (int i = 0; i < 20; ++i) {
        const float a = static_cast<float>(i + seed) * 0.7f, b = static_cast<float>(i) * 1.3f;
        data.positions.push_back({std::cos(a), std::sin(b), std::sin(a)});
        data.positions.push_back({std::cos(a + 0.5f), std::sin(b + 0.4f), std::sin(a + 0.5f)});
        data.positions.push_back({std::cos(a + 1.0f), std::sin(b + 0.8f), std::sin(a + 1.0f)});
    }
    return data;
}

void BM_CreateAndDropFragmentMesh(benchmark::State& state) {
    engine::MeshData data = HullLikeData(3);
    for (auto _ : state) {
        auto mesh = engine::Mesh::Create(data);
        benchmark::DoNotOptimize(mesh.get());
    }
    engine::Mesh::TakeReleased();
}
BENCHMARK(BM_CreateAndDropFragmentMesh);

void BM_ProceduralBuilding(benchmark::State& state) {
    for (auto _ : state) {
        auto mesh = engine::procedural::Building({8, 18, 9});
        benchmark::DoNotOptimize(mesh.get());
    }
    engine::Mesh::TakeReleased();
}
BENCHMARK(BM_ProceduralBuilding);

}  // namespace
