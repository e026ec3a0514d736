#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// How a surface looks: a colour that tints the mesh's tinted parts, an optional procedural texture ("tread",
// "checker", "stripes", "noise", "grid") with its offset and scale, and a glow that lighting does not darken.
// Each renderer holds its own copies, so changing one object's colour never changes another's.
struct Material {
    Color color = Color::white();
    std::string texture;
    Vector2 textureOffset{0, 0};
    Vector2 textureScale{1, 1};
    float emission = 0;  // 0: fully lit; 1: shows its colour as is

    // The texture properties by their shader names; only "_MainTex" exists.
    void SetTextureOffset(std::string_view property, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view property) const;
    Vector2 mainTextureOffset() const { return textureOffset; }
    // The procedural textures: "tread", "checker", "stripes", "grid", "noise" (and "" for none).
    static bool IsKnownTexture(std::string_view name);
    void SetMainTextureOffset(Vector2 offset) { textureOffset = offset; }
};

}  // namespace engine
