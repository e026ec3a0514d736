#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/ComponentList.h"
#include "engine/render/Renderer.h"

namespace engine {

class Mesh;

// Draws a mesh with the object's transform. The mesh is either a procedural one named in content ("mesh",
// built at "size" and moved by "center" in the object's frame), or one set by code (SetMesh: fragments,
// generated shapes). Repeated meshes are drawn instanced; meshes shown once are batched together.
class MeshRenderer : public Renderer {
public:
    std::string mesh;
    Vector3 size{1, 1, 1};
    Vector3 center{0, 0, 0};

    // The mesh drawn: the one set by code, else the named procedural mesh (made on first use); may be null.
    const std::shared_ptr<Mesh>& sharedMesh();
    void SetMesh(std::shared_ptr<Mesh> value);
    // The mesh's box in world space (an approximation: the transformed local box's bounds).
    Bounds bounds();
    // The object-to-world matrix the mesh is drawn with (the transform, then `center`).
    Matrix4x4 drawMatrix() const;

    ListSlot listSlot;
    ~MeshRenderer() override;
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer&) = default;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Mesh> resolved_;
    std::string resolvedName_;
    Vector3 resolvedSize_{};
    bool fromCode_ = false;
    bool resolvedOnce_ = false;
};

}  // namespace engine
