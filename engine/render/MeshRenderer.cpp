/*
 * Describes the renderer components to the reflection system and works out which mesh an object
 * shows, with which matrix and in which world box. A name read from content is checked while
 * loading, then resolved to a mesh on first use and remembered until the name or size changes. A
 * mesh set by code takes precedence over the name. Enabled renderers stand in a shared component
 * list, which they leave when disabled or destroyed.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshLibrary.h"

namespace engine {

namespace {
// A mesh name in content: checked against the procedural meshes when read, so a misspelt name stops loading
// with the file and the place instead of showing nothing.
struct CheckedMeshName {
    std::string value;
};
}  // namespace

template <>
struct Codec<CheckedMeshName> {
    [[maybe_unused]] static constexpr bool kHasRefs = false;
    static void Read(const Value& v, CheckedMeshName& out, ReadContext& context) {
        Codec<std::string>::Read(v, out.value, context);
        if (!out.value.empty() && !MeshLibrary::IsKnown(out.value)) {
            std::string known;
            for (const std::string& name : MeshLibrary::Names()) known += (known.empty() ? "" : ", ") + name;
            context.Fail("no mesh named '" + out.value + "' (known: " + known + ")");
        }
    }
    static Value Write(const CheckedMeshName& v) { return Value(v.value); }
    static void Remap(CheckedMeshName&, const RefRemap&) {}
};

REFLECT_COMPONENT(Renderer, "Renderer") {
    // "material" is a second view of the same list: it reads and writes the first entry of
    // "materials".
    type.Field("materials", &Renderer::materials)
        .Property<Material>(
            "material", [](const Renderer& r) { return r.material(); },
            [](Renderer& r, Material m) { r.material() = std::move(m); })
        .Field("castShadows", &Renderer::castShadows)
        .Field("receiveShadows", &Renderer::receiveShadows);
}

REFLECT_COMPONENT(MeshRenderer, "MeshRenderer") {
    // Passing the name through CheckedMeshName brings in the check above, while the member itself
    // stays a plain string that code can set unchecked.
    type.Base<Renderer>()
        .Property<CheckedMeshName>(
            "mesh", [](const MeshRenderer& r) { return CheckedMeshName{r.mesh}; },
            [](MeshRenderer& r, CheckedMeshName name) { r.mesh = std::move(name.value); })
        .Field("size", &MeshRenderer::size)
        .Field("center", &MeshRenderer::center);
}

// The reference points into the vector, so it must not be kept across anything that grows the
// list.
Material& Renderer::material() {
    if (materials.empty()) materials.emplace_back();
    return materials.front();
}

const Material& Renderer::material() const {
    static const Material none;
    return materials.empty() ? none : materials.front();
}

// Missing slots are filled with copies of the first material: with one material, index 2 appends
// two copies. A negative index counts as 0.
Material& Renderer::GetMaterial(int index) {
    if (index < 0) index = 0;
    if (materials.empty()) materials.emplace_back();
    while (static_cast<int>(materials.size()) <= index) materials.push_back(materials.front());
    return materials[static_cast<std::size_t>(index)];
}

const std::shared_ptr<Mesh>& MeshRenderer::sharedMesh() {
    if (fromCode_) return resolved_;
    if (!resolvedOnce_ || resolvedName_ != mesh || resolvedSize_ != size) {
        // Noted before the lookup, so that a failed one is remembered too and an unknown name is
        // warned about once, not at each call.
        resolvedOnce_ = true;
        resolvedName_ = mesh;
        resolvedSize_ = size;
        resolved_ = mesh.empty() ? nullptr : MeshLibrary::Get(mesh, size);
        if (!resolved_ && !mesh.empty()) {
            Log::Warning(Str("MeshRenderer on '", ownerOrNull() ? name() : std::string("?"), "': no mesh named '", mesh, "'"));
        }
    }
    return resolved_;
}

void MeshRenderer::SetMesh(std::shared_ptr<Mesh> value) {
    resolved_ = std::move(value);
    fromCode_ = resolved_ != nullptr;
    // Null gives the choice back to the name. The old result was overwritten, so the lookup must
    // run again even if name and size are unchanged.
    if (!fromCode_) resolvedOnce_ = false;
}

Matrix4x4 MeshRenderer::drawMatrix() const {
    const Matrix4x4& world = transform().localToWorldMatrix();
    if (center == Vector3::zero()) return world;
    Matrix4x4 offset;
    offset.m[3][0] = center.x;
    offset.m[3][1] = center.y;
    offset.m[3][2] = center.z;
    // The offset stands on the right and so applies before the transform: on an object scaled by
    // 2, a center of 1 shifts the mesh by 2.
    return world * offset;
}

Bounds MeshRenderer::bounds() {
    const auto& drawn = sharedMesh();
    Bounds local = drawn ? drawn->bounds() : Bounds();
    Matrix4x4 m = drawMatrix();
    // Starts as a point at the box's transformed centre, which lies within the eight corners and
    // so adds nothing to the result.
    Bounds world(m.MultiplyPoint(local.center), Vector3::zero());
    for (int i = 0; i < 8; ++i) {
        // The three bits of i pick the signs: i = 5 is +x, -y, +z.
        Vector3 corner = local.center + Vector3{(i & 1) ? local.extents.x : -local.extents.x,
                                                (i & 2) ? local.extents.y : -local.extents.y,
                                                (i & 4) ? local.extents.z : -local.extents.z};
        world.Encapsulate(m.MultiplyPoint(corner));
    }
    return world;
}

MeshRenderer::~MeshRenderer() { ComponentList<MeshRenderer>::Remove(listSlot); }

void MeshRenderer::OnEnable() { ComponentList<MeshRenderer>::Add(*this, listSlot); }
void MeshRenderer::OnDisable() { ComponentList<MeshRenderer>::Remove(listSlot); }

}  // namespace engine
