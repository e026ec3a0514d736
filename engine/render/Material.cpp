#include "engine/render/Material.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace engine {

REFLECT_STRUCT(Material, "Material") {
    type.Field("color", &Material::color)
        .Field("texture", &Material::texture)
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

Vector2 Material::GetTextureOffset(std::string_view property) const {
    return property == "_MainTex" ? textureOffset : Vector2{};
}

}  // namespace engine
