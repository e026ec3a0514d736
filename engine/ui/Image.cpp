/*
 * Turns an Image component into mesh geometry for its canvas. Populate builds an optional fill
 * clip and picks one of two routes by sprite kind: plain, rounded and circular shapes become
 * nine-slices, while icons and textures become single quads. Shapes, shadows, outlines and icons
 * come from the shared atlas under keys made of whole-pixel sizes, with a lambda that paints the
 * image, so equal sizes share an entry. Within each route the shadow is added first, because
 * geometry is laid down back to front. Digest has to follow the fields these routes read.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/render/Texture.h"
#include "engine/ui/DrawDigest.h"
#include "engine/ui/IconPainter.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/UiAtlas.h"

namespace engine {

REFLECT_ENUM(FillMethod, "FillMethod") {
    type.Enumerator("None", FillMethod::None)
        .Enumerator("Horizontal", FillMethod::Horizontal)
        .Enumerator("Vertical", FillMethod::Vertical)
        .Enumerator("Radial360", FillMethod::Radial360);
}

REFLECT_COMPONENT(Graphic, "Graphic") {
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

// The colour and raycast flag come in through the Graphic base. A field added to Image needs an
// entry here, and another in Digest if drawing depends on it.
REFLECT_COMPONENT(Image, "Image") {
    type.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("cornerRadius", &Image::cornerRadius)
        .Field("outlineWidth", &Image::outlineWidth)
        .Field("outlineColor", &Image::outlineColor)
        .Field("shadow", &Image::shadow)
        .Field("shadowColor", &Image::shadowColor)
        .Field("shadowOffset", &Image::shadowOffset)
        .Field("shadowBlur", &Image::shadowBlur)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise);
}

namespace {

// Caps the corner radius, and with it the size of the corner images requested from the atlas.
constexpr int kMaxRadiusPixels = 400;

// The button tint scales all four channels, while the canvas groups' alpha scales only opacity.
// Shadow and outline go through here too, so they fade along with the fill.
Color Multiply(Color c, const UiDrawContext& context) {
    return {c.r * context.tint.r, c.g * context.tint.g, c.b * context.tint.b, c.a * context.tint.a * context.alpha};
}

// The source shares ownership of the page texture, and the raw pointer is taken from that shared
// one, so keepAlive must be set first.
UiSource FromRegion(const AtlasRegion& region, UiAtlas& atlas) {
    UiSource source;
    source.keepAlive = atlas.PageTexture(region.page);
    source.texture = source.keepAlive.get();
    source.uvMin = region.uvMin;
    source.uvMax = region.uvMax;
    source.texels = {static_cast<float>(region.width), static_cast<float>(region.height)};
    return source;
}

Rect Inset(const Rect& r, float by) { return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by}; }

// The largest rectangle of the given width-to-height ratio that fits, centred: 200 x 100 at ratio
// 1 becomes 100 x 100, moved 50 to the right. An empty rectangle or a ratio of zero or less comes
// back unchanged, which also keeps the divisions valid.
Rect Fit(const Rect& r, float aspect) {
    if (r.width <= 0 || r.height <= 0 || aspect <= 0) return r;
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    const float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

// Draws a rounded shape of `radiusPx` pixels into `rect` as a nine-slice of an atlas image of that radius.
void AddRounded(UiDrawContext& context, const Rect& rect, int radiusPx, Color color, const FillClip* clip) {
    const AtlasRegion region = context.atlas.Get(AtlasKey(AtlasKind::RoundedRect, static_cast<std::uint32_t>(radiusPx)),
                                                 [radiusPx] { return ShapePainter::RoundedRect(radiusPx); });
    if (!region.valid()) return;
    // A square-cornered shape still keeps a one-pixel edge: stretching the painted image's outer texels over the
    // whole rectangle would blend them with the atlas's empty surround into a blurred border.
    const float texels = static_cast<float>(std::max(radiusPx, 1));
    // The border is given both in canvas units and in texels. Dividing by pixelsPerUnit makes one
    // texel cover one pixel: 24 texels at 2 pixels per unit take 12 units.
    const float local = texels / context.space.pixelsPerUnit;
    context.mesh.AddSliced(context.space, rect, FromRegion(region, context.atlas), {local, local, local, local},
                           {texels, texels, texels, texels}, color, clip);
}

// The outline band of a rounded shape, as a nine-slice.
void AddRing(UiDrawContext& context, const Rect& rect, int radiusPx, int widthPx, Color color, const FillClip* clip) {
    const AtlasRegion region = context.atlas.Get(
        AtlasKey(AtlasKind::Ring, static_cast<std::uint32_t>(radiusPx), static_cast<std::uint32_t>(widthPx)),
        [radiusPx, widthPx] { return ShapePainter::RoundedRing(radiusPx, widthPx); });
    if (!region.valid()) return;
    // The border must hold the whole band as well as the corner. With radius 4 and width 10 it is
    // 10 texels; a border of 4 would let part of the band fall into the stretched middle.
    const float texels = static_cast<float>(std::max(radiusPx, widthPx));
    const float local = texels / context.space.pixelsPerUnit;
    context.mesh.AddSliced(context.space, rect, FromRegion(region, context.atlas), {local, local, local, local},
                           {texels, texels, texels, texels}, color, clip);
}

}  // namespace

// Must cover every field that Populate and its helpers read: one left out could change without the
// canvas being drawn again. The order of the calls has no meaning beyond being the same each time.
std::uint64_t Image::Digest() const {
    DrawDigest digest;
    digest.Add(color).Add(sprite.kind()).Add(std::string_view(sprite.iconName())).Add(sprite.texture().get());
    digest.Add(cornerRadius).Add(outlineWidth).Add(outlineColor).Add(shadow).Add(shadowColor).Add(shadowOffset);
    digest.Add(shadowBlur).Add(preserveAspect).Add(fillMethod).Add(fillOrigin).Add(fillAmount).Add(fillClockwise);
    return digest.value();
}

void Image::PopulateShape(UiDrawContext& context, const FillClip* clip) const {
    const float ppu = context.space.pixelsPerUnit;
    const Rect& r = context.rect;
    const float shortSidePx = std::min(r.width, r.height) * ppu;
    // A circle ignores cornerRadius and takes half the shorter side, so in an oblong rectangle it
    // becomes a pill. For 200 x 100 units at 2 pixels per unit the shorter side is 200 pixels: a
    // circle gets radius 100, and a cornerRadius of 24 gets 48.
    float radiusPx = sprite.kind() == Sprite::Kind::Circle ? shortSidePx * 0.5f
                   : sprite.kind() == Sprite::Kind::Rounded ? std::min(cornerRadius * ppu, shortSidePx * 0.5f)
                                                            : 0.0f;
    // Rounding down keeps two corners from adding up to more than the shorter side.
    const int radius = std::clamp(static_cast<int>(std::floor(radiusPx)), 0, kMaxRadiusPixels);

    if (shadow && shadowColor.a > 0) {
        const int blur = std::clamp(static_cast<int>(std::lround(shadowBlur * ppu)), 1, 64);
        const AtlasRegion region = context.atlas.Get(
            AtlasKey(AtlasKind::Shadow, static_cast<std::uint32_t>(radius), static_cast<std::uint32_t>(blur)),
            [radius, blur] { return ShapePainter::Shadow(radius, blur); });
        if (region.valid()) {
            const float spread = static_cast<float>(blur) / ppu;
            // The shadow's rectangle extends one blur beyond the shape on each side, and its
            // border spans that, the corner and one more blur inwards. Radius 10 with blur 4 gives
            // 18 texels.
            const float border = static_cast<float>(radius + 2 * blur);
            Rect shadowRect{r.x + shadowOffset.x - spread, r.y + shadowOffset.y - spread, r.width + 2 * spread,
                            r.height + 2 * spread};
            context.mesh.AddSliced(context.space, shadowRect, FromRegion(region, context.atlas),
                                   {border / ppu, border / ppu, border / ppu, border / ppu}, {border, border, border, border},
                                   Multiply(shadowColor, context), clip);
        }
    }

    // A positive width never rounds away to nothing: it is at least one pixel.
    const int outlinePx = outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth * ppu))) : 0;
    if (outlinePx > 0 && outlineColor.a > 0) {
        // The fill reaches a pixel under the band, so that no seam shows between them.
        const int under = std::max(0, outlinePx - 1);
        // The fill's radius shrinks by the same amount as its inset, so its corners stay
        // concentric with the outline's. A 6-pixel outline on radius 20 gives a fill inset by 5
        // with radius 15. The ring is added afterwards and covers the overlap.
        AddRounded(context, Inset(r, static_cast<float>(under) / ppu), std::max(0, radius - under), Multiply(color, context), clip);
        AddRing(context, r, radius, outlinePx, Multiply(outlineColor, context), clip);
    } else {
        AddRounded(context, r, radius, Multiply(color, context), clip);
    }
}

void Image::PopulatePicture(UiDrawContext& context, const FillClip* clip) const {
    const float ppu = context.space.pixelsPerUnit;
    UiSource source;
    Rect target = context.rect;
    if (sprite.kind() == Sprite::Kind::Texture) {
        // A sprite of kind Texture must hold a texture by the time it is drawn.
        const Texture& texture = *sprite.texture();
        if (preserveAspect) {
            target = Fit(target, static_cast<float>(texture.width()) / static_cast<float>(std::max(1, texture.height())));
        }
        source.keepAlive = sprite.texture();
        source.texture = source.keepAlive.get();
    } else {
        // Icons are fitted to a square whatever preserveAspect says, since they are painted as
        // squares.
        target = Fit(target, 1.0f);
        const int pixels = std::clamp(static_cast<int>(std::lround(target.width * ppu)), 1, UiAtlas::kPageSize - 2);
        const std::string name = sprite.iconName();
        // The key holds numbers, so the icon's position in IconNames stands for its name. The
        // pixel size is part of the key too, so each size is a separate entry.
        const auto index = static_cast<std::uint32_t>(
            std::find(Sprite::IconNames().begin(), Sprite::IconNames().end(), name) - Sprite::IconNames().begin());
        const AtlasRegion region = context.atlas.Get(AtlasKey(AtlasKind::Icon, index, static_cast<std::uint32_t>(pixels)),
                                                     [name, pixels] { return IconPainter::Paint(name, pixels); });
        if (!region.valid()) return;
        source = FromRegion(region, context.atlas);
        // Painted for a square of whole pixels: keep that square exactly.
        const float side = static_cast<float>(pixels) / ppu;
        // A 33-unit square at 1.5 pixels per unit is 49.5 pixels, rounded to 50, so its side
        // becomes 33.33 units, with the difference shared evenly around the centre.
        target = {target.center().x - side * 0.5f, target.center().y - side * 0.5f, side, side};
    }
    FillClip clipped;
    // The fill is measured over the picture rather than the whole element. For a picture 100 wide
    // centred in an element 200 wide, a horizontal fill of 0.25 shows 25 units of it; measured
    // over the element, it would end right at the picture's edge and show none.
    if (clip) {
        clipped = *clip;
        clipped.rect = target;
    }
    // This shadow is the same picture drawn again, moved and tinted with the shadow colour;
    // shadowBlur plays no part here.
    if (shadow && shadowColor.a > 0) {
        Rect shadowRect{target.x + shadowOffset.x, target.y + shadowOffset.y, target.width, target.height};
        Color shade = Multiply(shadowColor, context);
        context.mesh.AddQuad(context.space, shadowRect, source, source.uvMin, source.uvMax,
                             {shade.r, shade.g, shade.b, shade.a}, clip ? &clipped : nullptr);
    }
    context.mesh.AddQuad(context.space, target, source, source.uvMin, source.uvMax, Multiply(color, context),
                         clip ? &clipped : nullptr);
}

void Image::Populate(UiDrawContext& context) const {
    if (context.rect.width <= 0 || context.rect.height <= 0) return;
    FillClip clip{fillMethod, fillOrigin, fillAmount, fillClockwise, context.rect};
    // A null clip means the whole picture is shown, so fillAmount has no effect when the method is
    // None. The clip lives on this stack frame, and the helpers use it only while drawing.
    const FillClip* fill = fillMethod == FillMethod::None ? nullptr : &clip;
    // An empty fill adds nothing at all, not even the shadow or the outline.
    if (fill && fillAmount <= 0) return;
    switch (sprite.kind()) {
        case Sprite::Kind::None:
        case Sprite::Kind::Rounded:
        case Sprite::Kind::Circle:
            PopulateShape(context, fill);
            break;
        case Sprite::Kind::Icon:
        case Sprite::Kind::Texture:
            PopulatePicture(context, fill);
            break;
    }
}

}  // namespace engine

