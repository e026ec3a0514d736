/*
 * Describes a material to the reflection system and checks its texture name on the way in. The
 * name is read into a wrapper type whose Codec tests it, then moved into the plain string member;
 * code that assigns `texture` directly skips that test.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace engine {

namespace {
// A texture name in content, checked when read.
struct CheckedTextureName {
    std::string value;
};
}  // namespace

// Has to stand before the REFLECT_STRUCT below, which uses it; a type of its own keeps the check
// off other strings.
template <>
struct Codec<CheckedTextureName> {
    [[maybe_unused]] static constexpr bool kHasRefs = false;
    static void Read(const Value& v, CheckedTextureName& out, ReadContext& context) {
        Codec<std::string>::Read(v, out.value, context);
        if (!Material::IsKnownTexture(out.value)) {
            context.Fail("no texture named '" + out.value + "' (known: tread, checker, stripes, grid, noise)");
        }
    }
    static Value Write(const CheckedTextureName& v) { return Value(v.value); }
    static void Remap(CheckedTextureName&, const RefRemap&) {}
};

// Matching is case-sensitive. A name added here also belongs in the list spelled out in the
// Codec's message.
bool Material::IsKnownTexture(std::string_view name) {
    return name.empty() || name == "tread" || name == "checker" || name == "stripes" || name == "grid" || name == "noise";
}

REFLECT_STRUCT(Material, "Material") {
    type.Field("color", &Material::color)
        .Property<CheckedTextureName>(
            "texture", [](const Material& m) { return CheckedTextureName{m.texture}; },
            [](Material& m, CheckedTextureName name) { m.texture = std::move(name.value); })
        .Field("textureOffset", &Material::textureOffset)
        .Field("textureScale", &Material::textureScale)
        .Field("emission", &Material::emission);
}

void Material::SetTextureOffset(std::string_view property, Vector2 offset) {
    if (property != "_MainTex") {
        Log::Debug(Str("material has no texture property '", property, "'"));
        return;
    }
    textureOffset = offset;
}

// An unknown property gives a zero offset, without the log line that the setter writes.
Vector2 Material::GetTextureOffset(std::string_view property) const {
    return property == "_MainTex" ? textureOffset : Vector2{};
}

}  // namespace engine
