/*
 * Fills its object with randomly shaped rubble when it awakes. Awake seeds one generator and
 * passes it by reference through placement, colouring and MakeChunk, so the order of the draws
 * decides the whole heap: adding or moving a single draw changes every later chunk. The fields are
 * read during Awake, so values set afterwards leave the chunks already made as they are.
 */
#include "engine/render/HullField.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

REFLECT_COMPONENT(HullField, "HullField") {
    type.Field("count", &HullField::count)
        .Field("area", &HullField::area)
        .Field("hullSize", &HullField::hullSize)
        .Field("seed", &HullField::seed)
        .Field("color", &HullField::color);
}

namespace {
// A xorshift generator. The state must not be zero, since shifts and xors of zero give zero for
// ever.
struct Rng {
    std::uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dropping 8 bits leaves 24, which a float holds exactly, and dividing by 2^24 keeps the
        // result in [0, 1).
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

// An icosahedron with its corners pushed in and out: twenty flat faces, like a chunk of broken concrete.
std::shared_ptr<Mesh> MakeChunk(Rng& rng, float size, Color outer, Color inner) {
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    Vector3 corners[12] = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                           {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    // Drawn once per chunk, so all its corners are squashed alike.
    const Vector3 stretch{rng.Range(0.6f, 1.3f), rng.Range(0.5f, 1.1f), rng.Range(0.6f, 1.3f)};
    for (Vector3& c : corners) {
        // Jittered per corner, not per face, so neighbouring faces still meet without gaps. With
        // size 1.2 the radius runs from 0.45 to 0.66 before the stretch.
        c = c.normalized() * (size * 0.5f * rng.Range(0.75f, 1.1f));
        c = Vector3::Scale(c, stretch);
    }
    const std::uint32_t faces[20][3] = {{0, 11, 5}, {0, 5, 1}, {0, 1, 7}, {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                                        {11, 10, 2}, {10, 7, 6}, {7, 1, 8}, {3, 9, 4}, {3, 4, 2}, {3, 2, 6}, {3, 6, 8},
                                        {3, 8, 9}, {4, 9, 5}, {2, 4, 11}, {6, 2, 10}, {8, 6, 7}, {9, 8, 1}};
    MeshData data;
    for (const auto& face : faces) {
        // A few faces show the darker inside, as freshly broken surfaces do.
        const Color tone = rng.Next() < 0.3f ? inner : outer;
        for (int k = 2; k >= 0; --k) {  // listed anticlockwise from outside; the renderer wants clockwise
            data.positions.push_back(corners[face[k]]);
            data.colors.push_back(tone);
        }
    }
    return Mesh::Create(data, "chunk");
}
}  // namespace

void HullField::Awake() {
    // The cast makes the multiplication wrap instead of overflowing a signed int, and `| 1u` keeps
    // the state from zero: seed 0 starts at 1.
    Rng rng{static_cast<std::uint32_t>(seed) * 2654435761u | 1u};
    World& world = World::Current();
    const Color inner{0.55f, 0.53f, 0.5f, 0};
    for (int i = 0; i < count; ++i) {
        GameObject& chunk = world.CreateObject("Chunk", &transform());
        // Centred in x and z but rising from the object's own height: an area of 40, 4, 40 gives
        // -20 to 20 across and 0 to 4 up.
        chunk.transform().SetLocalPosition({rng.Range(-0.5f, 0.5f) * area.x, rng.Range(0, 1) * area.y, rng.Range(-0.5f, 0.5f) * area.z});
        chunk.transform().SetLocalEulerAngles({rng.Range(0, 360), rng.Range(0, 360), rng.Range(0, 360)});
        auto& renderer = chunk.AddComponent<MeshRenderer>();
        const float shade = rng.Range(0.85f, 1.05f);
        renderer.material().color = Color{color.r * shade, color.g * shade, color.b * shade, 1};
        renderer.SetMesh(MakeChunk(rng, hullSize * rng.Range(0.6f, 1.4f), Color{1, 1, 1, 1}, inner));
    }
}

}  // namespace engine
