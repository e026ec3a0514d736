/*
 * Stores triangle meshes, checks their indices and keeps their bounds current. Create turns loose
 * arrays into vertices and indices, then the constructor validates them and assigns an id. Edits
 * keep the id and raise the version, while destruction queues the id until TakeReleased collects
 * it.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <stdexcept>

namespace engine {
namespace {
// Only ever counts up, so a queued id cannot be mistaken for that of a newer mesh.
std::uint64_t nextMeshId = 1;
int liveMeshes = 0;
// Never destroyed: meshes held by other statics (the mesh library's cache) are released during exit, in an order
// the language leaves open.
std::vector<std::uint64_t>& releasedMeshes() {
    static auto* released = new std::vector<std::uint64_t>();
    return *released;
}
std::uint32_t Channel(float value) {
    return static_cast<std::uint32_t>(Mathf::Clamp01(value) * 255.0f + 0.5f);
}
}  // namespace

// Red sits in the lowest byte and alpha in the highest, so opaque red is 0xFF0000FF.
std::uint32_t PackColor(Color color) {
    return Channel(color.r) | (Channel(color.g) << 8) | (Channel(color.b) << 16) | (Channel(color.a) << 24);
}

Color UnpackColor(std::uint32_t packed) {
    return {static_cast<float>(packed & 0xFF) / 255.0f, static_cast<float>((packed >> 8) & 0xFF) / 255.0f,
            static_cast<float>((packed >> 16) & 0xFF) / 255.0f, static_cast<float>((packed >> 24) & 0xFF) / 255.0f};
}

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices, std::string name)
    : vertices_(std::move(vertices)), indices_(std::move(indices)), name_(std::move(name)), id_(nextMeshId++) {
    // Runs before the live count rises: if it throws, no destructor follows to lower the count
    // again.
    Validate();
    ComputeBounds();
    ++liveMeshes;
}

Mesh::~Mesh() {
    --liveMeshes;
    releasedMeshes().push_back(id_);
}

void Mesh::Validate() const {
    if (indices_.size() % 3 != 0) throw std::invalid_argument("mesh '" + name_ + "': index count is not a multiple of 3");
    for (std::uint32_t index : indices_) {
        if (index >= vertices_.size()) {
            throw std::invalid_argument("mesh '" + name_ + "': index " + std::to_string(index) + " is out of range");
        }
    }
}

void Mesh::ComputeBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starts from a real vertex, since starting from zero would stretch the bounds to the origin.
    Vector3 lo = vertices_.front().position, hi = lo;
    for (const MeshVertex& v : vertices_) {
        lo = Vector3::Min(lo, v.position);
        hi = Vector3::Max(hi, v.position);
    }
    bounds_.SetMinMax(lo, hi);
}

void Mesh::SetGeometry(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    Validate();
    ComputeBounds();
    ++version_;
}

void Mesh::SetVertexColor(Color color) {
    std::uint32_t packed = PackColor(color);
    for (MeshVertex& v : vertices_) v.color = packed;
    // Positions are untouched, so the bounds still hold and only the version moves.
    ++version_;
}

std::vector<std::uint64_t> Mesh::TakeReleased() {
    std::vector<std::uint64_t> taken;
    // The swap leaves the queue empty, so each id is handed out once.
    taken.swap(releasedMeshes());
    return taken;
}

int Mesh::liveCount() { return liveMeshes; }

// Given normals, the vertices stay shared as supplied; without them, every triangle gets three
// vertices of its own. Empty data passes all the checks and gives an empty mesh.
std::shared_ptr<Mesh> Mesh::Create(const MeshData& data, std::string name) {
    const std::size_t n = data.positions.size();
    auto sameLength = [n](std::size_t size, const char* what) {
        // Length zero means the attribute was left out; any other length has to match the
        // positions.
        if (size != 0 && size != n) throw std::invalid_argument(std::string("mesh data: ") + what + " count differs from the positions'");
    };
    sameLength(data.normals.size(), "normal");
    sameLength(data.colors.size(), "colour");
    sameLength(data.uvs.size(), "texture coordinate");
    std::vector<std::uint32_t> indices = data.indices;
    // Without indices the positions are read in threes: six positions become 0 to 5, two
    // triangles.
    if (indices.empty()) {
        if (n % 3 != 0) throw std::invalid_argument("mesh data: position count is not a multiple of 3");
        indices.resize(n);
        for (std::size_t i = 0; i < n; ++i) indices[i] = static_cast<std::uint32_t>(i);
    }
    if (indices.size() % 3 != 0) throw std::invalid_argument("mesh data: index count is not a multiple of 3");
    for (std::uint32_t index : indices) {
        if (index >= n) throw std::invalid_argument("mesh data: index " + std::to_string(index) + " is out of range");
    }
    auto vertexAt = [&](std::uint32_t i) {
        MeshVertex v;
        v.position = data.positions[i];
        if (!data.normals.empty()) v.normal = data.normals[i];
        v.color = data.colors.empty() ? 0xFFFFFFFFu : PackColor(data.colors[i]);
        if (!data.uvs.empty()) v.uv = data.uvs[i];
        return v;
    };
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> outIndices;
    if (!data.normals.empty()) {
        vertices.reserve(n);
        for (std::size_t i = 0; i < n; ++i) vertices.push_back(vertexAt(static_cast<std::uint32_t>(i)));
        outIndices = std::move(indices);
    } else {
        // Flat shading: each triangle gets its own corners carrying the face normal.
        vertices.reserve(indices.size());
        outIndices.reserve(indices.size());
        // A corner shared by several faces cannot carry all their normals, so it is copied for
        // each: 12 corners under 60 indices become 60 vertices.
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            MeshVertex a = vertexAt(indices[t]), b = vertexAt(indices[t + 1]), c = vertexAt(indices[t + 2]);
            // The corner order sets the sign: swapping two corners turns the normal round.
            Vector3 normal = Vector3::Cross(b.position - a.position, c.position - a.position).normalized();
            for (MeshVertex* v : {&a, &b, &c}) {
                v->normal = normal;
                outIndices.push_back(static_cast<std::uint32_t>(vertices.size()));
                vertices.push_back(*v);
            }
        }
    }
    return std::make_shared<Mesh>(std::move(vertices), std::move(outIndices), std::move(name));
}

}  // namespace engine
