/*
 * Lays text out in screen pixels and adds one textured quad per visible glyph for each pass.
 * Populate derives the pixel size from fontSize and the canvas scale, lets FitPixels shrink it
 * when autoFit is on, takes the layout from LayoutFor, then runs the shadow, outline and letter
 * passes with glyph images from the atlas. cache_ keeps the last layout and the last fit between
 * calls, and is mutable because drawing is const. PreferredSize measures with a layout of its own
 * and leaves that cache alone.
 */
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/ui/DrawDigest.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiMesh.h"

namespace engine {

REFLECT_ENUM(TextAnchor, "TextAnchor") {
    type.Enumerator("UpperLeft", TextAnchor::UpperLeft)
        .Enumerator("UpperCenter", TextAnchor::UpperCenter)
        .Enumerator("UpperRight", TextAnchor::UpperRight)
        .Enumerator("MiddleLeft", TextAnchor::MiddleLeft)
        .Enumerator("MiddleCenter", TextAnchor::MiddleCenter)
        .Enumerator("MiddleRight", TextAnchor::MiddleRight)
        .Enumerator("LowerLeft", TextAnchor::LowerLeft)
        .Enumerator("LowerCenter", TextAnchor::LowerCenter)
        .Enumerator("LowerRight", TextAnchor::LowerRight);
}

REFLECT_COMPONENT(Label, "Label") {
    type.Base<Graphic>()
        .Field("text", &Label::text)
        .Field("fontSize", &Label::fontSize)
        .Field("alignment", &Label::alignment)
        .Field("wrap", &Label::wrap)
        .Field("autoFit", &Label::autoFit)
        .Field("minFontSize", &Label::minFontSize)
        .Field("lineSpacing", &Label::lineSpacing)
        .Field("characterSpacing", &Label::characterSpacing)
        .Field("outlineWidth", &Label::outlineWidth)
        .Field("outlineColor", &Label::outlineColor)
        .Field("shadow", &Label::shadow)
        .Field("shadowColor", &Label::shadowColor)
        .Field("shadowOffset", &Label::shadowOffset);
}

namespace {
// Upper limit on the pixel size glyphs are rasterised at; a larger request is drawn at this size.
constexpr int kMaxPixels = 400;
}

// Labels do not catch pointers unless asked: a caption over a button must not take its taps.
Label::Label() { raycastTarget = false; }

// Keeps a single layout and rebuilds it in place when the text, size, box or settings differ. The
// returned pointer refers to that cached object, so the next rebuild replaces what it shows. The
// cache starts with pixels at -1, which no real size equals, so the first call builds.
const TextLayout* Label::LayoutFor(const Font& font, float pixels, float width, float height) const {
    Cache& c = *cache_;
    // Character spacing is given relative to fontSize and scales with the size really used:
    // spacing 2 at fontSize 48 becomes 4 at 96 pixels and 1 at 24.
    TextLayout::Settings settings{pixels, lineSpacing, characterSpacing * (pixels / std::max(fontSize, 1e-3f)), wrap, alignment};
    const bool same = c.text == text && c.pixels == pixels && c.width == width && c.height == height &&
                      c.settings.lineSpacing == settings.lineSpacing && c.settings.characterSpacing == settings.characterSpacing &&
                      c.settings.wrap == settings.wrap && c.settings.alignment == settings.alignment;
    if (!same) {
        c.text = text;
        c.pixels = pixels;
        c.width = width;
        c.height = height;
        c.settings = settings;
        c.layout.Build(font, text, settings, width, height);
    }
    return &c.layout;
}


// Measures with fontSize itself as the pixel size, so the result comes out in canvas units.
// autoFit is not applied, and the huge height leaves the text unbounded downwards.
Vector2 Label::PreferredSize(float maxWidth) const {
    const Font* font = Font::Default();
    if (!font) return {};
    TextLayout layout;
    TextLayout::Settings settings{fontSize, lineSpacing, characterSpacing, wrap, alignment};
    layout.Build(*font, text, settings, maxWidth, 1e9f);
    return {layout.width(), layout.height()};
}

// Covers the label's own fields that shape the drawing, plus the font pointer. A new field that
// Populate reads belongs here too, or two different looks would share a digest.
std::uint64_t Label::Digest() const {
    DrawDigest digest;
    digest.Add(std::string_view(text)).Add(color).Add(Font::Default()).Add(fontSize).Add(alignment).Add(wrap);
    digest.Add(autoFit).Add(minFontSize).Add(lineSpacing).Add(characterSpacing).Add(outlineWidth).Add(outlineColor);
    digest.Add(shadow).Add(shadowColor).Add(shadowOffset);
    return digest.value();
}

void Label::Populate(UiDrawContext& context) const {
    if (text.empty()) return;
    const Font* font = Font::Default();
    if (!font) return;
    const float ppu = context.space.pixelsPerUnit;
    const Rect& r = context.rect;
    const float boxW = r.width * ppu, boxH = r.height * ppu;
    // fontSize 48 at 1.5 pixels per unit gives 72. The lower bound of 1 keeps tiny or zero sizes
    // drawable.
    int pixels = std::clamp(static_cast<int>(std::lround(fontSize * ppu)), 1, kMaxPixels);
    if (autoFit) {
        Cache& c = *cache_;
        // Capped at the full size so the range stays in order: minFontSize 60 with fontSize 48 at
        // one pixel per unit gives 48.
        const int minPixels = std::clamp(static_cast<int>(std::lround(minFontSize * ppu)), 1, pixels);
        if (c.fitText != text || c.fitWidth != boxW || c.fitHeight != boxH || c.fitMin != minPixels || c.fitMax != pixels) {
            TextLayout::Settings settings{0, lineSpacing, characterSpacing * ppu, wrap, alignment};
            c.fitText = text;
            c.fitWidth = boxW;
            c.fitHeight = boxH;
            c.fitMin = minPixels;
            c.fitMax = pixels;
            c.fitPixels = TextLayout::FitPixels(*font, text, settings, boxW, boxH, minPixels, pixels);
        }
        pixels = c.fitPixels;
    }
    const TextLayout* layout = LayoutFor(*font, static_cast<float>(pixels), boxW, boxH);

    // The outline keeps its share of the letters when they are drawn no larger than kMaxPixels.
    const float glyphScale = fontSize * ppu > kMaxPixels ? kMaxPixels / (fontSize * ppu) : 1.0f;
    // A wanted outline is at least one pixel, so a width of 0.3 at one pixel per unit does not
    // vanish. Past the size limit it shrinks with the letters: fontSize 80 at 10 pixels per unit
    // asks for 800, so glyphScale is 0.5 and a width of 4 becomes 20 pixels.
    const int outlinePx = outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth * ppu * glyphScale))) : 0;
    const Color tint = context.tint;
    auto shade = [&](Color c) { return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * context.alpha}; };

    // Each pass puts every glyph down: the shadow, then the outline, then the letters themselves.
    auto pass = [&](int grow, Vector2 offsetLocal, Color c) {
        if (c.a <= 0) return;
        for (const TextLayout::Glyph& g : layout->glyphs()) {
            if (g.codepoint == ' ') continue;
            // Size and growth are part of the key, so the plain and the outlined image of one
            // letter are separate atlas entries.
            const std::uint64_t key = AtlasKey(AtlasKind::Glyph, g.codepoint, static_cast<std::uint32_t>(pixels),
                                               static_cast<std::uint32_t>(grow));
            const AtlasRegion region = context.atlas.Get(key, [&] {
                Font::GlyphImage image = font->Rasterise(g.codepoint, pixels, grow);
                // The glyph's offsets travel with its image, since placement below reads them from
                // the region.
                image.image.originX = image.left;
                image.image.originY = image.top;
                return std::move(image.image);
            });
            if (!region.valid()) continue;
            const int x0 = region.originX, y0 = region.originY;
            // Pixel box of the glyph, from the box's top-left, y down; then into the element's space.
            const float gx = std::round(g.x) + static_cast<float>(x0);
            const float gy = std::round(g.baseline) + static_cast<float>(y0);
            const float lx0 = r.x + gx / ppu + offsetLocal.x;
            // Layout y runs down from the top and local y runs up, hence the subtraction: with
            // yMax 100 and 2 pixels per unit, gy 20 lands at 90.
            const float ly1 = r.yMax() - gy / ppu + offsetLocal.y;
            const float lx1 = lx0 + static_cast<float>(region.width) / ppu;
            const float ly0 = ly1 - static_cast<float>(region.height) / ppu;
            Vector2 corners[4];
            const Vector2 local[4] = {{lx0, ly0}, {lx1, ly0}, {lx1, ly1}, {lx0, ly1}};
            bool visible = true;
            // A single corner that cannot be projected drops the whole glyph.
            for (int k = 0; k < 4; ++k) visible = visible && context.space.ToScreen(local[k], corners[k]);
            if (!visible) continue;
            if (context.space.pixelAligned) {
                // Whole pixels keep the glyph one texel to one pixel: crisp.
                const float sx = std::round(corners[0].x), sy = std::round(corners[0].y);
                // The size comes from the atlas region, not from the other projected corners,
                // whose rounding could stretch the glyph by a pixel.
                const float w = static_cast<float>(region.width), h = static_cast<float>(region.height);
                corners[0] = {sx, sy};
                corners[1] = {sx + w, sy};
                corners[2] = {sx + w, sy + h};
                corners[3] = {sx, sy + h};
            }
            auto page = context.atlas.PageTexture(region.page);
            // The quad gets only a raw texture pointer, so the mesh is handed the page itself as
            // well.
            context.mesh.Hold(page);
            context.mesh.AddScreenQuad(corners, region.uvMin, region.uvMax, page.get(), c);
        }
    };

    // The shadow uses the outline's growth, so it matches the silhouette of the letters with their
    // rim.
    if (shadow) pass(outlinePx, shadowOffset, shade(shadowColor));
    if (outlinePx > 0) pass(outlinePx, {}, shade(outlineColor));
    pass(0, {}, shade(color));
}

}  // namespace engine
