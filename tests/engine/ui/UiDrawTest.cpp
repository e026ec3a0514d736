/*
 * Checks what the UI draws, from the finished mesh down to the painted images, the atlas and the
 * font behind it. The fixture tests build a canvas, run a frame for layout and measure the
 * triangles of BuildMesh: area, extent, colour, texture coordinates and batches. The others call
 * the painters, the atlas and the font without a canvas. The default font path and the resource
 * root are shared by the whole process, so tests that change them put the old value back. Tests
 * that need glyphs are skipped where the default font can't be loaded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "UiFixture.h"
#include "engine/core/ContentError.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/IconPainter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiAtlas.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

struct ScreenSizeCase {
    int width, height;
};

class UiDrawTest : public UiFixture {
protected:
    // One image on its own canvas.
    Image& Single(const std::string& imageJson, float size = 400) {
        Build(R"({ "name": "S", "components": [ { "type": "Canvas" } ], "children": [ { "name": "I", "components": [
            { "type": "RectTransform", "sizeDelta": [)" + std::to_string(size) + ", " + std::to_string(size) + R"(] }, )" +
              imageJson + " ] } ] }");
        return *Find("S/I").GetComponent<Image>();
    }
    struct Area {
        double total = 0;
        Vector2 centroid;
    };
    // Measures what a mesh covers, reading its vertices as a plain list of triangles, three at a
    // time. Overlapping triangles count twice.
    static Area AreaOf(const UiMesh& mesh) {
        Area a;
        Vector2 weighted{};
        const auto& v = mesh.vertices();
        for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
            const Vector2 p = v[i].position, q = v[i + 1].position, r = v[i + 2].position;
            // Half the cross product of two sides is the triangle's area; fabs makes the result
            // independent of the winding.
            const double area = std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5;
            a.total += area;
            // Each triangle's middle counts by its area, so the way a shape is cut into triangles
            // doesn't shift the centroid.
            weighted += (p + q + r) / 3.0f * static_cast<float>(area);
        }
        // An empty mesh has no area to divide by, and its centroid is left as it was.
        if (a.total > 0) a.centroid = weighted / static_cast<float>(a.total);
        return a;
    }
};

}  // namespace

TEST_F(UiDrawTest, FilledImagesShowTheirShareOfTheRectangle) {
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Vector2 side;  // where the shown part lies from the centre (0: either)
    };
    // Origin 0 is the left or bottom edge and origin 1 the opposite one. A radial fill with origin
    // 0 starts at the bottom, so a clockwise quarter covers the lower left and a counterclockwise
    // one the lower right; with origin 2 it starts at the top, and a clockwise half covers the
    // right side.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, true, 0.5f, {-1, 0}},  {FillMethod::Horizontal, 1, true, 0.25f, {1, 0}},
        {FillMethod::Vertical, 0, true, 0.75f, {0, -1}},   {FillMethod::Vertical, 1, true, 0.5f, {0, 1}},
        {FillMethod::Radial360, 0, true, 0.25f, {-1, -1}}, {FillMethod::Radial360, 0, false, 0.25f, {1, -1}},
        {FillMethod::Radial360, 2, true, 0.5f, {1, 0}},    {FillMethod::Radial360, 1, true, 0.6f, {0, 0}},
        {FillMethod::Radial360, 3, true, 1.0f, {0, 0}},    {FillMethod::Horizontal, 0, true, 0.0f, {0, 0}},
    };
    Image& image = Single(R"({ "type": "Image", "sprite": "None" })");
    Frames(1);
    const Vector2 centre{270, 480};
    for (const Case& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.fillAmount = c.amount;
        const Area a = AreaOf(ui().BuildMesh());
        // The full square is 200 * 200 = 40000 pixels, so a quarter should cover 10000, give or
        // take 400.
        EXPECT_NEAR(a.total, c.amount * 200 * 200, 200 * 200 * 0.01) << static_cast<int>(c.method) << " " << c.amount;
        if (c.side.x != 0) {
            // Multiplying by the side's sign makes one test serve both directions. For a left half
            // the centroid lies 50 pixels left of the centre, and -50 * -1 = 50 passes the limit
            // of 10.
            EXPECT_GT((a.centroid.x - centre.x) * c.side.x, 10) << static_cast<int>(c.method) << " " << c.amount;
        }
        if (c.side.y != 0) {
            EXPECT_GT((a.centroid.y - centre.y) * c.side.y, 10) << static_cast<int>(c.method) << " " << c.amount;
        }
    }
}

TEST_F(UiDrawTest, CanvasGroupAlphaFadesEverythingBelowIt) {
    Build(R"({ "name": "S", "components": [ { "type": "Canvas" }, { "type": "CanvasGroup", "alpha": 0.5 } ],
      "children": [ { "name": "G", "components": [ { "type": "RectTransform" }, { "type": "CanvasGroup", "alpha": 0.5 } ],
        "children": [ { "name": "I", "components": [ { "type": "RectTransform" }, { "type": "Image", "sprite": "None", "color": "#FF0000FF" } ] } ] } ] })");
    Frames(1);
    const UiMesh& mesh = ui().BuildMesh();
    ASSERT_FALSE(mesh.vertices().empty());
    // The alphas of nested groups multiply: 0.5 * 0.5 * 255 is about 64. Alpha is the top byte of
    // the packed colour.
    EXPECT_NEAR(static_cast<int>(mesh.vertices()[0].color >> 24), 64, 1);
    Find("S").GetComponent<CanvasGroup>()->alpha = 0;
    // A fully faded group adds no vertices at all, rather than invisible ones.
    EXPECT_TRUE(ui().BuildMesh().vertices().empty());
}

TEST_F(UiDrawTest, PlainRectanglesAreSolidUpToTheirEdges) {
    // A square-cornered panel: away from its edge pixels it samples only its painted texels, never the atlas's
    // empty surround (which would fade it towards the edges).
    Single(R"({ "type": "Image", "sprite": "None", "color": "#FF0000" })", 600);
    Frames(1);
    const auto& vertices = ui().BuildMesh().vertices();
    ASSERT_FALSE(vertices.empty());
    // The extremes start out reversed and far apart, so the first vertex replaces them.
    float xMin = 1e9f, xMax = -1e9f, uMin = 1e9f, uMax = -1e9f;
    for (const auto& v : vertices) {
        xMin = std::min(xMin, v.position.x);
        xMax = std::max(xMax, v.position.x);
        uMin = std::min(uMin, v.uv.x);
        uMax = std::max(uMax, v.uv.x);
    }
    // What the panel samples along its middle row, one pixel apart, away from its outermost pixels.
    const float halfTexel = 0.5f / static_cast<float>(UiAtlas::kPageSize);
    const float y = (vertices.front().position.y + vertices.back().position.y) * 0.5f;
    // For each pixel, the inner loop finds the triangle that holds the point and works out the u
    // it would sample there.
    for (float x = xMin + 1.5f; x <= xMax - 1.5f; x += 1) {
        for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
            const auto &a = vertices[i], &b = vertices[i + 1], &c = vertices[i + 2];
            // This is twice the triangle's signed area, the divisor of the weights below. A sliver
            // with almost no area is skipped, as dividing by it would give meaningless weights.
            const float d = (b.position.y - c.position.y) * (a.position.x - c.position.x) +
                            (c.position.x - b.position.x) * (a.position.y - c.position.y);
            if (std::fabs(d) < 1e-6f) continue;
            // wa, wb and wc are the point's barycentric weights. They add up to 1, and a negative
            // one means that the point lies outside this triangle.
            const float wa = ((b.position.y - c.position.y) * (x - c.position.x) + (c.position.x - b.position.x) * (y - c.position.y)) / d;
            const float wb = ((c.position.y - a.position.y) * (x - c.position.x) + (a.position.x - c.position.x) * (y - c.position.y)) / d;
            const float wc = 1 - wa - wb;
            if (wa < 0 || wb < 0 || wc < 0) continue;
            const float u = wa * a.uv.x + wb * b.uv.x + wc * c.uv.x;
            // Linear filtering blends in the neighbouring texel once a sample is closer than half
            // a texel to the edge, so u has to stay that far inside the range. The small extra
            // term allows for rounding.
            EXPECT_GE(u, uMin + halfTexel - 1e-6f) << "at x " << x;
            EXPECT_LE(u, uMax - halfTexel + 1e-6f) << "at x " << x;
            break;
        }
    }
}

TEST_F(UiDrawTest, AScreenOfShapesIconsAndTextIsOneBatch) {
    if (!Font::Default()) GTEST_SKIP() << "no DejaVu Sans Bold on this machine";
    Build(R"({ "name": "S", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "A", "components": [ { "type": "RectTransform", "sizeDelta": [600, 200] }, { "type": "Image", "shadow": true, "outlineWidth": 6 } ] },
      { "name": "B", "components": [ { "type": "RectTransform", "anchoredPosition": [0, 300], "sizeDelta": [200, 200] }, { "type": "Image", "sprite": "Circle" } ] },
      { "name": "C", "components": [ { "type": "RectTransform", "anchoredPosition": [0, -300], "sizeDelta": [120, 120] }, { "type": "Image", "sprite": "Brick", "shadow": true } ] },
      { "name": "D", "components": [ { "type": "RectTransform", "anchoredPosition": [0, -500], "sizeDelta": [600, 100] }, { "type": "Label", "text": "TAP TO PLAY", "outlineWidth": 4, "shadow": true } ] },
      { "name": "E", "components": [ { "type": "RectTransform", "anchoredPosition": [0, 600], "sizeDelta": [300, 100] }, { "type": "Image", "sprite": "None", "fillMethod": "Radial360", "fillAmount": 0.3 } ] } ] })");
    Frames(1);
    const UiMesh& mesh = ui().BuildMesh();
    // A change of texture would need a new batch, so a single one shows that shapes, icons, glyphs
    // and plain fills share an atlas page. The vertex count below makes sure that the scene really
    // was drawn.
    EXPECT_EQ(mesh.batches().size(), 1u);
    EXPECT_GT(mesh.vertices().size(), 100u);
}

TEST_F(UiDrawTest, TextLandsOnWholePixelsAtTheSizeItIsSeenAt) {
    if (!Font::Default()) GTEST_SKIP() << "no DejaVu Sans Bold on this machine";
    for (const ScreenSizeCase& size : {ScreenSizeCase{540, 960}, ScreenSizeCase{1080, 1920}}) {
        SetScreen(size.width, size.height);
        // The position is fractional on purpose: at half size 3.3 units is 1.65 pixels, so
        // unrounded glyph corners would fail the exact comparisons below.
        GameObject& root = Build(R"({ "name": "S", "components": [ { "type": "Canvas" } ], "children": [
          { "name": "L", "components": [ { "type": "RectTransform", "anchoredPosition": [3.3, 7.7], "sizeDelta": [800, 200] },
                                         { "type": "Label", "text": "LEVEL 12", "fontSize": 80 } ] } ] })");
        Frames(1);
        const UiMesh& mesh = ui().BuildMesh();
        ASSERT_FALSE(mesh.vertices().empty());
        float top = -1e9f, bottom = 1e9f;
        for (const OverlayVertex& v : mesh.vertices()) {
            EXPECT_EQ(v.position.x, std::round(v.position.x));
            EXPECT_EQ(v.position.y, std::round(v.position.y));
            top = std::max(top, v.position.y);
            bottom = std::min(bottom, v.position.y);
        }
        // Capitals of an 80-unit font stand about 58 units tall, at the screen's scale.
        const float scale = size.width / 1080.0f;
        // That is 29 pixels on the small screen and 58 on the large one, with 3 and 5 pixels of
        // tolerance.
        EXPECT_NEAR(top - bottom, 58 * scale, 4 * scale + 1);
        // The old label has to go before the next size is built, or its vertices would count
        // towards the new label's top and bottom.
        Destroy(root);
        Frames(1);
    }
}

TEST_F(UiDrawTest, AutoFitShrinksTextUntilItFits) {
    if (!Font::Default()) GTEST_SKIP() << "no DejaVu Sans Bold on this machine";
    // With wrapping off the text can't break into lines, so shrinking is the only way to fit it.
    Build(R"({ "name": "S", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "L", "components": [ { "type": "RectTransform", "sizeDelta": [300, 80] },
          { "type": "Label", "text": "AMAZING JOB", "fontSize": 120, "wrap": false, "autoFit": true } ] } ] })");
    Frames(1);
    const UiMesh& mesh = ui().BuildMesh();
    ASSERT_FALSE(mesh.vertices().empty());
    float left = 1e9f, right = -1e9f;
    for (const OverlayVertex& v : mesh.vertices()) {
        left = std::min(left, v.position.x);
        right = std::max(right, v.position.x);
    }
    EXPECT_LE(right - left, 150 + 2);   // the box is 150 pixels wide at this size
    EXPECT_GE(right - left, 150 * 0.7f);  // and it uses most of it
}

TEST(UiPaintTest, EveryIconIsPaintedWithSomeInkAndSomeAir) {
    for (const std::string& name : Sprite::IconNames()) {
        PaintedImage image = IconPainter::Paint(name, 64);
        ASSERT_EQ(image.width, 64) << name;
        int ink = 0, air = 0;
        // Starting at 3 and stepping by 4 visits just the alpha bytes. Half-covered edge pixels
        // count as neither ink nor air.
        for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
            ink += image.rgba[i] > 200 ? 1 : 0;
            air += image.rgba[i] == 0 ? 1 : 0;
        }
        EXPECT_GT(ink, 64 * 64 / 10) << name;
        EXPECT_GT(air, 64 * 64 / 10) << name;
    }
    // An unknown name gives an empty image instead of an error.
    EXPECT_EQ(IconPainter::Paint("Nope", 64).width, 0);
}

TEST(UiPaintTest, RoundedShapesAreSolidInsideAndSoftOnlyAtTheEdge) {
    PaintedImage r = ShapePainter::RoundedRect(10);
    // The width is two radii of 10 plus 2 pixels between the corners.
    ASSERT_EQ(r.width, 22);
    EXPECT_EQ(r.at(11, 11)[3], 255);  // the middle
    EXPECT_EQ(r.at(0, 11)[3], 255);   // an edge's middle
    EXPECT_EQ(r.at(0, 0)[3], 0);      // the corner is cut
    PaintedImage s = ShapePainter::Shadow(10, 6);
    EXPECT_LT(s.at(0, s.height / 2)[3], 4);
    EXPECT_EQ(s.at(s.width / 2, s.height / 2)[3], 255);
    // Column 6, as far in as the second argument, lies partway up the shadow's slope: neither
    // clear nor solid.
    EXPECT_GT(s.at(6, s.height / 2)[3], 60);
    EXPECT_LT(s.at(6, s.height / 2)[3], 200);
}

TEST(UiAtlasTest, RegionsAreSharedByKeyAndNeverOverlap) {
    UiAtlas atlas;
    int paints = 0;
    // Makes a painter that counts its calls, so the test can tell a freshly painted region from a
    // shared one.
    auto square = [&](int size) {
        return [&paints, size] {
            ++paints;
            return PaintedImage(size, size);
        };
    };
    std::vector<AtlasRegion> regions;
    for (int i = 1; i <= 200; ++i) regions.push_back(atlas.Get(AtlasKey(AtlasKind::Icon, i, 0), square(20 + i % 50)));
    EXPECT_EQ(paints, 200);
    // Key 7 is the seventh region stored, at index 6. The atlas already has it, so the 5-pixel
    // painter is never called and the count stays at 200.
    EXPECT_EQ(atlas.Get(AtlasKey(AtlasKind::Icon, 7, 0), square(5)).x, regions[6].x);
    EXPECT_EQ(paints, 200);
    for (std::size_t i = 0; i < regions.size(); ++i) {
        for (std::size_t j = i + 1; j < regions.size(); ++j) {
            const AtlasRegion& a = regions[i];
            const AtlasRegion& b = regions[j];
            if (a.page != b.page) continue;
            // Two rectangles are apart when one ends before the other begins, in x or in y;
            // touching edges are allowed. Regions on different pages can't collide and are skipped
            // above.
            const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
            ASSERT_TRUE(apart) << i << " and " << j;
        }
    }
    // An image larger than a page is refused; a full atlas starts again.
    EXPECT_FALSE(atlas.Get(AtlasKey(AtlasKind::Icon, 999, 0), square(UiAtlas::kPageSize + 1)).valid());
    // The large squares fill the atlas until it resets. The bound of 200 makes an atlas that never
    // resets fail the next check instead of looping for ever.
    for (int i = 0; i < 200 && atlas.resets() == 0; ++i) atlas.Get(AtlasKey(AtlasKind::Shadow, i, 1), square(900));
    EXPECT_EQ(atlas.resets(), 1);
    // After the reset a key from before it can be asked for again, with a painter of the same
    // size, 20 + 1.
    EXPECT_TRUE(atlas.Get(AtlasKey(AtlasKind::Icon, 1, 0), square(21)).valid());
}

TEST(UiFontTest, AMissingFontIsReportedOnceAndLabelsDrawNothing) {
    testsupport::LogCapture log;
    const std::string previous = Font::DefaultPath();
    Font::SetDefaultPath("/nonexistent/font.ttf");
    EXPECT_EQ(Font::Default(), nullptr);
    // The second call must fail quietly: the failure is remembered, so a screen full of labels
    // doesn't log an error for each.
    EXPECT_EQ(Font::Default(), nullptr);
    EXPECT_EQ(log.Lines(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(log.Contains("/nonexistent/font.ttf"));
    Font::SetDefaultPath(previous);
}

TEST(UiSettingsTest, ABadFontSettingNamesTheSettingsFile) {
    testsupport::TempDir dir;
    dir.Write("Settings/UI.json", R"({ "font": "Fonts/Missing.ttf" })");
    const std::string root = Resources::Root();
    Resources::SetRoot(dir.str());
    World world;
    try {
        UISystem::Of(world);
        // Reached only when nothing was thrown, which would otherwise let the test pass without
        // checking a message.
        ADD_FAILURE() << "no error";
    } catch (const ContentError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("UI.json"), std::string::npos) << message;
        EXPECT_NE(message.find("Missing.ttf"), std::string::npos) << message;
    }
    // The catch lets the test run on to this line, so later tests find the usual resource root
    // again.
    Resources::SetRoot(root);
}

// An outline grows the glyph by its width all round, solid near the letter and clear beyond it, however wide: a
// world-space label seen from close by asks for outlines of a hundred pixels and more, which must not take long.
TEST(UiFontTest, OutlinesGrowTheGlyphByTheirWidthAtEverySize) {
    const Font* font = Font::Default();
    if (!font) GTEST_SKIP() << "no DejaVu Sans Bold on this machine";
    struct Case {
        int pixels, outline;
    };
    for (const Case c : {Case{60, 4}, Case{60, 7}, Case{120, 30}, Case{400, 143}}) {
        SCOPED_TRACE(testing::Message() << c.pixels << " px, outline " << c.outline);
        Font::GlyphImage plain = font->Rasterise('O', c.pixels, 0);
        Font::GlyphImage grown = font->Rasterise('O', c.pixels, c.outline);
        ASSERT_EQ(grown.image.width, plain.image.width + 2 * c.outline);
        ASSERT_EQ(grown.image.height, plain.image.height + 2 * c.outline);
        // The image gains the outline's width on every side, so with an outline of 7 it is 14
        // pixels wider and starts 7 further left.
        EXPECT_EQ(grown.left, plain.left - c.outline);
        std::vector<std::pair<int, int>> ink;  // the letter's pixels, in the grown image
        for (int y = 0; y < plain.image.height; ++y) {
            for (int x = 0; x < plain.image.width; ++x) {
                // Pixels at least half covered count as the letter. They are shifted by the
                // outline because the grown image has that margin on its left and top.
                if (plain.image.at(x, y)[3] >= 128) ink.emplace_back(x + c.outline, y + c.outline);
            }
        }
        ASSERT_FALSE(ink.empty());
        int solid = 0, clear = 0;
        // Only about 40 samples are taken across, since each one is compared with every ink pixel;
        // testing all pixels of the largest glyph would be slow.
        const int step = std::max(1, grown.image.width / 40);
        for (int y = 0; y < grown.image.height; y += step) {
            for (int x = 0; x < grown.image.width; x += step) {
                float nearest = 1e9f;
                for (const auto& [ix, iy] : ink) nearest = std::min(nearest, std::hypot(float(x - ix), float(y - iy)));
                const int alpha = grown.image.at(x, y)[3];
                // The band of 1.5 pixels either side of the outline's rim is left unchecked,
                // because its soft edge may have any alpha there.
                if (nearest <= c.outline - 1.5f) {
                    EXPECT_EQ(alpha, 255) << "at " << x << "," << y;
                    ++solid;
                } else if (nearest >= c.outline + 1.5f) {
                    EXPECT_EQ(alpha, 0) << "at " << x << "," << y;
                    ++clear;
                }
            }
        }
        // Without these counts the loop could pass by never sampling one of the two zones.
        EXPECT_GT(solid, 0);
        EXPECT_GT(clear, 0);
    }
}

// A canvas is drawn again only when its layout or one of its graphics changed; the frame's mesh still holds every
// canvas, and shows each change.
TEST_F(UiDrawTest, OnlyChangedCanvasesAreDrawnAgain) {
    Build(R"({ "name": "A", "components": [ { "type": "Canvas" } ], "children": [
        { "name": "Caption", "components": [ { "type": "RectTransform", "sizeDelta": [600, 100] }, { "type": "Label", "text": "ONE" } ] } ] })");
    Build(R"({ "name": "B", "components": [ { "type": "Canvas", "sortingOrder": 1 } ], "children": [
        { "name": "Box", "components": [ { "type": "RectTransform", "sizeDelta": [200, 200] }, { "type": "Image" } ] } ] })");
    Frames(1);
    // This first mesh draws both canvases, so the counts below start with nothing left to redraw.
    const std::size_t whole = ui().BuildMesh().vertices().size();
    ASSERT_GT(whole, 0u);
    // Applies a change, builds the mesh and returns how many canvases that drew, as the difference
    // of a running total. No frame is stepped, so BuildMesh has to notice the change by itself.
    auto drawnBy = [&](const std::function<void()>& change) {
        const std::uint64_t before = ui().canvasesDrawn();
        change();
        ui().BuildMesh();
        return ui().canvasesDrawn() - before;
    };
    EXPECT_EQ(drawnBy([] {}), 0u);
    EXPECT_EQ(ui().BuildMesh().vertices().size(), whole);

    Image& box = *Find("B/Box").GetComponent<Image>();
    // B has the higher sorting order, so the last vertex of the mesh belongs to its box.
    const std::uint32_t white = ui().BuildMesh().vertices().back().color;  // the box is drawn last
    EXPECT_EQ(drawnBy([&] { box.color = Color{1, 0, 0, 1}; }), 1u);
    EXPECT_NE(ui().BuildMesh().vertices().back().color, white);
    // Two changes before one build still cost a single redraw.
    EXPECT_EQ(drawnBy([&] { box.fillMethod = FillMethod::Horizontal, box.fillAmount = 0.5f; }), 1u);

    Label& caption = *Find("A/Caption").GetComponent<Label>();
    EXPECT_EQ(drawnBy([&] { caption.text = "ONE MORE"; }), 1u);
    EXPECT_GT(ui().BuildMesh().vertices().size(), whole);  // more letters
    // Moving an object changes the layout of its own canvas only, so B is kept as it was.
    EXPECT_EQ(drawnBy([&] { Find("A/Caption").transform().SetLocalPosition({0, 300, 0}); }), 1u);
    // A new screen size changes the scale of both canvases, so both are drawn again.
    EXPECT_EQ(drawnBy([&] { SetScreen(1080, 1920); }), 2u);
    EXPECT_EQ(drawnBy([&] { ui().atlas().Clear(); }), 2u);  // what they drew from is gone
}
