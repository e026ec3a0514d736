/*
 * Checks mesh data on its way to the renderer: building and validating meshes, reporting dropped
 * ones, the procedural shapes, and the allocator that hands out ranges of storage. The helpers
 * compute a triangle's centre and normal from the index list, and the winding check combines them.
 * The list of released mesh ids is shared by the whole process, so a test that reads it must empty
 * it first.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/render/Mesh.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/RangeAllocator.h"

using namespace engine;

namespace {

Vector3 FaceCentre(const Mesh& mesh, std::size_t triangle) {
    const auto& v = mesh.vertices();
    const auto& i = mesh.indices();
    return (v[i[triangle * 3]].position + v[i[triangle * 3 + 1]].position + v[i[triangle * 3 + 2]].position) / 3.0f;
}

// The cross product is left unnormalised. It points to the side from which the corners run
// clockwise, and is zero for a triangle without area.
Vector3 FaceNormal(const Mesh& mesh, std::size_t triangle) {
    const auto& v = mesh.vertices();
    const auto& i = mesh.indices();
    Vector3 a = v[i[triangle * 3]].position, b = v[i[triangle * 3 + 1]].position, c = v[i[triangle * 3 + 2]].position;
    return Vector3::Cross(b - a, c - a);
}

}  // namespace

TEST(MeshTest, RunTimeMeshesAreCheckedAndFlatShadedWhenNoNormalsAreGiven) {
    MeshData quad;
    quad.positions = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    quad.indices = {0, 1, 2, 0, 2, 3};
    auto mesh = Mesh::Create(quad);
    // Corners are split per face and carry the face's normal (towards -z for this clockwise quad).
    ASSERT_EQ(mesh->vertices().size(), 6u);
    for (const MeshVertex& v : mesh->vertices()) EXPECT_EQ(v.normal, Vector3(0, 0, -1));
    EXPECT_EQ(mesh->bounds().min(), Vector3(0, 0, 0));
    EXPECT_EQ(mesh->bounds().max(), Vector3(1, 1, 0));

    struct Bad {
        const char* what;
        MeshData data;
    };
    // Each entry breaks one rule. The lists are positions, normals, colours, one left empty here,
    // and indices.
    const Bad bad[] = {
        {"index out of range", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {}, {}, {0, 1, 3}}},
        {"indices not in threes", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {}, {}, {0, 1}}},
        {"positions not in threes", {{{0, 0, 0}, {1, 0, 0}}, {}, {}, {}, {}}},
        {"fewer colours than positions", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {Color::white()}, {}, {}}},
        {"fewer normals than positions", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}}, {}, {}, {}}},
    };
    for (const Bad& entry : bad) EXPECT_THROW(Mesh::Create(entry.data), std::invalid_argument) << entry.what;
}

TEST(MeshTest, DroppedMeshesAreReportedOnceSoTheRendererCanFreeTheirStorage) {
    // Throws away ids left by meshes that earlier tests dropped, which would spoil the exact
    // comparison below.
    Mesh::TakeReleased();
    std::uint64_t id = 0;
    {
        MeshData tri;
        // Without indices the positions are taken three at a time, so this is one triangle.
        tri.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
        auto mesh = Mesh::Create(tri);
        // The id is copied out because the mesh dies at the end of this block.
        id = mesh->id();
    }
    EXPECT_EQ(Mesh::TakeReleased(), std::vector<std::uint64_t>{id});
    EXPECT_TRUE(Mesh::TakeReleased().empty());
}

// Every procedural mesh fills the box it is asked for, and the convex ones face outwards everywhere (a face
// wound the wrong way would be culled and show a hole).
TEST(MeshTest, ProceduralMeshesFillTheirSizeAndFaceOutwards) {
    const Vector3 size{2, 3, 4};
    const std::vector<std::string> convex = {"box", "bevelbox", "cylinder", "cone", "wedge", "capsule", "sphere", "wheel"};
    for (const std::string& name : MeshLibrary::Names()) {
        auto mesh = MeshLibrary::Get(name, size);
        ASSERT_TRUE(mesh) << name;
        EXPECT_GT(mesh->triangleCount(), 0) << name;
        Vector3 extent = mesh->bounds().size();
        // Trims (window panes, plinths, roof rims) may stand a little proud of the box.
        for (int axis = 0; axis < 3; ++axis) {
            // A plane is flat, so its height cannot match the size asked for.
            if (name == "plane" && axis == 1) continue;
            EXPECT_NEAR(extent[axis], size[axis], size[axis] * 0.25f) << name << " axis " << axis;
        }
        if (std::find(convex.begin(), convex.end(), name) == convex.end()) continue;
        const Vector3 centre = mesh->bounds().center;
        // In a convex shape the centre lies behind every face, so the normal and the line from
        // centre to face agree in direction. A reversed face gives a negative product; the small
        // allowance covers rounding.
        for (std::size_t t = 0; t < static_cast<std::size_t>(mesh->triangleCount()); ++t) {
            Vector3 outward = FaceCentre(*mesh, t) - centre;
            ASSERT_GE(Vector3::Dot(FaceNormal(*mesh, t), outward), -1e-4f) << name << " triangle " << t;
        }
    }
    EXPECT_EQ(MeshLibrary::Get("no such mesh"), nullptr);
    // Pointers are compared: the same name and size share one mesh, another size gets its own.
    EXPECT_EQ(MeshLibrary::Get("box", size), MeshLibrary::Get("box", size));
    EXPECT_NE(MeshLibrary::Get("box", size), MeshLibrary::Get("box", {1, 1, 1}));
}

TEST(RangeAllocatorTest, FreedRangesMergeWithTheirNeighboursAndAreReused) {
    RangeAllocator ranges(100);
    const auto a = ranges.Allocate(30), b = ranges.Allocate(30), c = ranges.Allocate(30);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 30);
    EXPECT_EQ(c, 60);
    EXPECT_EQ(ranges.Allocate(20), -1);  // only 10 left
    ranges.Free(a, 30);
    ranges.Free(c, 30);
    EXPECT_EQ(ranges.freeBlocks(), 2u);  // [0,30) and [60,100)
    ranges.Free(b, 30);
    EXPECT_EQ(ranges.freeBlocks(), 1u);  // one block again
    // Fits only if the merged block really spans the whole range.
    EXPECT_EQ(ranges.Allocate(100), 0);
    EXPECT_EQ(ranges.used(), 100);
    // Growing adds [100,160) behind the range in use, so exactly 60 fit, starting at 100.
    ranges.Grow(160);
    EXPECT_EQ(ranges.Allocate(60), 100);
    ranges.Free(100, 60);
    EXPECT_THROW(ranges.Free(100, 60), std::logic_error);  // twice
    EXPECT_THROW(ranges.Free(150, 20), std::logic_error);  // past the end
}
