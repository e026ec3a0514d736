#pragma once
#include <array>

#include "engine/core/Math.h"

namespace engine {

// Where the parts of the procedural "building" mesh lie, in its box-centred frame: the plinth, the roof rim and
// the window of every storey and column on each side. The mesh is made from it, and so are the walls of
// building fragments, so that a building looks the same before and after it breaks.
struct BuildingLayout {
    // Windows stand this far out of the wall.
    static constexpr float kWindowOut = 0.03f;
    // Vertex colours (alpha is the tint weight: 1 takes the material colour, 0 keeps its own).
    static constexpr Color kWall{1, 1, 1, 1};
    static constexpr Color kPlinth{0.72f, 0.72f, 0.72f, 1};
    static constexpr Color kRim{0.9f, 0.9f, 0.9f, 1};
    static constexpr Color kRoof{0.78f, 0.78f, 0.78f, 1};
    static constexpr Color kGlass{0.30f, 0.46f, 0.62f, 0};
    static constexpr Color kGlassLight{0.52f, 0.70f, 0.82f, 0};

    // One side: windows run from `origin` (its left end at floor level y = 0, on the window plane) along
    // `along`, facing `normal`.
    struct Side {
        Vector3 origin, along, normal;
        float width = 0;
        int columns = 1;
        float cell = 0;          // width of one column
        float windowWidth = 0;
    };

    Vector3 size;
    float plinth = 0;        // height of the darker base
    float rim = 0;           // height of the roof rim
    float rimThickness = 0;  // its thickness, also the inset of the roof
    int storeys = 1;
    float storey = 0;        // height of one storey
    float windowHeight = 0;
    std::array<Side, 4> sides;  // -z, +z, -x, +x

    static BuildingLayout For(Vector3 size);
    // Height of the bottom of the windows of a storey, and the left end of a column's window along its side.
    float WindowBottom(int floor) const;
    float WindowStart(const Side& side, int column) const;
    static Color GlassColor(int floor, int column) { return (floor + column) % 3 == 0 ? kGlassLight : kGlass; }
};

}  // namespace engine
