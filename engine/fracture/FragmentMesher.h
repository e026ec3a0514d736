#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/BuildingLayout.h"
#include "engine/render/Mesh.h"

namespace engine {

class ConvexPolytope;

// How a fragment's faces are coloured: the sides that were the body's surface look as the body did (plain in
// the material colour, or a building's wall with its plinth, windows and roof), the broken inside shows
// concrete.
struct FragmentSkin {
    enum class Kind { Plain, Building };
    Kind kind = Kind::Plain;
    // Alpha 0: the colour stands on its own, untinted by the material.
    Color inner{0.56f, 0.54f, 0.51f, 0};
    // Building walls: the building mesh's layout, and where its box-centred frame lies in the fragments' volume
    // frame (centre, and volume units per mesh unit).
    BuildingLayout layout;
    Vector3 layoutCenter;
    Vector3 layoutScale{1, 1, 1};

    static FragmentSkin Plain(Color inner);
    static FragmentSkin Building(Vector3 meshSize, Vector3 meshCenter, Vector3 scale, Color inner);
};

// Turns a cell into a flat-shaded mesh: every face its own corners and normal, wound as the renderer wants.
// Keeps its buffers between calls.
class FragmentMesher {
public:
    // The mesh of `cell` with its corners measured from `origin`, into `vertices` and `indices` (replaced).
    void Build(const ConvexPolytope& cell, Vector3 origin, const FragmentSkin& skin, std::vector<MeshVertex>& vertices,
               std::vector<std::uint32_t>& indices);

private:
    void Polygon(std::span<const Vector3> corners, Vector3 normal, Color color);
    void OuterFace(std::span<const Vector3> corners, Vector3 normal, const FragmentSkin& skin);
    bool BuildingWall(std::span<const Vector3> corners, Vector3 normal, const FragmentSkin& skin);
    bool BuildingCap(std::span<const Vector3> corners, Vector3 normal, const FragmentSkin& skin);
    Vector3 ToLayout(Vector3 p, const FragmentSkin& skin) const;
    Vector3 FromLayout(Vector3 p, const FragmentSkin& skin) const;

    std::vector<MeshVertex>* vertices_ = nullptr;
    std::vector<std::uint32_t>* indices_ = nullptr;
    Vector3 origin_;
    std::vector<Vector3> layoutCorners_, pieceA_, pieceB_, mapped_;
};

}  // namespace engine
