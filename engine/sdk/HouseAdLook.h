#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Image;
class Label;
class RectTransform;
class World;
}  // namespace engine

namespace engine::sdk {

// The pieces the house adverts are drawn with, in the look of the game they run in: bright flat colours, bold
// outlined type, rounded cards with soft shadows. Sizes are in the 1080 x 1920 reference units of a screen
// canvas.
namespace HouseAdLook {

inline constexpr const char* kNavy = "#1B2440";
inline constexpr const char* kYellow = "#FFD23A";
inline constexpr const char* kWhite = "#FFFFFF";

Color Hex(const std::string& text);
// A screen canvas over everything else, at this sorting order, kept across scene loads.
GameObject& OverlayCanvas(World& world, const std::string& name, int sortingOrder);
// A child element anchored at (anchorX, anchorY) of its parent, at `position`, of `size`.
RectTransform& Element(World& world, GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                       Vector2 size);
// A child that fills its parent.
RectTransform& Stretched(World& world, GameObject& parent, const std::string& name);
Image& Panel(GameObject& object, const std::string& color, float cornerRadius, bool shadow);
Label& Text(GameObject& object, const std::string& text, float size, const std::string& color, float outline);

}  // namespace HouseAdLook
}  // namespace engine::sdk
