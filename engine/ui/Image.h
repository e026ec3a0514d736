#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiMesh.h"

namespace engine {

// A picture in its element's rectangle: a plain or rounded rectangle, a circle, an icon or a texture, tinted
// by `color`, optionally with an outline and a soft drop shadow, and optionally only partly shown (a bar's fill,
// a radial timer). Shapes and icons are painted at the pixel size they appear at, so they stay sharp.
class Image : public Graphic {
public:
    Sprite sprite = Sprite::Rounded();
    // Rounded: the corner radius, in the canvas's units (clamped to half the shorter side).
    float cornerRadius = 24;
    // Rounded and circle: an outline of this width inside the shape's edge (0: none).
    float outlineWidth = 0;
    Color outlineColor{0, 0, 0, 1};
    // A soft shadow under the shape (or the icon), moved by `shadowOffset` and blurred over `shadowBlur`.
    bool shadow = false;
    Color shadowColor{0, 0, 0, 0.3f};
    Vector2 shadowOffset{0, -10};
    float shadowBlur = 14;
    // Icons and textures keep their proportions, centred in the rectangle (shapes always fill it).
    bool preserveAspect = true;

    FillMethod fillMethod = FillMethod::None;
    // Horizontal: 0 from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;

    void SetSprite(Sprite value) { sprite = std::move(value); }
    void Populate(UiDrawContext& context) const override;
    std::uint64_t Digest() const override;

private:
    void PopulateShape(UiDrawContext& context, const FillClip* clip) const;
    void PopulatePicture(UiDrawContext& context, const FillClip* clip) const;
};

}  // namespace engine
