/*
 * Checks the geometry beneath the fracture code without a world or physics. The first tests cover
 * the convex polytope: its measures, its winding, and cutting by a plane. The others scatter seeds
 * in a box, shatter it, and check that the cells fill the volume once, name each other as
 * neighbours and get smaller near a hit. Cell i belongs to seed i throughout, and a cell may come
 * out empty, so the loops skip those.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/fracture/ConvexPolytope.h"
#include "engine/fracture/VoronoiShatter.h"

namespace engine {
namespace {

// Empty cells are summed too; the test with repeated seeds counts on their adding nothing.
float TotalVolume(const std::vector<ConvexPolytope>& cells) {
    float total = 0;
    for (const ConvexPolytope& cell : cells) total += cell.Volume();
    return total;
}

TEST(ConvexPolytope, BoxHasItsVolumeCentreAndOutwardSides) {
    ConvexPolytope box;
    box.MakeBox({-1, 0, -2}, {3, 2, 2});
    // The sides are 4, 2 and 4, which gives 32, and the middle is (1, 1, 0).
    EXPECT_NEAR(box.Volume(), 32.0f, 1e-4f);
    EXPECT_NEAR((box.Centroid() - Vector3{1, 1, 0}).magnitude(), 0, 1e-5f);
    for (const PolytopeFace& face : box.faces()) {
        auto c = box.corners(face);
        // The cross product of the first two edges must point the same way as the stored normal,
        // so the corners run counter-clockwise seen from outside.
        Vector3 winding = Vector3::Cross(c[1] - c[0], c[2] - c[0]);
        EXPECT_GT(Vector3::Dot(winding, face.normal), 0) << "side " << face.tag;
        EXPECT_TRUE(face.isOuter());
    }
}

TEST(ConvexPolytope, ClipKeepsThePartBeforeThePlaneAndTagsTheCut) {
    ConvexPolytope box, half;
    box.MakeBox({0, 0, 0}, {2, 2, 2});
    // A diagonal cut through the cube leaves a prism of half its volume.
    Vector3 normal = Vector3{1, 1, 0}.normalized();
    // The plane passes through the centre and Clip keeps the side against the normal, here x + y
    // <= 2. What is left is a triangle of area 2 over a depth of 2, so a volume of 4.
    ASSERT_EQ(box.Clip(normal, Vector3::Dot(normal, {1, 1, 1}), 7, 1e-6f, half), ConvexPolytope::ClipResult::Clipped);
    EXPECT_NEAR(half.Volume(), 4.0f, 1e-4f);
    int cuts = 0;
    for (const PolytopeFace& face : half.faces()) cuts += face.tag == 7;
    EXPECT_EQ(cuts, 1);
    // The cut is a rectangle: the diagonal of a 2 x 2 side, 2.83 long, times the depth of 2.
    // Area(false) leaves the outer sides out.
    EXPECT_NEAR(half.Area(false), 2 * 2 * std::sqrt(2.0f), 1e-4f);

    ConvexPolytope untouched, gone;
    // Everything lies before x = 5, so nothing is cut; before x = -1 there is nothing, so the
    // result is Empty.
    EXPECT_EQ(box.Clip({1, 0, 0}, 5, 1, 1e-6f, untouched), ConvexPolytope::ClipResult::Unchanged);
    EXPECT_EQ(box.Clip({1, 0, 0}, -1, 1, 1e-6f, gone), ConvexPolytope::ClipResult::Empty);
    EXPECT_TRUE(gone.empty());
    // A plane along a side cuts nothing off.
    EXPECT_EQ(box.Clip({1, 0, 0}, 2, 1, 1e-6f, untouched), ConvexPolytope::ClipResult::Unchanged);
}

TEST(VoronoiShatter, CellsFillTheVolumeExactlyOnce) {
    struct Case {
        Vector3 size;
        int cells;
        float hitBias;
    };
    const Case cases[] = {{{10, 30, 10}, 64, 0.6f}, {{1, 1, 1}, 5, 0.0f}, {{7, 12, 8}, 40, 1.0f}, {{0.4f, 2, 6}, 24, 0.5f}};
    for (const Case& c : cases) {
        ConvexPolytope volume;
        volume.MakeBox(c.size * -0.5f, c.size * 0.5f);
        RandomGenerator rng(42);
        std::vector<Vector3> seeds;
        // The hit is at the middle of the +x side. The generator has a fixed start value, so the
        // seeds are the same in each run.
        VoronoiShatter::ScatterSeeds(volume, c.cells, {c.size.x * 0.5f, 0, 0}, c.hitBias, rng, seeds);
        ASSERT_EQ(seeds.size(), static_cast<std::size_t>(c.cells));
        VoronoiShatter shatter;
        std::vector<ConvexPolytope> cells;
        shatter.Shatter(volume, seeds, cells);
        const float expected = c.size.x * c.size.y * c.size.z;
        EXPECT_NEAR(TotalVolume(cells), expected, expected * 0.01f) << c.size;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (cells[i].empty()) continue;
            // Every cell lies in the volume and holds its seed; a cut side names a neighbour that has one back.
            EXPECT_TRUE(cells[i].Contains(seeds[i], -1e-4f));
            Bounds b = cells[i].bounds();
            // The box is enlarged by a ten-thousandth so that rounding at the walls does not count
            // as leaving the volume.
            EXPECT_TRUE(Bounds(Vector3{}, c.size * 1.0001f).Contains(b.min()) && Bounds(Vector3{}, c.size * 1.0001f).Contains(b.max()));
            for (const PolytopeFace& face : cells[i].faces()) {
                // On a cut side the tag is the index of the cell across it. An outer side belongs
                // to no neighbour, so it must be skipped before the tag is used as an index below.
                if (face.isOuter()) continue;
                bool back = false;
                for (const PolytopeFace& other : cells[static_cast<std::size_t>(face.tag)].faces()) {
                    back = back || other.tag == static_cast<int>(i);
                }
                EXPECT_TRUE(back) << "cell " << i << " cut by " << face.tag;
            }
        }
    }
}

TEST(VoronoiShatter, RepeatedSeedsLeaveOneCellAndKeepTheVolume) {
    ConvexPolytope volume;
    volume.MakeBox({0, 0, 0}, {2, 2, 2});
    // Seed 2 repeats seed 0 and seed 3 lies outside the box, so only cells 0 and 1 can share the
    // volume of 8.
    std::vector<Vector3> seeds{{0.5f, 0.5f, 0.5f}, {1.5f, 1.5f, 1.5f}, {0.5f, 0.5f, 0.5f}, {9, 9, 9}};
    VoronoiShatter shatter;
    std::vector<ConvexPolytope> cells;
    shatter.Shatter(volume, seeds, cells);
    EXPECT_FALSE(cells[0].empty());
    EXPECT_TRUE(cells[2].empty());
    EXPECT_TRUE(cells[3].empty());  // outside the volume
    EXPECT_NEAR(TotalVolume(cells), 8.0f, 1e-3f);
}

TEST(VoronoiShatter, HitBiasMakesSmallerPiecesNearTheHit) {
    ConvexPolytope volume;
    volume.MakeBox({-5, 0, -5}, {5, 30, 5});
    RandomGenerator rng(7);
    std::vector<Vector3> seeds;
    const Vector3 hit{5, 2, 0};
    VoronoiShatter::ScatterSeeds(volume, 64, hit, 0.7f, rng, seeds);
    VoronoiShatter shatter;
    std::vector<ConvexPolytope> cells;
    shatter.Shatter(volume, seeds, cells);
    float nearVolume = 0, farVolume = 0;
    int nearCount = 0, farCount = 0;
    for (const ConvexPolytope& cell : cells) {
        if (cell.empty()) continue;
        // Near means that the cell's centre lies within 8 of the hit, in a box 10 wide and 30
        // high.
        if (Vector3::Distance(cell.Centroid(), hit) < 8) {
            nearVolume += cell.Volume();
            ++nearCount;
        } else {
            farVolume += cell.Volume();
            ++farCount;
        }
    }
    // Both groups must hold a cell, or the means below would divide by zero.
    ASSERT_GT(nearCount, 0);
    ASSERT_GT(farCount, 0);
    // Mean volumes are compared, not totals, because the two groups differ in number: a near piece
    // must average less than half of a far one.
    EXPECT_LT(nearVolume / static_cast<float>(nearCount), farVolume / static_cast<float>(farCount) * 0.5f);
}

}  // namespace
}  // namespace engine
