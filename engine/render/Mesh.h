#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// One corner of a triangle as the renderer stores it. `color` is the vertex colour; its alpha says how much of
// the material colour tints it (1: the material colour multiplies it, 0: the vertex colour stands alone), so
// that window bands keep their glass colour on a tinted wall and fragments keep their concrete inside.
struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    std::uint32_t color = 0xFFFFFFFFu;  // RGBA, 8 bits each, R in the lowest byte
    Vector2 uv;
};

std::uint32_t PackColor(Color color);
Color UnpackColor(std::uint32_t packed);

// What code hands the renderer to make a mesh at run time: triangle positions, and optionally normals,
// colours, texture coordinates and indices. Without indices every three positions form a triangle; without
// normals the triangles are flat shaded (corners are split so that each face has its own normal).
struct MeshData {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Color> colors;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;
};

// Triangle geometry in the object's frame. Meshes are shared by handle (std::shared_ptr): renderers that show
// the same mesh are drawn together, and the geometry goes away with its last handle. Every mesh lives in the
// renderer's large shared buffers, so that making and dropping hundreds of fragment meshes a second costs no
// buffer objects and no extra draw calls.
class Mesh {
public:
    Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices, std::string name = {});
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Makes a mesh from run-time data; throws std::invalid_argument on inconsistent data (index out of range,
    // a count that is not a multiple of three, arrays of different lengths).
    static std::shared_ptr<Mesh> Create(const MeshData& data, std::string name = {});

    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
    const Bounds& bounds() const { return bounds_; }
    const std::string& name() const { return name_; }
    // Unique for the life of the process; the renderer keys its storage by it.
    std::uint64_t id() const { return id_; }
    // Grows whenever the geometry changes, so that the renderer uploads it again.
    std::uint64_t version() const { return version_; }
    void SetGeometry(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);
    // Paints every vertex with one colour and tint weight (fragments recoloured as they fade, for instance).
    void SetVertexColor(Color color);

    // Meshes dropped since the last call (the renderer frees their storage).
    static std::vector<std::uint64_t> TakeReleased();
    static int liveCount();

private:
    void Validate() const;
    void ComputeBounds();
    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    Bounds bounds_;
    std::string name_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

}  // namespace engine
