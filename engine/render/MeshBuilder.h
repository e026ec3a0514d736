#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

// Builds flat-shaded geometry face by face. Corners go clockwise as seen from the side the face shows to
// (the outside); each face gets its own corners and its own normal.
class MeshBuilder {
public:
    // The colour and tint weight (see MeshVertex) of the faces that follow.
    void SetColor(Color color) { color_ = PackColor(color); }
    void Triangle(Vector3 a, Vector3 b, Vector3 c, Vector2 ua = {}, Vector2 ub = {}, Vector2 uc = {});
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector2 ua = {0, 0}, Vector2 ub = {0, 1}, Vector2 uc = {1, 1},
              Vector2 ud = {1, 0});
    // An axis-aligned box between two corners.
    void Box(Vector3 lo, Vector3 hi);
    // Moves everything added so far.
    void Translate(Vector3 offset);
    std::shared_ptr<Mesh> Build(std::string name);
    bool empty() const { return vertices_.empty(); }

private:
    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::uint32_t color_ = 0xFFFFFFFFu;
};

}  // namespace engine
